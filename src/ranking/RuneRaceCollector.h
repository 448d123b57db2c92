#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "player/ListenerList.h"
#include "ranking/RuneRaceCollectableData.h"

// The level's rune tally: the main rune first, then every collected report.
class RuneRaceCollector : public engine::Component {
public:
    static inline std::vector<RuneRaceCollectableData> collectedInAtmLevel;
    // Raised once a level with its main rune.
    static inline ListenerList<const RuneRaceCollectableData&> OnCollectorInitialized;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The tally; a level whose collector never started pays its main rune alone.
    static RuneRaceCollectorCollectedScoreData GetRuneRaceCollectorCollectedData();
    // The main rune of the current level by its crown rank.
    static RuneRaceCollectableData MainRune();

private:
    uint64_t subscription_ = 0;
};
