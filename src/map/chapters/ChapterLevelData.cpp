#include "map/chapters/ChapterLevelData.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/KChapters.h"

namespace {

constexpr const char* kAsset = "Game/ChapterLevelData";

std::unique_ptr<ChapterLevelData>& Cached() {
    static std::unique_ptr<ChapterLevelData> instance;
    return instance;
}

// A missing or broken asset leaves a game of no levels beyond the first map parts, and says so.
ChapterLevelData Load() {
    auto json = engine::Resources::LoadJson(kAsset);
    if (!json) {
        engine::Log::Error(std::string("Chapter data: ") + json.error());
        return {};
    }
    auto data = engine::JsonRecord::FromJson<ChapterLevelData>(*json);
    if (!data) {
        engine::Log::Error(std::string("Chapter data ") + kAsset + ": " + data.error());
        return {};
    }
    // The map parts are built level by level from this count: a negative or absurd one is a
    // damaged asset, not a game of two billion levels.
    if (data->levelCount < 0 || data->levelCount > ChapterLevelData::kMaxLevelCount) {
        engine::Log::Error(std::string("Chapter data ") + kAsset + ": levelCount " +
                           std::to_string(data->levelCount) + " is outside 0 to " +
                           std::to_string(ChapterLevelData::kMaxLevelCount));
        return {};
    }
    return std::move(*data);
}

}  // namespace

ChapterLevelData& ChapterLevelData::Instance() {
    auto& cached = Cached();
    if (!cached) cached = std::make_unique<ChapterLevelData>(Load());
    return *cached;
}

void ChapterLevelData::AssetEdited() {
    Cached().reset();
    KGameSettings::ClearMapParts();
    // The table was cut along the old boundaries.
    KChapters::Clear();
}

int32_t ChapterLevelData::GetChapterMask(int32_t chapterValue) const {
    const std::string key = std::to_string(chapterValue);
    for (const TextIntPair& entry : chaptersRecycleMap)
        if (entry.Key == key) return entry.Value;
    return chapterValue;
}
