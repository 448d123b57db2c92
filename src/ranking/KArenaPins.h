#pragma once

#include <cstdint>

#include "engine/Component.h"

// The arena's level pins. For now the way into an arena level that the heroine's walk and the
// pins use, and the star rule the level complete popup reads.
class KArenaPins : public engine::Component {
public:
    // With arena lives left the level becomes current and its start popup is queued; without,
    // the more-lives popup opens at once. The life itself goes when the level starts.
    static void LoadLevel(int32_t levelNumber, int32_t position);
    // The level's thresholds a score reaches, in order, stopping at the first one missed; 0 when
    // the level does not read.
    static int32_t GetScoreStars(int32_t levelNumber, int32_t score);
};
