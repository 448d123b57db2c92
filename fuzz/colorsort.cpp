// A colour-sort level file.
#include "FuzzSupport.h"
#include "colorsort/ColorSortLevel.h"

// A text can be turned down twice, by Parse and then by FromDto against the colour table. Both are
// normal ends as long as a message comes with them; only a level that passes both is compared with
// its record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Initialize();
    // The shipped colour table, read once.
    static const std::vector<ColorSort::ColorSegmentPtr> table = ColorSort::LoadColorTable();
    FUZZ_EXPECT(!table.empty(), "the colour table ships");
    const std::string_view text = fuzz::Text(data, size);
    auto dto = ColorSort::ColorSortLevelDto::Parse(text);
    if (!dto) {
        FUZZ_EXPECT(!dto.error().empty(), "a refused level says why");
        return 0;
    }
    auto again = ColorSort::ColorSortLevelDto::Parse(engine::JsonRecord::ToText(*dto));
    // Compares the two written texts, not the input, whose spacing may differ. The test of again
    // comes first because a failed result has nothing to dereference.
    FUZZ_EXPECT(again && engine::JsonRecord::ToText(*again) == engine::JsonRecord::ToText(*dto),
                "a level file writes back to what it read");
    auto level = ColorSort::ColorSortLevel::FromDto(*dto, table);
    if (!level) {
        FUZZ_EXPECT(!level.error().empty(), "a refused level says why");
        return 0;
    }
    // The sizes are compared before the loop because r runs over the level's rows but also indexes
    // the record's; the same holds for the bottles one step further in.
    FUZZ_EXPECT(level->grid.size() == dto->grid.size(), "every row is kept");
    for (size_t r = 0; r < level->grid.size(); ++r) {
        FUZZ_EXPECT(level->grid[r].size() == dto->grid[r].size(), "every bottle is kept");
        for (size_t b = 0; b < level->grid[r].size(); ++b) {
            FUZZ_EXPECT(level->grid[r][b].segments.size() == dto->grid[r][b].segments.size(),
                        "every segment is kept");
            for (const auto& segment : level->grid[r][b].segments)
                FUZZ_EXPECT(segment != nullptr, "a segment has its colour");
        }
    }
    return 0;
}
