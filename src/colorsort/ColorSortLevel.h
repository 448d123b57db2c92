#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "colorsort/ColorSegment.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"

namespace ColorSort {

// One bottle as a level file writes it: 1-based colour-table positions, top first.
struct BottleDataDto {
    std::vector<int32_t> segments;
    template <class F>
    void JsonFields(F& f) {
        f.field("segments", segments);
    }
};

// A level file as read: {"moves": .., "vialLevel": .., "grid": [[{"segments": [..]}, ..], ..]}.
struct ColorSortLevelDto {
    int32_t moves = 0;
    int32_t vialLevel = 0;
    std::vector<std::vector<BottleDataDto>> grid;
    template <class F>
    void JsonFields(F& f) {
        f.field("moves", moves);
        f.field("vialLevel", vialLevel);
        f.field("grid", grid);
    }

    // A missing "moves" or "vialLevel" reads 0. Refused, with the place named: no "grid", and
    // a bottle that is null or has no "segments" (the format has neither).
    static engine::Result<ColorSortLevelDto> Read(const engine::Json& json);
    static engine::Result<ColorSortLevelDto> Parse(std::string_view text);
};

// One bottle in memory: its segments in file order, top first, bottom last.
struct BottleData {
    std::vector<ColorSegmentPtr> segments;
};

// A level in memory: row 0 is the top row, each row's bottles from left to right.
class ColorSortLevel {
public:
    // The file name of level n is its number: "Game/Mini-Games/Alchemist/7".
    static constexpr const char* kFolder = "Game/Mini-Games/Alchemist";

    int32_t moves = 0;
    int32_t vialLevel = 0;
    std::vector<std::vector<BottleData>> grid;

    ColorSortLevel() = default;

    // The level of a file, with the colour table loaded anew. A colour number outside the
    // table is refused, naming the bottle.
    static engine::Result<ColorSortLevel> FromDto(const ColorSortLevelDto& dto);
    static engine::Result<ColorSortLevel> FromDto(const ColorSortLevelDto& dto,
                                                  const std::vector<ColorSegmentPtr>& table);
    // Reads and builds the shipped level file `number`; a failure names the file.
    static engine::Result<ColorSortLevel> Load(int32_t number);
    static std::string FileName(int32_t number);
    // 2 rows of 3 bottles, 20 moves, capacity 4, colours 2 to 5 four times each and two empty
    // bottles. Each call builds a new level. With a colour table of fewer than five entries
    // the error is logged and the level has no bottles.
    static ColorSortLevel GetDefaultLevel();

    int bottleCount() const;
};

}  // namespace ColorSort
