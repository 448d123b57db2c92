// The web build's start-up load against the backend stand-in: the record, the web key-value
// store that travels with it, and what happens when the backend's copy does not come.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Seed.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KLoadGameWeb.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KAFacebook.h"
#include "support/BackendFixture.h"
#include "support/ChapterDataFixture.h"
#include "support/ScopedPlatform.h"

using Popups = KSingletonePopupController;

namespace {

constexpr const char* kSocialId = "fb-7";

// The load leaves its results in statics and singletons, so the constructor and the destructor
// both reset them. If userDataLoaded stayed true from one test, the next test's wait would end at
// once and its checks would run before its own load.
class KSaveLoadWebTest : public testsupport::BackendTest {
protected:
    KSaveLoadWebTest() : chapters(80) {
        DeviceInfo::SetDeviceIDForTests("web-device");
        KPlayerPrefs::ResetForTests();
        KSaveLoad::ResetForTests();
        KSaveLoad::Instance()->playerDataFBSave.clear();
        Homescreen::userDataLoaded = false;
        KLoadGameWeb::safeToLoadScene = false;
        KAFacebook::facebookData.clear();
        // The chapter names the social data reads.
        KLocalization::SetTexts("EN", {{"connection_problem", "Connection problem"}});
        // The fake is filled in before it is installed, because the move hands over ownership and
        // leaves `fake` empty.
        auto fake = std::make_unique<platform::FakeSocialNetwork>();
        fake->loggedIn = true;
        fake->userId = kSocialId;
        platform::InstallSocialNetwork(std::move(fake));
        // Where the web loader stands when it loads the record: signed in, not a new game.
        KPlayer::myFBUser.fbID = kSocialId;
        KPlayer::newGame = false;
    }
    ~KSaveLoadWebTest() override {
        KSaveLoad::Instance()->playerDataFBSave.clear();
        KSaveLoad::ResetForTests();
        KPlayerPrefs::ResetForTests();
        Homescreen::userDataLoaded = false;
        KLoadGameWeb::safeToLoadScene = false;
        KAFacebook::facebookData.clear();
        KLocalization::ResetForTests();
        platform::InstallSocialNetwork(nullptr);
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
    }

    // ASSERT_EQ leaves only this helper when it fails, so the calling test runs on with an
    // unseeded backend.
    void Seed(const nlohmann::json& description) {
        ASSERT_EQ(standin::SeedPlayers(backend.players(), description), std::nullopt);
    }
    // Only starts the coroutine. The test has to pump the app with RunUntilReal before it can look
    // at any result.
    void StartLoad() {
        KSaveLoad* saveLoad = KSaveLoad::Instance();
        saveLoad->StartCoroutine(saveLoad->LoadPlayerDataWeb());
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the resets in both already run, and still run, as the web platform.
    testsupport::ScopedPlatform web{PlatformInfo::Platform::Web};
    testsupport::ChapterDataFixture chapters;
};

TEST_F(KSaveLoadWebTest, AStoredPlayerGetsItsScoresAndItsWebStoreAndTheLoaderMayGoOn) {
    // Lives is stored as text and must still arrive as the number 2. WebSave is JSON text inside a
    // string member, so the web store has to be parsed a second time after the record itself.
    Seed({{"players",
           {{{"socialId", kSocialId},
             {"data",
              {{"Levels", {{"1", {{"pointsCollected", 5000}, {"starsCollected", 3}}}}},
               {"Lives", "2"},
               {"LastSaveTime", "2026-12-01T10:00:00.0000000Z"},
               {"WebSave", R"({"privacyPolicyAccepted":true})"}}}}}}});
    // Checked before the load, so that the true value further down can only have come from the
    // record.
    ASSERT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted()) << "nothing in the web store yet";
    StartLoad();
    // This is the single wait of the test. Scores, lives, web store and safeToLoadScene are read
    // straight after it, so the load must have set them all by the time userDataLoaded turns true.
    ASSERT_TRUE(RunUntilReal([] { return Homescreen::userDataLoaded; }));
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 1);
    EXPECT_EQ(KPlayer::lives, 2);
    EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted()) << "the web store came with the record";
    EXPECT_TRUE(KLoadGameWeb::safeToLoadScene) << "the social data was read";
    EXPECT_EQ(KPlayer::myFBUser.fbID, kSocialId);
    ASSERT_EQ(backend.Requests().front().endpoint, "GetAllUserDataMultiKey");
    EXPECT_EQ(backend.Requests().front().Json().value("isWeb", false), true);
}

TEST_F(KSaveLoadWebTest, TheSceneSwitchersReloadRunsTheWebLoad) {
    // The record holds nothing but the web store, so the accepted policy is the sign that this
    // entry point restored it.
    Seed({{"players", {{{"socialId", kSocialId}, {"data", {{"WebSave", R"({"privacyPolicyAccepted":true})"}}}}}}});
    KSaveLoad::LoadPlayerDataFromStaticMethod();
    ASSERT_TRUE(RunUntilReal([] { return Homescreen::userDataLoaded; }));
    EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    EXPECT_TRUE(KSaveLoad::Instance()->isUserLoadedFromDB);
}

TEST_F(KSaveLoadWebTest, ANewWebPlayerGetsAnEmptyRecordFromTheBackendAndStarts) {
    // Nothing is seeded, so the request itself makes the player: the backend counts one
    // afterwards.
    StartLoad();
    ASSERT_TRUE(RunUntilReal([] { return Homescreen::userDataLoaded; }));
    // The save text is the four characters of a JSON null, not an empty string, so a check for
    // emptiness does not recognise a new player.
    EXPECT_EQ(KSaveLoad::Instance()->playerDataFBSave, "null");
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 0);
    EXPECT_EQ(KPlayer::lives, KPlayer::maxLives) << "a new player's lives, not the empty record's";
    EXPECT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted()) << "the privacy question is still to come";
    EXPECT_EQ(backend.players().PlayerCount(), 1);

    // The accepted consent now reaches the backend and comes back on the next start.
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    KPlayerPrefs::SavePrefsOnWeb();
    // The upload is not awaited, so the test polls the backend's own store. The player or the
    // saved member may still be absent on early rounds, and the lambda then gives false instead of
    // reading an empty optional.
    ASSERT_TRUE(RunUntilReal([&] {
        standin::Identity id;
        id.socialId = kSocialId;
        auto player = backend.players().Find(id);
        auto saved = player ? backend.players().Get(*player, "WebSave") : std::nullopt;
        return saved && saved->find("privacyPolicyAccepted") != std::string::npos;
    }));
}

TEST_F(KSaveLoadWebTest, WithoutTheBackendsCopyTheConnectionProblemShowsAndTheLoadingSceneStartsOver) {
    KPopupInfo::RegisterTemplate();
    auto* popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    bool reloaded = false;
    // The scene is replaced by a callback that sets the flag, so a reload is seen without building
    // the real scene.
    app->world().RegisterScene("SceneLoadGame", [&reloaded](engine::Scene&) { reloaded = true; });
    // The web store must not be uploaded over the player's saved one.
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    backend.InjectFault("GetAllUserDataMultiKey", standin::Fault::HttpError);

    StartLoad();
    ASSERT_TRUE(RunUntilReal([&] { return popups->IsPopupOpened(Popups::PopupType::PopupInfo); }));
    // Thirty steps of 1/60 second are half a second of game time, in which a reload that did not
    // wait for the popup would have a chance to show.
    for (int i = 0; i < 30; ++i) app->Step(1.0 / 60.0);
    EXPECT_FALSE(reloaded) << "the player reads the message first";
    EXPECT_FALSE(Homescreen::userDataLoaded);

    // Closing the popup is what lets the reload go ahead, so the flag may turn true only from here
    // on.
    popups->HidePopup();
    ASSERT_TRUE(RunUntilReal([&] { return reloaded; }));
    EXPECT_FALSE(Homescreen::userDataLoaded) << "no record was installed";
    size_t saves = 0;
    // The comparison gives 0 or 1, so the sum is the number of uploads made during the whole
    // failed start.
    for (const auto& r : backend.Requests()) saves += r.endpoint == "SaveWebData";
    EXPECT_EQ(saves, 0u);
}

}  // namespace
