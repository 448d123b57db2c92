/*
 * Fetches level records over HTTP and keeps the parsed ones in modifiedLevelsMap. The chapter
 * checks walk a range of levels, each level passes the test against the modified set, and what
 * remains gets a coroutine of its own. A failed request or unreadable record is logged and leaves
 * the map as it was, so a later check asks again.
 */
#include "backend/levels/LevelDownloader.h"

#include "engine/HttpClient.h"
#include "engine/JsonRecord.h"
#include "foundation/KAssetLoader.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "engine/Log.h"

std::string LevelDownloader::ContentHostUrl() {
    const std::string& bundles = KAssetLoader::bundlesFolderUrl;
    if (auto folder = bundles.find("assetsBundles/"); folder != std::string::npos) return bundles.substr(0, folder);
    const auto scheme = bundles.find("://");
    // The search starts behind "://", or the scheme's own slashes would be taken for the start of
    // the path.
    const auto path = bundles.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? bundles + "/" : bundles.substr(0, path + 1);
}

std::string LevelDownloader::LevelUrl(int32_t level) {
    return ContentHostUrl() + "assetsBundles/Levels/level" + std::to_string(level) + ".json";
}

void LevelDownloader::CheckRemoteLevelAndDownload(int32_t level) {
    if (!KGameSettings::modifiedLevels().contains(level)) return;
    if (modifiedLevelsMap.contains(level)) return;
    DownloadLevel(level);
}

void LevelDownloader::CheckCurrentRemoteChapterAndDownload() { CheckChapter(KSceneMap::currentMapPart); }

void LevelDownloader::CheckRemoteChapterAndDownload(int32_t level) {
    CheckChapter(KChapters::GetChapterNumber(level));
}

void LevelDownloader::CheckChapter(int32_t chapter) {
    // Nothing to ask for: the chapter table need not be built.
    if (KGameSettings::modifiedLevels().empty()) return;
    const auto& chapters = KChapters::Chapters();
    auto found = chapters.find(chapter);
    if (found == chapters.end()) return;
    // endLevel belongs to the chapter: a range of 11 to 20 checks ten levels.
    for (int32_t level = found->second.startLevel; level <= found->second.endLevel; ++level)
        CheckRemoteLevelAndDownload(level);
}

void LevelDownloader::DownloadLevel(int32_t level) { StartCoroutine(Download(level)); }

engine::Routine LevelDownloader::Download(int32_t level) {
    if (modifiedLevelsMap.contains(level)) co_return;
    engine::Task<engine::HttpResponse> request = engine::HttpClient::Get(LevelUrl(level));
    const engine::HttpResponse response = co_await request;
    if (!response.ok()) {
        std::string why = response.error;
        if (why.empty()) why = "HTTP " + std::to_string(response.status);
        engine::Log::Error("Level test error:" + why);
        co_return;
    }
    // A file that is no level record must not hide the shipped one.
    auto record = engine::JsonRecord::Parse<KLevel>(response.body);
    if (!record) {
        engine::Log::Error("Level test error: level" + std::to_string(level) + ".json is no level: " +
                         record.error());
        co_return;
    }
    // Two downloads of one level can be under way together, both past the test at the top; emplace
    // leaves the first record in place.
    modifiedLevelsMap.emplace(level, std::move(*record));
}
