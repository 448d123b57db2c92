#pragma once

#include <cstdint>

// The chapter data asset, "Game/ChapterLevelData" among the shipped resources, loaded on first use
// and kept. For now only the number of all levels.
class ChapterLevelData {
public:
    static ChapterLevelData& Instance();
    // The asset changed: drops the cached instance and the map parts built from it.
    static void AssetEdited();

    int32_t levelCount = 0;  // the number of all levels of the game
    // Far above any game this will ship; a count beyond it is refused as damaged.
    static constexpr int32_t kMaxLevelCount = 100000;

    template <class F>
    void JsonFields(F& f) {
        f.field("levelCount", levelCount);
    }
};
