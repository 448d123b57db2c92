// The level table of a map part.
#include "FuzzSupport.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"

namespace {

void LevelTable(std::string_view text) {
    fuzz::ScratchAssets::Get().Write("Game/LevelsDataJSON/levelsData1.json", text);
    // One process runs many inputs, so a table cached by an earlier one has to go first. It could
    // be returned in place of this text, and the check below that a refused table leaves the cache
    // empty would see it.
    KMetaData::chaptersCaches.clear();
    fuzz::LogCounter log;
    auto table = KMetaData::DeserializeLevelsDataFromJSON(1, false);
    if (!table) {
        FUZZ_EXPECT(log.problems() > 0, "a refused level table is logged: " + table.error());
        FUZZ_EXPECT(KMetaData::chaptersCaches.empty(), "a refused table is never cached");
        return;
    }
    auto entries = fuzz::ExpectRoundTrip<std::vector<LevelData>>(text, "level table");
    FUZZ_EXPECT(entries.ok() && table->size() == entries->size(), "every entry of the table is a level");
    // Keys must run from 1 without a gap: 1, 2, 4 fails at the third step, where 3 is expected.
    int32_t expected = 1;
    for (const auto& [level, entry] : *table) FUZZ_EXPECT(level == expected++, "levels are numbered on");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    fuzz::ScratchAssets::Scope scope;
    LevelTable(fuzz::Text(data, size));
    return 0;
}
