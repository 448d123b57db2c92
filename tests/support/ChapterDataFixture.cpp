/*
 * Writes a chapter data asset into a temporary assets folder and drops the cached data after each
 * write, so the next read sees the new text.
 */
#include "support/ChapterDataFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "map/chapters/ChapterLevelData.h"

namespace testsupport {

ChapterDataFixture::ChapterDataFixture(int32_t levelCount) : scope_(assets_.str()) {
    SetLevelCount(levelCount);
}

ChapterDataFixture::ChapterDataFixture(const char* assetText) : scope_(assets_.str()) {
    SetAssetText(assetText);
}

ChapterDataFixture::~ChapterDataFixture() {
    ChapterLevelData::AssetEdited();
}

void ChapterDataFixture::SetLevelCount(int32_t levelCount) {
    // A count of 20 writes {"levelCount": 20, "chaptersRecycleMap": []}.
    SetAssetText(
        ("{\"levelCount\": " + std::to_string(levelCount) + ", \"chaptersRecycleMap\": []}").c_str());
}

void ChapterDataFixture::SetAssetText(const char* text) {
    const auto folder = assets_.path() / "Resources" / "Game";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // caches are dropped.
    std::ofstream(folder / "ChapterLevelData.json", std::ios::trunc) << text;
    ChapterLevelData::AssetEdited();
}

}  // namespace testsupport
