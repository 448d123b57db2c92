/*
 * Turns a folder of level and path descriptions into the complete set of game files, held in
 * memory as text keyed by relative path. FromFolder reads and checks everything and stops at the
 * first error, so nothing reaches the disk from a faulty description. The resulting map then goes
 * to Write, which brings an output folder in line with it, or to Differences, which only reports
 * how the folder deviates. Both compare exact text and use IsGeneratedName to tell generated files
 * from others lying in the same folders.
 */
#include "Generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "PathDescription.h"

namespace levelgen {

namespace fs = std::filesystem;
using engine::Json;
using engine::Result;

namespace {

const char* kFolders[] = {"LevelsJSON", "LevelsDataJSON", "PathsJSON"};

// Binary mode keeps the bytes as they are, which the exact comparisons in Write and Differences
// rely on. Those two also take a failure here to mean that there is no old file to compare with.
Result<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::string>::Fail("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// All generated text passes through here. Changing the indent or the final newline makes the
// shipped files differ from their build until they are written again.
std::string Text(const Json& json) { return engine::JsonRecord::Dump(json, 1) + "\n"; }

// The number of a name that is `prefix`, digits, `suffix`; nothing otherwise. (std::regex trips
// g++ 12's uninitialised-use warning at -O2, so names are matched by hand.)
std::optional<int32_t> NumberBetween(std::string_view name, std::string_view prefix, std::string_view suffix) {
    // The size test demands at least one character between prefix and suffix and keeps the two
    // from overlapping. "level12.json" has 12 characters against 5 + 5, which leaves "12".
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits give at most 999999999, which fits int32_t, so stoi below cannot throw.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(std::string(digits));
}

// Files named prefix + number + ".json" in a folder, by number.
Result<std::map<int32_t, fs::path>> Numbered(const fs::path& folder, const std::string& prefix) {
    using R = Result<std::map<int32_t, fs::path>>;
    std::map<int32_t, fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return R::Fail(folder.string() + " is not a folder");
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string file = entry.path().filename().string();
        auto found = entry.is_regular_file() ? NumberBetween(file, prefix, ".json") : std::nullopt;
        // Other names and subfolders, such as the paths folder beside the levels, are passed over
        // without an error.
        if (!found) continue;
        int32_t number = *found;
        // Leading zeros do not count, so "level7.json" and "level007.json" are both number 7 and
        // clash here.
        if (!out.emplace(number, entry.path()).second) return R::Fail("two descriptions of " + prefix + std::to_string(number));
    }
    return out;
}

Result<Json> ReadJson(const fs::path& file) {
    auto text = ReadText(file);
    if (!text) return Result<Json>::Fail(text.error());
    auto json = engine::JsonRecord::ParseText(*text);
    if (!json) return Result<Json>::Fail(file.filename().string() + ": " + json.error());
    return json;
}

}  // namespace

// For 80 levels this gives 10, 25, 40, 60, 80. The first two ends are there however small the
// count is, so a caller must check an end against the count before using it.
std::vector<int32_t> Generator::MapPartEnds(int32_t levelCount) {
    std::vector<int32_t> ends = {10, 25};
    for (int32_t end = 40; end <= levelCount; end += 20) ends.push_back(end);
    return ends;
}

// Expects the path relative to the output folder, with forward slashes. Write deletes on the
// strength of this answer, so a pattern added here puts matching files at risk of removal. The
// "_ux1" form is accepted for any number, so such leftovers are recognised too.
bool Generator::IsGeneratedName(const std::string& relativePath) {
    std::string_view name = relativePath;
    if (name == "ChapterLevelData.json") return true;
    for (std::string_view suffix : {".json", "_ux1.json"}) {
        if (NumberBetween(name, "LevelsJSON/level", suffix) || NumberBetween(name, "LevelsDataJSON/levelsData", suffix))
            return true;
    }
    return NumberBetween(name, "PathsJSON/extractedpath", ".json").has_value();
}

Result<Generator::Build> Generator::FromFolder(const std::string& sourceFolder) {
    using R = Result<Build>;
    auto levelFiles = Numbered(sourceFolder, "level");
    if (!levelFiles) return R::Fail(levelFiles.error());
    auto pathFiles = Numbered(fs::path(sourceFolder) / "paths", "path");
    if (!pathFiles) return R::Fail(pathFiles.error());
    if (levelFiles->empty()) return R::Fail("no level descriptions in " + sourceFolder);

    Build build;
    const int32_t count = levelFiles->rbegin()->first;
    // The keys are distinct, so a size equal to the largest number together with a first key of 1
    // leaves no room for a gap. Levels 1, 2, 4 fail on the size (3 against 4); 0, 1, 3 pass that
    // test but fail on the first key.
    if (int32_t(levelFiles->size()) != count || levelFiles->begin()->first != 1)
        return R::Fail("levels must be numbered 1 to " + std::to_string(count) + " without gaps");
    std::vector<int32_t> ends = MapPartEnds(count);
    // The tables below are built for whole parts, so a count between two ends would leave the last
    // levels without an entry. 80 passes, 70 does not.
    if (std::find(ends.begin(), ends.end(), count) == ends.end())
        return R::Fail("the last level, " + std::to_string(count) + ", does not end a map part");

    // The map runs in number order and the numbers have no gaps, so level n lands at index n - 1
    // of build.levels. The table loop below depends on that.
    for (const auto& [number, file] : *levelFiles) {
        auto json = ReadJson(file);
        if (!json) return R::Fail(json.error());
        auto spec = LevelDescription::Read(*json, number);
        if (!spec) return R::Fail(spec.error());
        if (!pathFiles->count(spec->record.pathIndex))
            return R::Fail("level " + std::to_string(number) + " names path " + std::to_string(spec->record.pathIndex) +
                           ", which has no description");
        build.files["LevelsJSON/level" + std::to_string(number) + ".json"] =
            Text(engine::JsonRecord::ToJson(spec->record));
        // The spec is moved away here, so the record's text has to be made before this line.
        build.levels.push_back(std::move(*spec));
    }

    // Every described path file is built, whether or not a level names it.
    for (const auto& [number, file] : *pathFiles) {
        auto json = ReadJson(file);
        if (!json) return R::Fail(json.error());
        auto elements = PathDescription::Read(*json);
        if (!elements) return R::Fail("path " + std::to_string(number) + ": " + elements.error());
        build.files["PathsJSON/extractedpath" + std::to_string(number) + ".json"] =
            Text(engine::JsonRecord::ToJson(*elements));
        build.paths.emplace(number, std::move(*elements));
    }

    int32_t first = 1;
    // The second condition matters for 10 levels, where the ends still list 25: it stops before
    // levels that do not exist. For 80 levels the part at index 2 covers 26 to 40 and becomes
    // levelsData3.
    for (size_t part = 0; part < ends.size() && ends[part] <= count; ++part) {
        std::vector<LevelData> table;
        for (int32_t level = first; level <= ends[part]; ++level) table.push_back(build.levels[size_t(level - 1)].entry);
        std::string text = Text(engine::JsonRecord::ToJson(table));
        std::string name = "LevelsDataJSON/levelsData" + std::to_string(part + 1);
        build.files[name + ".json"] = text;
        // The first map part's A/B variant, read under that test, holds the same levels.
        if (part == 0) build.files[name + "_ux1.json"] = text;
        first = ends[part] + 1;
    }

    Json chapters = Json::object();
    chapters["levelCount"] = count;
    // The map art ships for five parts; a later part (twenty levels, as the fifth) borrows the fifth's.
    constexpr size_t kPartsWithArt = 5;
    Json recycle = Json::array();
    // Part numbers count from 1 here. With 120 levels there are seven parts, so parts 6 and 7 each
    // get an entry with the value 5; with 80 or fewer the list stays empty but is still written.
    for (size_t part = kPartsWithArt + 1; part <= ends.size(); ++part)
        recycle.push_back({{"Key", std::to_string(part)}, {"Value", static_cast<int32_t>(kPartsWithArt)}});
    chapters["chaptersRecycleMap"] = recycle;
    build.files["ChapterLevelData.json"] = Text(chapters);
    return build;
}

Result<void> Generator::Write(const Files& files, const std::string& outFolder) {
    std::error_code ec;
    for (const char* folder : kFolders) {
        fs::path dir = fs::path(outFolder) / folder;
        fs::create_directories(dir, ec);
        if (ec) return Result<void>::Fail("cannot create " + dir.string() + ": " + ec.message());
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            // A file goes only if its name is a generated one and the build lacks it, so anything
            // else kept in these folders survives.
            if (IsGeneratedName(relative) && !files.count(relative)) fs::remove(entry.path(), ec);
        }
    }
    for (const auto& [relative, text] : files) {
        fs::path file = fs::path(outFolder) / relative;
        auto old = ReadText(file);
        // Skipping equal text leaves the file's modification time alone.
        if (old && *old == text) continue;
        // The text goes to a neighbour file first and is then renamed over the target, so a failed
        // write leaves the old file as it was.
        fs::path temp = file;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) return Result<void>::Fail("cannot write " + temp.string());
        }
        // The block above has ended, so the stream is closed and its data handed over before the
        // rename.
        fs::rename(temp, file, ec);
        if (ec) return Result<void>::Fail("cannot write " + file.string() + ": " + ec.message());
    }
    return {};
}

// Changes nothing on disk; an empty result means the folder matches the build.
std::vector<std::string> Generator::Differences(const Files& files, const std::string& outFolder) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& [relative, text] : files) {
        auto shipped = ReadText(fs::path(outFolder) / relative);
        if (!shipped) out.push_back(relative + ": missing");
        else if (*shipped != text) out.push_back(relative + ": differs from its description");
    }
    std::error_code ec;
    for (const char* folder : kFolders) {
        fs::path dir = fs::path(outFolder) / folder;
        // A folder that does not exist cannot hold leftovers, and the files it should contain were
        // already reported as missing above.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            if (IsGeneratedName(relative) && !files.count(relative)) out.push_back(relative + ": has no description");
        }
    }
    // Lines start with the file path, so sorting merges the findings of both loops into path
    // order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace levelgen
