// The chapter data, which numbers the map parts.
#include "FuzzSupport.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"

namespace {

void Chapters(std::string_view text) {
    fuzz::ScratchAssets::Get().Write("Game/ChapterLevelData.json", text);
    // Comes after the write and before Instance() is read, so that the count can follow this input
    // and not the one before.
    ChapterLevelData::AssetEdited();
    fuzz::LogCounter log;
    const int32_t count = ChapterLevelData::Instance().levelCount;
    FUZZ_EXPECT(count >= 0, "a level count is never negative");
    const std::vector<int32_t>& parts = KGameSettings::mapLevelParts();
    // Strictly rising: two equal neighbours fail. With fewer than two parts the loop checks
    // nothing, which the size check after it catches.
    for (size_t i = 1; i < parts.size(); ++i)
        FUZZ_EXPECT(parts[i - 1] < parts[i], "map parts follow each other");
    FUZZ_EXPECT(parts.size() >= 3, "the first map parts are always there");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    fuzz::ScratchAssets::Scope scope;
    Chapters(fuzz::Text(data, size));
    // Still inside the scope, which ends only at the return.
    ChapterLevelData::AssetEdited();
    return 0;
}
