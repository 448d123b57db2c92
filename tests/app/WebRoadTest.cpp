// The web road onto the map, on the real scenes against the backend stand-in: a stored web player
// starts, arrives on the map, and the map's pin leads into a level whose ways out go home; and the
// `marble` executable answering as the web platform draws the map.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelStart.h"
#include "Seed.h"
#include "engine/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/UIDriver.h"
#include "foundation/ABTestingController.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "foundation/GamingServicesInitializer.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGooglePlayService.h"
#include "foundation/RemoteSettingsConfig.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/KSceneGame.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/KPopupChapters.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KPopupPrivacyPolicy.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KLoadGameWeb.h"
#include "shell/startup/KSceneLoadGame.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/KScenePlay.h"
#include "social/network/KSingletoneFacebook.h"
#include "MarbleCommand.h"
#include "WebRoadFixture.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"
#include "support/ScopedAssetsFolder.h"
#include "support/ScopedPlatform.h"
#include "support/StartupStatics.h"
#include "SourceDirs.h"

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

namespace {

class WebRoadTest : public testsupport::WebRoadScenesTest {
protected:
    bool RunToScene(const std::string& scene) {
        return RunUntilReal([&] { return Scene() == scene; }, std::chrono::seconds(20));
    }
    std::string PinPath(int32_t level) const {
        KSceneMap* map = KSceneMap::instance.get();
        if (!map) return "";
        auto it = map->buttonsMap.find(level);
        return it == map->buttonsMap.end() || !it->second ? "" : it->second->gameObject().Path();
    }
};

TEST_F(WebRoadTest, AStoredWebPlayerArrivesOnTheMapAndItsPinLeadsIntoTheLevelWhoseWaysOutGoHome) {
    engine::SceneManager::LoadScene(KSceneLoadGame::kSceneName);
    ASSERT_TRUE(RunToScene(KSceneMap::kSceneName)) << "ended on " << Scene();
    // The map takes input once the engine has reported it loaded.
    for (int i = 0; i < 60; ++i) app->Step(1.0 / 60.0);
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 1) << "the stored player's level came from the backend";
    EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted()) << "from the stored web key-value text";
    EXPECT_EQ(KSceneMap::currentMapPart, 1);
    KSceneMap* map = KSceneMap::instance.get();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(PinPath(2).empty());
    EXPECT_EQ(map->currentLevel.get(), map->buttonsMap.at(2)->gameObject().parent()) << "the heroine on pin 2";

    // The back key does nothing on the map of the web build.
    driver->PressBack();
    for (int i = 0; i < 10; ++i) app->Step(1.0 / 60.0);
    EXPECT_EQ(Scene(), KSceneMap::kSceneName);

    // The chapters popup over the map: chapter 1 featured, drawn larger on the map, and its Play
    // closes it on the part shown.
    Popups::Instance()->ShowPopupNow(PopupType::PopupChapters);
    for (int i = 0; i < 40; ++i) app->Step(1.0 / 60.0);
    KPopupChapters* chapters = TopPopup<KPopupChapters>();
    ASSERT_NE(chapters, nullptr);
    ASSERT_EQ(chapters->ChaptersObjects.size(), 6u);
    EXPECT_EQ(chapters->ChaptersScrollView->currentPage(), 0);
    EXPECT_FLOAT_EQ(chapters->ChaptersScrollView->transform().localScale().x, 1.3f);
    chapters->ChaptersObjects[0]->chapterenterButton->onClick.Invoke();
    for (int i = 0; i < 5; ++i) app->Step(1.0 / 60.0);
    EXPECT_EQ(Top(), PopupType::None);
    EXPECT_EQ(Scene(), KSceneMap::kSceneName);

    ASSERT_TRUE(driver->Click(PinPath(2))) << driver->lastError();
    ASSERT_TRUE(RunUntilReal([] { return Top() == PopupType::PopupLevelPlay; }));
    TopPopup<KPopupLevelPlay>()->PlayButtonAction();
    ASSERT_TRUE(RunToScene(KSceneGame::kSceneName));
    EXPECT_EQ(KMetaData::CurrentLevel(), 2);

    // A lost level offers it again; closing that offer goes to the home screen.
    for (int i = 0; i < 60; ++i) app->Step(1.0 / 60.0);
    Popups::Instance()->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
    app->Step(1.0 / 60.0);
    ASSERT_NE(TopPopup<KPopup>(), nullptr);
    TopPopup<KPopup>()->Hide();
    ASSERT_TRUE(RunUntilReal([] { return TopPopup<KPopupLevelPlay>() != nullptr; }));
    TopPopup<KPopupLevelPlay>()->ClosePopup();
    ASSERT_TRUE(RunToScene(Homescreen::kSceneName));

    // Level 2 again, won: its continue goes home too.
    StartLevelScene(2);
    ASSERT_TRUE(RunToScene(KSceneGame::kSceneName));
    for (int i = 0; i < 60; ++i) app->Step(1.0 / 60.0);
    KEndLevel::endGameCause = KEndLevel::EndGameCause::WIN;
    KSceneGame::OpenPopupLevelComplete();
    ASSERT_TRUE(RunUntilReal([] { return TopPopup<KPopupLevelComplete>() != nullptr; }));
    TopPopup<KPopupLevelComplete>()->Continue();
    ASSERT_TRUE(RunToScene(Homescreen::kSceneName));
}

// A player new to the stand-in accepts the privacy question and meets the chapter-one intro on
// the map; its end is stored in the web key-value text that goes to the backend.
TEST_F(WebRoadTest, ANewWebPlayerGetsTheIntroWhoseEndIsSavedWithTheWebStore) {
    standin::Identity other;
    other.socialId = "someone-else";
    ASSERT_TRUE(backend.players().FindOrCreate(other)) << "takes the stored player, so ours is new";
    engine::SceneManager::LoadScene(KSceneLoadGame::kSceneName);
    ASSERT_TRUE(RunUntilReal([] { return TopPopup<KPopupPrivacyPolicy>() != nullptr; }, std::chrono::seconds(20)))
        << "on " << Scene();
    TopPopup<KPopupPrivacyPolicy>()->okPopupButton->onClick.Invoke();
    ASSERT_TRUE(RunToScene(KSceneMap::kSceneName)) << "ended on " << Scene();
    KSceneMap* map = KSceneMap::instance.get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 0);
    ASSERT_NE(map->introObject.get(), nullptr) << "the web road does not mark the intro as played";
    for (int i = 0; i < 11 * 60 && map->introObject.get(); ++i) app->Step(1.0 / 60.0);
    EXPECT_EQ(map->introObject.get(), nullptr);
    EXPECT_TRUE(KPlayerPrefs::GetIntroPlayed());
    const bool saved = RunUntilReal([&] {
        for (const standin::SeenRequest& seen : backend.Requests())
            if (seen.endpoint == "SaveWebData" && seen.body.find("IntroPlayed") != std::string::npos) return true;
        return false;
    });
    EXPECT_TRUE(saved) << "the flag reaches the backend's copy of the web store";
}

// A player who ran out of lives comes back on the web road an hour and five minutes after the
// last life went: two lives are back and the third is 25 minutes away.
TEST_F(WebRoadTest, APlayerOutOfLivesFindsTheLivesThatCameDueOnTheMap) {
    auto clock = std::make_shared<testsupport::ManualTimeProvider>(engine::DateTime::UtcNow());
    TimeProvider::Install(clock);
    const std::string lastLife = TimeConverter::ToStoredText(clock->Now().AddSeconds(-65 * 60));
    ASSERT_EQ(backend.players().PlayerCount(), 1);
    nlohmann::json webSave = {{"privacyPolicyAccepted", true},
                              {"userData", nlohmann::json{{"lives", 0}, {"last5LivesTime", lastLife}}.dump()}};
    backend.players().Set(1, "Lives", "0");
    backend.players().Set(1, "WebSave", webSave.dump());

    engine::SceneManager::LoadScene(KSceneLoadGame::kSceneName);
    const bool arrived = RunToScene(KSceneMap::kSceneName);
    TimeProvider::Install(nullptr);
    ASSERT_TRUE(arrived) << "ended on " << Scene();
    KSceneMap* map = KSceneMap::instance.get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(KPlayer::GetPlayerLives(), 2);
    EXPECT_EQ(map->lives->shown(), 2);
    EXPECT_EQ(map->timeLives->text(), "25:00");
    EXPECT_EQ(KPlayer::last5LivesTime, TimeConverter::ToStoredText(clock->Now().AddSeconds(-5 * 60)));
}

// The executable, as the README runs it: the stand-in on a stored player, a fresh data folder.
class WebRoadCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(standin::SeedPlayersFromFile(server.players(), MARBLE_STANDIN_PLAYERS "/web-level-1.json"),
                  std::nullopt);
        ASSERT_GT(server.Start(), 0);
    }
    standin::StandIn server;
    testsupport::TempDir data;
};

TEST_F(WebRoadCommandTest, TheWebPlatformEndsOnTheMapWhileTheOtherRoadsStayAsTheyWere) {
    const std::string shot = data.str() + "/map.png";
    const std::string web = testsupport::Marble("--platform web --backend " + server.BaseUrl() +
                                                " --headless --data " + data.str() + "/web --frames 300 --screenshot " +
                                                shot)
                                .output;
    EXPECT_NE(web.find("scene SceneMap, 300 frames"), std::string::npos) << web;
    EXPECT_TRUE(std::filesystem::exists(shot));

    const std::string level =
        testsupport::Marble("--level 2 --headless --frames 3 --data " + data.str() + "/level").output;
    EXPECT_NE(level.find("scene SceneGame"), std::string::npos) << level;
    const std::string phone = testsupport::Marble("--headless --frames 600 --data " + data.str() + "/phone --input " +
                                                  testsupport::FixturePath("accept-privacy.txt"))
                                  .output;
    EXPECT_NE(phone.find("scene ScenePlay, 600 frames"), std::string::npos) << phone;
}

}  // namespace
