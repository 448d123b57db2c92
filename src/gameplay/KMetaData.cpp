#include "gameplay/KMetaData.h"

#include <charconv>

#include "engine/Resources.h"
#include "map/chapters/ChapterLevelData.h"
#include "shell/KDebug.h"

int32_t KMetaData::GetNumberOfAllLevels() {
    return ChapterLevelData::Instance().levelCount;
}

std::map<int32_t, std::string> KMetaData::GetAllChapterData() {
    constexpr std::string_view kFolder = "Game/LevelsDataJSON";
    constexpr size_t kPrefixLength = 10;  // "levelsData"
    std::map<int32_t, std::string> tables;
    auto entries = engine::Resources::List(kFolder);
    if (!entries.ok()) return tables;
    int32_t unnumbered = 0;
    for (const engine::ResourceEntry& entry : entries.value()) {
        if (entry.folder) continue;
        auto text = engine::Resources::LoadText(entry.path);
        if (!text.ok()) {
            KDebug::LogError("Level table " + entry.path + ": " + text.error());
            continue;
        }
        std::string_view rest = entry.name.size() > kPrefixLength ? std::string_view(entry.name).substr(kPrefixLength)
                                                                  : std::string_view();
        int32_t part = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), part);
        if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) part = --unnumbered;
        tables[part] = std::move(text.value());
    }
    return tables;
}
