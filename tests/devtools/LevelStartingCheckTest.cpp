// The level start check over stand-in scenes: the level run's scene requests and time scale, a
// level that fails to start, and the map-part run's check of the chapters popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "devtools/KLevelStartingCheck.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/chapters/KChapter.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/KSceneLoading.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Runs the level start check frame by frame over empty scenes and looks at which scenes it asks
// for, when, and what it logs. A listener on SceneBeginLoad stores each request with its frame
// number; Scenes() turns these into the order of scenes, and the frame numbers give the waiting
// time. RunToEnd drives the frames until the check stops running. Scene loading, the map, the
// level cache and the time scale are static state, so the fixture resets them for the next test.
class LevelStartingCheckTest : public testsupport::EngineTest {
protected:
    LevelStartingCheckTest() {
        KSceneLoading::ResetForTests();
        KSceneMap::ResetStatics();
        KLevel::cachedLevels.clear();
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        // The scenes are registered with loaders that do nothing, so the check's requests can be
        // carried out without any game content.
        for (const char* scene : {"ScenePlay", "SceneGame", "HomescreenScene", "SceneMap"})
            app->world().RegisterScene(scene, [](engine::Scene&) {});
        auto* object = engine::GameObject::Create("PopupController");
        // The controller has to outlive the scene changes that follow, starting with the load of
        // ScenePlay below; the tests use it after the run has ended.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        engine::SceneManager::LoadScene("ScenePlay");
        Frames(2);
        // Added only after ScenePlay has loaded. The callback holds this fixture's address, so the
        // destructor must remove it before the fixture goes away.
        listener = KSceneLoading::SceneBeginLoad.AddListener(
            [this] { requests.emplace_back(KSceneLoading::sceneToLoad, engine::Time::frameCount()); });
        auto* checkObject = engine::GameObject::Create("KLevelStartingCheck");
        check = checkObject->AddComponent<KLevelStartingCheck>();
    }
    ~LevelStartingCheckTest() override {
        KSceneLoading::SceneBeginLoad.RemoveListener(listener);
        KPopupPlaceholder::Uninstall();
        KSceneLoading::ResetForTests();
        KSceneMap::ResetStatics();
        KLevel::cachedLevels.clear();
        // The runs raise the scale to 15 or 5, and a test that stops halfway would otherwise pass
        // that speed on to the next one.
        engine::Time::SetTimeScale(1);
    }

    bool RunToEnd(int maxFrames) {
        // The frame limit makes a run that never finishes fail the test instead of hanging it.
        return RunUntil([this] { return !check->Running(); }, maxFrames);
    }
    // The scenes asked for, in order: a change announces itself while the scene it leaves is
    // still the one named, so each request is named by the next one (the last by the switcher).
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        // Starts at 1 because the first entry names what stood there before the first request.
        // Recorded names A, B, C with D now in sceneToLoad therefore give B, C, D.
        for (size_t i = 1; i < requests.size(); ++i) out.push_back(requests[i].first);
        if (!requests.empty()) out.push_back(KSceneLoading::sceneToLoad);
        return out;
    }

    testsupport::DebugSwitch debug{true};
    KSingletonePopupController* manager = nullptr;
    KLevelStartingCheck* check = nullptr;
    std::vector<std::pair<std::string, int64_t>> requests;
    uint64_t listener = 0;
};

// Three levels, the second without a record.
class ThreeLevels : public LevelStartingCheckTest {
protected:
    ThreeLevels() : scope(assets.str()) {
        const auto game = assets.path() / "Resources" / "Game";
        std::filesystem::create_directories(game / "LevelsJSON");
        // The level count is stated here and not taken from the files, so level 2 is part of the
        // run although it has no level2.json.
        std::ofstream(game / "ChapterLevelData.json") << "{\"levelCount\": 3, \"chaptersRecycleMap\": []}";
        std::ofstream(game / "LevelsJSON" / "level1.json") << "{\"levelIndex\": 1}";
        std::ofstream(game / "LevelsJSON" / "level3.json") << "{\"levelIndex\": 3}";
        ChapterLevelData::AssetEdited();
    }
    ~ThreeLevels() override { ChapterLevelData::AssetEdited(); }

    testsupport::TempDir assets;
    testsupport::ScopedAssetsFolder scope;
};

TEST_F(ThreeLevels, EveryLevelStartsInTurnAndAFailureIsLoggedWhileTheRunGoesOn) {
    ASSERT_EQ(KMetaData::GetNumberOfAllLevels(), 3);
    check->StartCheck();
    EXPECT_EQ(engine::Time::timeScale(), 15);
    ASSERT_TRUE(RunToEnd(200));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Levels 1 and 3 each give SceneGame and then HomescreenScene. Level 2 fails before SceneGame
    // is asked for and gives only the HomescreenScene in the middle.
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"SceneGame", "HomescreenScene", "HomescreenScene", "SceneGame",
                                                  "HomescreenScene"}));
    // Five game seconds at 15 times: a third of a second, 20 frames of 1/60.
    const int64_t waited = requests[1].second - requests[0].second;
    EXPECT_GE(waited, 19);
    EXPECT_LE(waited, 21);
    EXPECT_EQ(log.CountContaining("Došlo je do greške prilikom učitanja nivoa broj 2", engine::LogLevel::Error), 1);
    // The same message without a number also occurs once, so levels 1 and 3 logged no failure of
    // their own.
    EXPECT_EQ(log.CountContaining("Došlo je do greške prilikom učitanja nivoa broj", engine::LogLevel::Error), 1);
    EXPECT_EQ(KMetaData::CurrentLevel(), 3);
    EXPECT_EQ(KSceneMap::lastPlayedLevel, 3);
}

TEST_F(ThreeLevels, WithTheDebugSwitchOffNothingIsLogged) {
    // Takes over from the fixture's switch, which is on, for the length of this test. Level 2
    // still has no record, so only the logging differs from the test above.
    testsupport::DebugSwitch off(false);
    check->StartCheck();
    ASSERT_TRUE(RunToEnd(200));
    EXPECT_EQ(log.CountContaining("Došlo je do greške"), 0);
}

// A chapter card with its title texts, kept across the map loads like the popup's would be.
KChapter* Card(const std::string& number, const std::vector<std::pair<std::string, std::string>>& titles) {
    // Each pair in titles is the name of a text object and the text it shows, so one card can
    // carry several title texts that are checked separately.
    auto* object = engine::GameObject::Create("Chapter" + number);
    engine::GameObject::DontDestroyOnLoad(object);
    auto* chapter = object->AddComponent<KChapter>();
    chapter->chapterNumber =
        engine::DefaultControls::CreateText(object, "Number", number, 20)->GetComponent<engine::Text>()->handle<engine::Text>();
    for (const auto& [name, text] : titles)
        chapter->chapterName.push_back(
            engine::DefaultControls::CreateText(object, name, text, 20)->GetComponent<engine::Text>()->handle<engine::Text>());
    return chapter;
}

TEST_F(LevelStartingCheckTest, TheMapPartRunLoadsEveryPartThenChecksTheChapters) {
    KSceneMap::lastMapPart = 3;
    // A popup already waiting keeps its place before the chapters popup.
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("x")});
    // Gives the first popup time to open before the run asks for the chapters popup.
    Frames(2);
    Card("11", {{"Title", "The Garden"}});
    Card("12", {{"Title", "chapter12_title"}, {"Shadow", "Old Town"}});
    check->StartChapterCheck();
    EXPECT_EQ(engine::Time::timeScale(), 5);
    ASSERT_TRUE(RunToEnd(400));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // One load of the map for each part up to lastMapPart, which is 3 here.
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"SceneMap", "SceneMap", "SceneMap"}));
    // One second of real time a part at 5 times.
    EXPECT_NEAR(static_cast<double>(requests[1].second - requests[0].second), 60, 1);
    EXPECT_EQ(KSceneMap::currentMapPart, 3);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupChapters));
    // The chapters popup counts as opened but is not on top, since the earlier popup is still
    // there.
    EXPECT_NE(manager->popupStack.Top()->type, PopupType::PopupChapters);
    // Two cards exist for three map parts, so the chapters count as incomplete.
    EXPECT_EQ(log.CountContaining("Nisu učitani svi chapteri unutar chapters popup-a", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Fali lokalizacija za Title za chapter 12", engine::LogLevel::Error), 1);
    // Only the Title of chapter 12, which still shows a key, is reported. Its Shadow text and the
    // title of chapter 11 are not, so the total stays at one.
    EXPECT_EQ(log.CountContaining("Fali lokalizacija", engine::LogLevel::Error), 1);
}

TEST_F(LevelStartingCheckTest, AllChapterItemsPresentAndTranslatedLogNothing) {
    KSceneMap::lastMapPart = 2;
    Card("1", {{"Title", "The Meadow"}});
    Card("2", {{"Title", "The River"}});
    check->StartChapterCheck();
    ASSERT_TRUE(RunToEnd(300));
    EXPECT_EQ(Scenes().size(), 2u);
    // Two parts with two cards and readable titles: neither the missing-chapter message nor the
    // translation message may appear, nor any other error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
