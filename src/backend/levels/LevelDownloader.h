#pragma once

#include <cstdint>
#include <map>

#include "foundation/PersistentMonoSingleton.h"
#include "gameplay/KLevel.h"

// Replacements of shipped levels downloaded from the content host; the level loader prefers them.
// Instance is none while no copy exists.
class LevelDownloader : public PersistentMonoSingleton<LevelDownloader> {
public:
    // Level number -> the downloaded record.
    std::map<int32_t, KLevel> modifiedLevelsMap;
};
