#include "map/scene/KSceneMap.h"

#include <algorithm>

#include "foundation/KGameSettings.h"

int32_t KSceneMap::GetMapPart(int32_t levelIndex) {
    if (levelIndex == 0) return currentMapPart;
    const std::vector<int32_t>& firsts = KGameSettings::mapLevelParts();
    return static_cast<int32_t>(std::upper_bound(firsts.begin(), firsts.end(), levelIndex) - firsts.begin());
}
