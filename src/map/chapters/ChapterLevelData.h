#pragma once

#include <cstdint>
#include <vector>

#include "shell/ui/TextIntPair.h"

// The chapter data asset, "Game/ChapterLevelData" among the shipped resources, loaded on first use
// and kept. For now the number of all levels and the map art's reuse table.
class ChapterLevelData {
public:
    static ChapterLevelData& Instance();
    // The asset changed: drops the cached instance and the map parts built from it.
    static void AssetEdited();

    int32_t levelCount = 0;  // the number of all levels of the game
    // Art reuse: the chapter whose number in decimal is `Key` shows the art of chapter `Value`.
    std::vector<TextIntPair> chaptersRecycleMap;

    // The chapter whose map art a chapter uses: the first reuse entry's, else the chapter itself.
    int32_t GetChapterMask(int32_t chapterValue) const;
    // Far above any game this will ship; a count beyond it is refused as damaged.
    static constexpr int32_t kMaxLevelCount = 100000;

    template <class F>
    void JsonFields(F& f) {
        f.field("levelCount", levelCount);
        f.field("chaptersRecycleMap", chaptersRecycleMap);
    }
};
