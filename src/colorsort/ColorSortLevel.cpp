/*
 * Turns level text into a playable level in stages: the text is parsed to JSON, its shape is
 * checked, a DTO is read from it, and the DTO's colour numbers are swapped for entries of the
 * colour table. Each stage returns a Result, and the first failure ends the chain and travels up,
 * with Load putting the file name in front. The built-in level skips the text stages but goes
 * through the same colour lookup.
 */
#include "colorsort/ColorSortLevel.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace ColorSort {

namespace {

// Both indices count from 0, so the third bottle of the top row reads grid[0][2].
std::string Place(size_t row, size_t column) {
    return "grid[" + std::to_string(row) + "][" + std::to_string(column) + "]";
}

// What the record reader would take silently: a null bottle or one without "segments" read as
// empty bottles, and a grid that is not there as no bottles at all.
engine::Result<void> CheckShape(const engine::Json& json) {
    if (!json.is_object()) return engine::Failure{"a level is one JSON object"};
    if (!json.contains("grid") || json["grid"].is_null()) return engine::Failure{"the level has no \"grid\""};
    const engine::Json& grid = json["grid"];
    if (!grid.is_array()) return engine::Failure{"grid: expected an array of rows"};
    for (size_t r = 0; r < grid.size(); ++r) {
        if (!grid[r].is_array())
            return engine::Failure{"grid[" + std::to_string(r) + "]: expected a row of bottles"};
        for (size_t c = 0; c < grid[r].size(); ++c) {
            const engine::Json& bottle = grid[r][c];
            if (bottle.is_null()) return engine::Failure{Place(r, c) + ": a bottle is null"};
            if (!bottle.is_object()) return engine::Failure{Place(r, c) + ": expected a bottle object"};
            // An empty array passes, which is how an empty bottle is written.
            if (!bottle.contains("segments") || bottle["segments"].is_null())
                return engine::Failure{Place(r, c) + ": a bottle has no \"segments\""};
        }
    }
    return {};
}

}  // namespace

engine::Result<ColorSortLevelDto> ColorSortLevelDto::Read(const engine::Json& json) {
    // The shape check has to come first, as FromJson would accept the gaps it looks for.
    if (auto shape = CheckShape(json); !shape.ok()) return engine::Failure{shape.error()};
    return engine::JsonRecord::FromJson<ColorSortLevelDto>(json);
}

engine::Result<ColorSortLevelDto> ColorSortLevelDto::Parse(std::string_view text) {
    auto json = engine::JsonRecord::ParseText(text);
    if (!json) return engine::Failure{json.error()};
    return Read(json.value());
}

engine::Result<ColorSortLevel> ColorSortLevel::FromDto(const ColorSortLevelDto& dto) {
    return FromDto(dto, LoadColorTable());
}

engine::Result<ColorSortLevel> ColorSortLevel::FromDto(const ColorSortLevelDto& dto,
                                                       const std::vector<ColorSegmentPtr>& table) {
    ColorSortLevel level;
    level.moves = dto.moves;
    level.vialLevel = dto.vialLevel;
    // Rows and bottles are sized from the DTO up front, so empty ones keep their place in the
    // grid.
    level.grid.resize(dto.grid.size());
    for (size_t r = 0; r < dto.grid.size(); ++r) {
        level.grid[r].resize(dto.grid[r].size());
        for (size_t c = 0; c < dto.grid[r].size(); ++c) {
            for (int32_t number : dto.grid[r][c].segments) {
                // Numbers start at 1, so 4 picks table[3]. The test for less than 1 also keeps 0
                // from wrapping round in the subtraction below.
                if (number < 1 || static_cast<size_t>(number) > table.size())
                    return engine::Failure{Place(r, c) + ": colour " + std::to_string(number) +
                                           " is not in the colour table (1 to " +
                                           std::to_string(table.size()) + ")"};
                // Equal numbers share one table entry, and the file's top-first order is kept.
                level.grid[r][c].segments.push_back(table[static_cast<size_t>(number) - 1]);
            }
        }
    }
    return level;
}

std::string ColorSortLevel::FileName(int32_t number) {
    return std::string(kFolder) + "/" + std::to_string(number);
}

engine::Result<ColorSortLevel> ColorSortLevel::Load(int32_t number) {
    const std::string file = FileName(number);
    auto text = engine::Resources::LoadText(file);
    if (!text) return engine::Failure{"Colour-sort level '" + file + "': " + text.error()};
    auto dto = ColorSortLevelDto::Parse(text.value());
    // The messages nest: the file name comes first, then the place in the grid, then the reason.
    if (!dto) return engine::Failure{"Colour-sort level '" + file + "': " + dto.error()};
    auto level = FromDto(dto.value());
    if (!level) return engine::Failure{"Colour-sort level '" + file + "': " + level.error()};
    return level;
}

ColorSortLevel ColorSortLevel::GetDefaultLevel() {
    ColorSortLevelDto dto;
    dto.moves = 20;
    dto.vialLevel = 4;
    // Each inner {{..}} is one bottle, top first, and {{}} is an empty one. Four colours with four
    // segments each fill exactly four bottles of capacity 4, which leaves two of the six free for
    // sorting.
    dto.grid = {{{{2, 3, 4, 4}}, {{5, 3, 5, 2}}, {{4, 5, 5, 3}}}, {{{4, 2, 2, 3}}, {{}}, {{}}}};
    auto level = FromDto(dto);
    if (!level) {
        engine::Log::Error("The default colour-sort level cannot be built: " + level.error());
        return {};
    }
    // Moves the level out of the Result rather than copying its grid.
    return std::move(level).value();
}

// Empty bottles count too, so the default level gives 6.
int ColorSortLevel::bottleCount() const {
    int n = 0;
    for (const auto& row : grid) n += static_cast<int>(row.size());
    return n;
}

}  // namespace ColorSort
