#include "map/chapters/KChapters.h"

#include "foundation/KGameSettings.h"

int32_t KChapters::GetChapterNumber(int32_t level) {
    // Entry i of the map parts is the last level of chapter i.
    const std::vector<int32_t>& ends = KGameSettings::mapLevelParts();
    for (size_t i = 1; i < ends.size(); ++i)
        if (ends[i] >= level) return static_cast<int32_t>(i);
    return 1;
}
