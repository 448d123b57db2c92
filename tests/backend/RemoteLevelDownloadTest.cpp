// Remote replacements of shipped levels: what the map and the level start popup ask the content
// host for, what a download stores, and which copy a level load gets.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "backend/levels/LevelDownloader.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "foundation/KAssetLoader.h"
#include "foundation/KGameSettings.h"
#include "foundation/RemoteSettingsConfig.h"
#include "gameplay/KLevel.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "support/LevelContentServer.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string Path(int level) { return "assetsBundles/Levels/level" + std::to_string(level) + ".json"; }

class RemoteLevelDownloadTest : public testsupport::MapSceneTestBase {
protected:
    RemoteLevelDownloadTest() {
        // The map's copy of the assets carries no level files: the shipped ones join it.
        const fs::path levels = fs::path(engine::Paths::AssetsFolder()) / "Resources" / "Game" / "LevelsJSON";
        fs::create_directories(levels);
        fs::copy(fs::path(MARBLE_ASSETS_DIR) / "Resources" / "Game" / "LevelsJSON", levels,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        KGameSettings::modifiedLevels().clear();
        KLevel::cachedLevels.clear();
        // The real level start popup, in place of the map's placeholder.
        PreLevelBoosterAddon::RegisterTemplate();
        CustomScroll::RegisterTemplate();
        KPopupLevelPlay::RegisterTemplate();
        KPopupLevelPlay::startLevel = [](int32_t) {};
        downloader = engine::GameObject::Create("LevelDownloader")->AddComponent<LevelDownloader>();
    }
    ~RemoteLevelDownloadTest() override {
        KPopupLevelPlay::startLevel = nullptr;
        KPopupLevelPlay::numberOfLevel = 1;
        KGameSettings::modifiedLevels().clear();
        KLevel::cachedLevels.clear();
    }

    // The shipped level with another path, served as the remote copy.
    std::string Replacement(int level, int32_t pathIndex) {
        auto shipped = KLevel::LoadLevel(level);
        EXPECT_TRUE(shipped.ok()) << shipped.error();
        KLevel record = *shipped;
        record.pathIndex = pathIndex;
        KLevel::cachedLevels.erase(level);
        return engine::JsonRecord::ToText(record);
    }
    // Waits for `count` requests and lets their answers land.
    void WaitForRequests(size_t count) {
        ASSERT_TRUE(RunUntilReal([&] { return server.Requested().size() >= count; }, 5s));
        RunUntilReal([] { return false; }, 100ms);
    }
    void OpenLevelStart(int32_t level) {
        popups->ShowPopupNow(PopupType::PopupLevelPlay, {level});
        Frames(2);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        EXPECT_EQ(KPopupLevelPlay::numberOfLevel, level);
        popups->HideAllPopups();
        Frames(1);
    }

    testsupport::LevelContentServer server;
    LevelDownloader* downloader = nullptr;
};

// Levels come from the host the asset bundles come from, however that address is given.
TEST(LevelDownloaderAddressTest, LevelsLieBelowTheAssetBundlesHost) {
    const std::string saved = KAssetLoader::bundlesFolderUrl;
    const struct {
        const char* bundles;
        const char* level7;
    } cases[] = {
        {"https://cdn.example/assetsBundles/Android/AssetBundles_version_WebGL/",
         "https://cdn.example/assetsBundles/Levels/level7.json"},
        {"https://cdn.example/game/v2/assetsBundles/Android/", "https://cdn.example/game/v2/assetsBundles/Levels/level7.json"},
        {"http://127.0.0.1:9000/bundles/", "http://127.0.0.1:9000/assetsBundles/Levels/level7.json"},
        {"http://127.0.0.1:9000", "http://127.0.0.1:9000/assetsBundles/Levels/level7.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundles);
        KAssetLoader::bundlesFolderUrl = c.bundles;
        EXPECT_EQ(LevelDownloader::LevelUrl(7), c.level7);
    }
    KAssetLoader::bundlesFolderUrl = saved;
}

TEST_F(RemoteLevelDownloadTest, TheMapAndTheLevelStartAskOnlyForLevelsInTheSet) {
    KSceneMap::lastPlayedLevel = 12;
    CompleteLevels(11);
    server.Put(12, Replacement(12, 2));

    // Nothing in the set: neither the map nor the popup asks.
    Arrive();
    ASSERT_EQ(KSceneMap::currentMapPart, 2);
    const Chapter chapter = KChapters::Chapters().at(2);
    ASSERT_LE(chapter.startLevel, 12);
    ASSERT_GE(chapter.endLevel, 12);
    const int32_t other = KChapters::Chapters().at(3).startLevel;
    OpenLevelStart(12);
    RunUntilReal([] { return false; }, 100ms);
    EXPECT_TRUE(server.Requested().empty());

    // 12 and a level of another chapter: the map asks for 12 alone.
    KGameSettings::modifiedLevels() = {12, other};
    Arrive();
    WaitForRequests(1);
    EXPECT_EQ(server.Requested(), std::vector<std::string>{Path(12)});
    ASSERT_TRUE(downloader->modifiedLevelsMap.contains(12));

    // Held now: neither asks again; the popup asks for its own level of the other chapter.
    Arrive();
    OpenLevelStart(12);
    OpenLevelStart(other);
    WaitForRequests(2);
    EXPECT_EQ(server.Requested(), (std::vector<std::string>{Path(12), Path(other)}));
}

TEST_F(RemoteLevelDownloadTest, ADownloadedLevelServesTheNextLoadAndTheFirstCopyStays) {
    KGameSettings::modifiedLevels() = {4};
    server.Put(4, Replacement(4, 3));
    downloader->CheckRemoteLevelAndDownload(4);
    WaitForRequests(1);
    ASSERT_TRUE(downloader->modifiedLevelsMap.contains(4));
    EXPECT_EQ(KLevel::LoadLevel(4)->pathIndex, 3);

    // A copy that arrives while another download of the level is on its way stays.
    KGameSettings::modifiedLevels() = {8};
    server.Put(8, Replacement(8, 3));
    downloader->DownloadLevel(8);
    downloader->modifiedLevelsMap.emplace(8, *engine::JsonRecord::Parse<KLevel>(Replacement(8, 1)));
    WaitForRequests(2);
    EXPECT_EQ(downloader->modifiedLevelsMap.at(8).pathIndex, 1);
}

TEST_F(RemoteLevelDownloadTest, AMissingOrBrokenFileIsLoggedAndTheNextCheckAsksAgain) {
    KGameSettings::modifiedLevels() = {5, 6};
    server.Put(6, R"({"levelIndex": "not a number"})");
    downloader->CheckRemoteLevelAndDownload(5);
    downloader->CheckRemoteLevelAndDownload(6);
    WaitForRequests(2);
    EXPECT_TRUE(downloader->modifiedLevelsMap.empty());
    EXPECT_EQ(log.CountContaining("Level test error:", engine::LogLevel::Error), 2);
    EXPECT_TRUE(KLevel::LoadLevel(6).ok()) << "the shipped file serves";

    server.ClearRequested();
    server.Put(5, Replacement(5, 2));
    downloader->CheckRemoteLevelAndDownload(5);
    WaitForRequests(1);
    EXPECT_EQ(server.Requested(), std::vector<std::string>{Path(5)});
    EXPECT_TRUE(downloader->modifiedLevelsMap.contains(5));
}

TEST_F(RemoteLevelDownloadTest, AShippedTextReadFirstKeepsTheLevelForTheRun) {
    KGameSettings::modifiedLevels() = {7};
    const std::string remote = Replacement(7, 3);
    const int32_t shippedPath = KLevel::LoadLevel(7)->pathIndex;  // read and cached
    ASSERT_NE(shippedPath, 3);
    server.Put(7, remote);
    downloader->CheckRemoteLevelAndDownload(7);
    WaitForRequests(1);
    ASSERT_TRUE(downloader->modifiedLevelsMap.contains(7));
    EXPECT_EQ(KLevel::LoadLevel(7)->pathIndex, shippedPath);
}

TEST_F(RemoteLevelDownloadTest, TheSetComesFromTheRemoteSettingsAndSurvivesTheDownloadersStart) {
    // Filled before the run's downloader exists: its start keeps it.
    engine::GameObject::Destroy(&downloader->gameObject());
    Frames(1);
    KGameSettings::modifiedLevels() = {9};
    auto* second = engine::GameObject::Create("LevelDownloader")->AddComponent<LevelDownloader>();
    Frames(1);
    EXPECT_EQ(LevelDownloader::Instance(), second);
    EXPECT_EQ(KGameSettings::modifiedLevels(), (std::set<int32_t>{9}));

    // Applied after it exists, by each configuration.
    const struct {
        const char* value;
        std::set<int32_t> levels;
    } cases[] = {
        {"[12, 40, 12]", {12, 40}},
        {"not a list", {12, 40}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        RemoteSettingsConfig::ApplyModifiedLevels(c.value);
        EXPECT_EQ(KGameSettings::modifiedLevels(), c.levels);
    }
    EXPECT_EQ(log.CountContaining("modifiedLevels", engine::LogLevel::Error), 1);
}

}  // namespace
