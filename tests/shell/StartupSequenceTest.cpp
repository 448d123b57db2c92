// The start-up sequence against scripted vendor services, as the trace of the steps it reaches.
#include "shell/startup/KLoadGameMobile.h"
#include "SourceDirs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analytics/FPSdata.h"
#include "analytics/KSingletoneFocusChange.h"
#include "backend/levels/LevelDownloader.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ABTestingController.h"
#include "foundation/Clipboard.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "foundation/GamingServicesInitializer.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGooglePlayService.h"
#include "foundation/KLocalization.h"
#include "foundation/RemoteSettingsConfig.h"
#include "foundation/VersionInfo.h"
#include "integrations/KLocalNotificationManager.h"
#include "integrations/NotificationController.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/FakeGamingServices.h"
#include "platform/FakeMobileRemoteConfig.h"
#include "platform/GamesSignIn.h"
#include "platform/LiveOpsOffers.h"
#include "platform/LocalNotifications.h"
#include "platform/PushMessaging.h"
#include "platform/SocialNetwork.h"
#include "platform/SupportService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "ranking/DummyRankingEvent.h"
#include "ranking/KReCore.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KLoadGameWeb.h"
#include "shell/startup/KSceneLoadGame.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/StartupTrace.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/AnalyticsFixture.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedPlatform.h"
#include "support/StartupStatics.h"

using platform::FakeAnswer;
using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

namespace {

// Closes through the manager, as the older popups do.
class ProbePopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    // Without a manager there is nothing to close, so the call does nothing.
    void Hide() override {
        if (auto* manager = Popups::Instance()) manager->HidePopup();
    }
};

// Stands for whatever popup a service might open while the game loads; its template is the same
// empty probe as the privacy popup's.
constexpr PopupType kServicePopup = PopupType::PopupQuests;

// Replaces the outside services with scripted fakes, loads the start-up scene and collects the
// names of the steps it reaches. A test scripts the answers first, calls Start, then runs frames
// until a step or scene turns up.
class StartupSequenceTest : public testsupport::AnalyticsTest {
protected:
    StartupSequenceTest() {
        // The start-up keeps static state that would carry over from an earlier test in the same
        // process, so it is reset here and again in the destructor.
        ResetStatics();
        // The shipped user-journey values the feature unlocker reads, beside the test's chapter data.
        const auto journey = std::filesystem::path(engine::Paths::AssetsFolder()) / "Resources/ScriptableObjects";
        std::filesystem::create_directories(journey);
        std::filesystem::copy_file(std::filesystem::path(MARBLE_ASSETS_DIR) / "Resources/ScriptableObjects/UserJourneyConfig.json",
                                   journey / "UserJourneyConfig.json", std::filesystem::copy_options::overwrite_existing);
        KPlayerPrefs::GPGSSet();
        KLocalization::SetTexts("EN", {{"scene_load_loading", "Loading"}, {"copied_to_clipboard", "Copied to clipboard"}});
        // Each test begins as a player who has not accepted the policy; those that need to get
        // past that point call AcceptPrivacy.
        KPlayerPrefs::SetPrivacyPolicyAccepted(false);
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        network = probe.get();
        network->SetOnline(false);
        platform::InstallConnectivityProbe(std::move(probe));
        signIn = Install<platform::FakeGamesSignIn>(platform::InstallGamesSignIn);
        support = Install<platform::FakeSupportService>(platform::InstallSupportService);
        social = Install<platform::FakeSocialNetwork>(platform::InstallSocialNetwork);
        offers = Install<platform::FakeLiveOpsOffers>(platform::InstallLiveOpsOffers);
        Install<platform::FakePushMessaging>(platform::InstallPushMessaging);
        gaming = Install<platform::FakeGamingServices>(platform::InstallGamingServices);
        remoteConfig = Install<platform::FakeMobileRemoteConfig>(platform::InstallMobileRemoteConfig);
        // Both popup types need a template under their type name before the controller is asked to
        // show them.
        for (PopupType type : {PopupType::PopupPrivacyPolicy, kServicePopup})
            engine::Templates::Register(std::string(Popups::PopupTypeName(type)), [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<ProbePopup>();
            });
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        // The destination scenes are empty, so arriving in one only changes the active scene's
        // name.
        for (const char* name : {"ScenePlay", "SceneMap"}) app->world().RegisterScene(name, [](engine::Scene&) {});
        KSceneLoadGame::Register();
        // No request leaves the machine: the backend does not answer.
        backend.AnswerAtOnce(true, "");
        // The listener captures this fixture, so the destructor has to remove it by the returned
        // handle before the steps vector goes away.
        trace = StartupTrace::StepReached.AddListener([this](const std::string& step) { steps.push_back(step); });
    }
    // Undoes the constructor's global registrations. Installing null takes each fake out of its
    // slot, after which the raw pointers in the fixture must not be used.
    ~StartupSequenceTest() override {
        StartupTrace::StepReached.RemoveListener(trace);
        for (PopupType type : {PopupType::PopupPrivacyPolicy, kServicePopup})
            engine::Templates::Unregister(std::string(Popups::PopupTypeName(type)));
        KLocalization::ResetForTests();
        platform::InstallConnectivityProbe(nullptr);
        platform::InstallGamesSignIn(nullptr);
        platform::InstallSupportService(nullptr);
        platform::InstallSocialNetwork(nullptr);
        platform::InstallLiveOpsOffers(nullptr);
        platform::InstallPushMessaging(nullptr);
        platform::InstallGamingServices(nullptr);
        platform::InstallMobileRemoteConfig(nullptr);
        ResetStatics();
        // The managers the sequence placed write the store as they go: before the test's store.
        app->Shutdown();
    }

    static void ResetStatics() { testsupport::ResetStartUpStatics(); }

    // Hands ownership of the fake to the platform slot and returns a plain pointer for scripting
    // it. That pointer is good only while the fake stays installed.
    template <class Fake, class Installer>
    Fake* Install(Installer install) {
        auto fake = std::make_unique<Fake>();
        Fake* raw = fake.get();
        install(std::move(fake));
        return raw;
    }

    // Only asks for the scene; the steps arrive as the test runs frames afterwards.
    void Start() { engine::SceneManager::LoadScene(KSceneLoadGame::kSceneName); }
    // Compares the whole text, so a step that carries a poll count must be given with its count,
    // or looked up through StepStarting.
    bool Reached(const std::string& step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }
    bool RunTo(const std::string& step, int maxFrames = 900) {
        return RunUntil([&] { return Reached(step); }, maxFrames);
    }
    // The step that starts with `prefix`, or empty text.
    std::string StepStarting(const std::string& prefix) const {
        // Searching backwards from position 0 can match only at the very start. The first match
        // wins, so a test that starts the sequence more than once clears the steps in between.
        for (const auto& step : steps)
            if (step.rfind(prefix, 0) == 0) return step;
        return "";
    }
    // Gathers warnings and errors for a failed assertion's message, to show why the sequence
    // stopped.
    std::string DumpLog() const {
        std::string out;
        for (const auto& e : log.Entries())
            if (e.level >= engine::LogLevel::Warning) out += e.message + "\n";
        return out;
    }
    // Null when there is no manager or when it is another loader, such as the web one.
    KLoadGameMobile* Loader() { return dynamic_cast<KLoadGameMobile*>(KSceneLoadGame::Manager()); }
    // Past the record load, the moment a service may open a popup.
    void AcceptPrivacy() { KPlayerPrefs::SetPrivacyPolicyAccepted(true); }

public:
    // These members are public because the hold and release lambdas in the case table reach them
    // through a StartupSequenceTest reference, which protected access would not allow from a
    // derived test class.
    testsupport::RecordingBackendTransport backend;
    platform::FakeConnectivityProbe* network = nullptr;
    platform::FakeGamesSignIn* signIn = nullptr;
    platform::FakeSupportService* support = nullptr;
    platform::FakeSocialNetwork* social = nullptr;
    platform::FakeLiveOpsOffers* offers = nullptr;
    platform::FakeGamingServices* gaming = nullptr;
    platform::FakeMobileRemoteConfig* remoteConfig = nullptr;
    Popups* popups = nullptr;
    std::vector<std::string> steps;

protected:
    // Handle of the step listener, needed to remove it.
    uint64_t trace = 0;
};

TEST_F(StartupSequenceTest, AReturningPlayerGoesThroughEveryStepInOrderToTheTitle) {
    AcceptPrivacy();
    Start();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "ScenePlay"; }, 900))
        << testing::PrintToString(steps) << DumpLog();
    // The whole trace is compared, so adding, renaming or reordering a step in the loader means
    // changing this list too. The counts are 0 because no service keeps the sequence waiting here.
    const std::vector<std::string> expected = {
        "StartInit", "IContinueAfterATT", "FirstPartOfLoading", "LoadPlayerDataMobile after 0 polls",
        "SecondPartOfLoading", "step 2", "step 3", "step 4", "step 5", "step 6", "step 7", "step 8",
        "A/B flags after 0 polls", "step 9", "step 10", "first run", "ScenePlay"};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(UniversalDeepLinkListener::LoadingGameFinished);
    EXPECT_FALSE(KPlayerPrefs::GetFirstDeviceId().empty());
    EXPECT_EQ(CallsOf("EvFirstSceneEnter").size(), 1u);
    EXPECT_TRUE(KPlayerPrefs::GetIntroPlayed());
    // The run's one level downloader, focus counter and frame-rate report come with the first
    // scene and outlive it; the report has started once the configuration was fetched.
    EXPECT_NE(LevelDownloader::Instance(), nullptr);
    EXPECT_NE(KSingletoneFocusChange::Instance(), nullptr);
    ASSERT_NE(FPSdata::instance.get(), nullptr);
    EXPECT_EQ(FPSdata::instance->activeScene, "ScenePlay");
}

TEST_F(StartupSequenceTest, TheSignInHoldsTheRecordLoadForAtMost51Polls) {
    // A refused sign-in releases the load as quickly as a successful one. Only a missing answer
    // runs the wait to its limit, and the load then goes on without it.
    struct Case {
        FakeAnswer answer;
        const char* step;
    } cases[] = {{FakeAnswer::AtOnce, "LoadPlayerDataMobile after 0 polls"},
                 {FakeAnswer::Fails, "LoadPlayerDataMobile after 0 polls"},
                 {FakeAnswer::Never, "LoadPlayerDataMobile after 51 polls"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ResetStatics();
        // Without this, StepStarting would return the previous case's record load.
        steps.clear();
        signIn->reply.answer = c.answer;
        KPlayerPrefs::GPGSSet();
        AcceptPrivacy();
        Start();
        // An expectation and not an assertion, so that a case that fails does not keep the later
        // ones from running.
        EXPECT_TRUE(RunTo("SecondPartOfLoading", 900));
        EXPECT_EQ(StepStarting("LoadPlayerDataMobile"), c.step);
    }
}

TEST_F(StartupSequenceTest, TheABWaitEndsAfterAtMost51PollsWhenThePhonesFlagsNeverCome) {
    testsupport::ScopedPlatform phone(PlatformInfo::Platform::Android);
    // The flags are requested but no reply is delivered, so the wait can end only by its own
    // limit.
    remoteConfig->holdReplies = true;
    AcceptPrivacy();
    Start();
    // More frames than the default 900, because the full wait comes on top of the normal sequence.
    ASSERT_TRUE(RunTo("ScenePlay", 1200));
    // Looking the step up by prefix makes a failure print the count that was reached, not just
    // that the text was absent.
    EXPECT_EQ(StepStarting("A/B flags"), "A/B flags after 51 polls");
}

TEST_F(StartupSequenceTest, ANewPlayerAcceptsThePrivacyPolicyAfterTheRecordLoadBeforeAnythingGoesOn) {
    Start();
    ASSERT_TRUE(RunTo("PopupPrivacyPolicy"));
    const auto popup = std::find(steps.begin(), steps.end(), "PopupPrivacyPolicy");
    // If the record load were missing, find would give the end of the list and the difference
    // would be negative, so the check covers presence as well as order.
    EXPECT_GT(popup - std::find(steps.begin(), steps.end(), "LoadPlayerDataMobile after 0 polls"), 0);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupPrivacyPolicy));
    // Gives the sequence ample time to slip past the open popup before the check that it has not.
    Frames(300);
    EXPECT_FALSE(Reached("SecondPartOfLoading"));
    // The probe popup has no accept button, so the test stores the acceptance itself and then
    // closes the popup.
    AcceptPrivacy();
    popups->HidePopup();
    EXPECT_TRUE(RunTo("ScenePlay"));
}

TEST_F(StartupSequenceTest, NoPrivacyPopupForAReturningPlayerNorUnderTheTitleConsentVariant) {
    struct Case {
        const char* name;
        bool accepted;
        bool uxUiAll;
    } cases[] = {{"returning player", true, false}, {"new player under UxUiAll", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        steps.clear();
        KPlayerPrefs::SetPrivacyPolicyAccepted(c.accepted);
        // The flag is set both in the fake server's reply and in the values already held, so the
        // sequence sees the same variant before and after a fetch.
        remoteConfig->serverValues = {{"UxUiAll", c.uxUiAll ? "true" : "false"}};
        ABTestingController::RemoteVars()["UxUiAll"] = c.uxUiAll ? "true" : "false";
        Start();
        // This step comes after the point where the popup would open, so reaching it makes the
        // absence checked next meaningful.
        EXPECT_TRUE(RunTo("SecondPartOfLoading"));
        EXPECT_FALSE(Reached("PopupPrivacyPolicy"));
    }
}

TEST_F(StartupSequenceTest, ALateServiceHoldsItsOwnJoinOfThePhaseTable) {
    // Each row makes one service withhold its answer, names the step that must wait for it, and
    // later delivers the answer. A service that joins the sequence elsewhere gets a row of its
    // own.
    struct Case {
        const char* name;
        std::function<void(StartupSequenceTest&)> hold;
        std::function<void(StartupSequenceTest&)> release;
        const char* heldStep;  // the first step that does not run until the service ends
    } cases[] = {
        {"gaming services", [](auto& t) { t.gaming->holdReply = true; }, [](auto& t) { t.gaming->Answer(); },
         "step 6"},
        {"support login", [](auto& t) { t.support->reply.answer = FakeAnswer::Never; },
         [](auto& t) { t.support->reply.Answer(true); }, "step 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        steps.clear();
        // Puts both services back to answering, so that the one held in the previous row does not
        // hold this one as well.
        gaming->holdReply = false;
        support->reply.answer = FakeAnswer::AtOnce;
        c.hold(*this);
        AcceptPrivacy();
        Start();
        // The condition is never true, so this runs the full 400 frames; the result is of no
        // interest.
        RunUntil([] { return false; }, 400);
        EXPECT_FALSE(Reached(c.heldStep));
        EXPECT_FALSE(Reached("ScenePlay"));
        c.release(*this);
        EXPECT_TRUE(RunTo("ScenePlay"));
        // A held step that never ran would be the end iterator, which is not less than anything in
        // the list, so this also proves that the step ran.
        const auto held = std::find(steps.begin(), steps.end(), c.heldStep);
        EXPECT_LT(held, std::find(steps.begin(), steps.end(), "ScenePlay"));
    }
}

TEST_F(StartupSequenceTest, AFakeFriendsTaskThatThrowsStillLetsTheSequenceEnd) {
    // Replaces the loader's task factory with one whose task throws, to show that the exception is
    // contained and the later steps still run.
    KLoadGameMobile::makeFakeFriends = [] {
        return engine::Task<void>::Run([] { throw std::runtime_error("no friends today"); });
    };
    AcceptPrivacy();
    Start();
    ASSERT_TRUE(RunTo("ScenePlay"));
    EXPECT_TRUE(std::find(steps.begin(), steps.end(), "step 9") < std::find(steps.begin(), steps.end(), "step 10"));
    // The failure must be reported exactly once and as non-fatal, not swallowed.
    EXPECT_EQ(log.CountContaining("Crash report: non-fatal exception std::runtime_error: no friends today",
                                  engine::LogLevel::Error),
              1);
}

TEST_F(StartupSequenceTest, ABrandNewPlayerArrivesWithEveryPopupClosedAndTheFirstSceneLoggedOnce) {
    AcceptPrivacy();
    Start();
    ASSERT_TRUE(RunTo("SecondPartOfLoading"));
    // The popup is opened midway and left open. With no passed levels the sequence does not wait
    // for it, and it is closed by the time the play scene is active.
    popups->ShowPopupNow(kServicePopup);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "ScenePlay"; }, 900));
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_TRUE(KPlayerPrefs::GetIntroPlayed());
    EXPECT_EQ(CallsOf("EvFirstSceneEnter").size(), 1u);
    EXPECT_FALSE(KPlayerPrefs::GetFirstSceneEntered()) << "the flag is spent on the first run";
}

TEST_F(StartupSequenceTest, APlayerWithPassedLevelsWaitsUntilAServicesPopupIsClosed) {
    AcceptPrivacy();
    Start();
    ASSERT_TRUE(RunTo("SecondPartOfLoading"));
    // The levels are added once the record load is behind, so they go into the record the rest of
    // the sequence reads.
    CompleteLevels(3);
    popups->ShowPopupNow(kServicePopup);
    // Step 10 is the last one before the first run, which is where the open popup holds a player
    // with passed levels.
    ASSERT_TRUE(RunTo("step 10"));
    Frames(120);
    EXPECT_FALSE(Reached("first run"));
    EXPECT_FALSE(Reached("ScenePlay"));
    popups->HidePopup();
    EXPECT_TRUE(RunTo("ScenePlay"));
    // The first-scene event belongs to new players; with three passed levels it is not sent at
    // all.
    EXPECT_TRUE(CallsOf("EvFirstSceneEnter").empty());
}

// Records the re-sync's two updates.
class RecordingEvent : public DummyRankingEvent {
public:
    // Stores each call as text in call order, with the flag as 1 or 0: UpdateState(true, -1, -1)
    // becomes "1,-1,-1".
    void UpdateState(bool somethingChanged, int32_t progress, int32_t score) override {
        updates.push_back(std::to_string(somethingChanged) + "," + std::to_string(progress) + "," +
                          std::to_string(score));
    }
    std::vector<std::string> updates;
};

TEST_F(StartupSequenceTest, TheRankingEventIsReSyncedWhenItsWindowIsNear) {
    using State = KReCore::KReState;
    // Taken once so that all rows are measured from the same moment; the offsets are whole days,
    // so the time the test takes does not matter.
    const engine::DateTime now = engine::DateTime::UtcNow();
    // An unavailable event that ended 2 days ago is still re-synced, one that ended 8 days ago is
    // not. A running event is re-synced even with its end 20 days back. A start still a day ahead
    // blocks the re-sync only when checkStart is set, as the phone rows have it.
    struct Case {
        const char* name;
        State state;
        double startDays, endDays;  // relative to now
        bool online, checkStart, resynced;
    } cases[] = {
        {"unavailable, ended 8 days ago", State::Unavailable, -20, -8, true, true, false},
        {"unavailable, started, ended 2 days ago", State::Unavailable, -10, -2, true, true, true},
        {"the same offline", State::Unavailable, -10, -2, false, true, false},
        {"running", State::Rankings, -30, -20, true, true, true},
        {"not started yet, phone", State::Unavailable, 1, 3, true, true, false},
        {"not started yet, web", State::Unavailable, 1, 3, true, false, true},
        {"web, ended 8 days ago", State::Unavailable, -20, -8, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = std::make_shared<RecordingEvent>();
        event->State = c.state;
        event->DateStart = now.AddDays(c.startDays);
        event->DateEnd = now.AddDays(c.endDays);
        KPlayer::RankingEvent = event;
        network->SetOnline(c.online);
        // The routine is static and works on KPlayer::RankingEvent, so it is started alone,
        // without a loader or a loading scene.
        engine::Routines::Start(KLoadGameMobile::ReSyncRankingEvent(c.checkStart));
        Frames(2);
        // A re-sync makes two updates, first with the changed flag set and then with it clear,
        // both with -1 for progress and score. Otherwise there must be none.
        const std::vector<std::string> expected =
            c.resynced ? std::vector<std::string>{"1,-1,-1", "0,-1,-1"} : std::vector<std::string>{};
        EXPECT_EQ(event->updates, expected);
    }
}

TEST_F(StartupSequenceTest, TheReSyncWaitsWhileAStateSyncRuns) {
    auto event = std::make_shared<RecordingEvent>();
    event->State = KReCore::KReState::Qualification;
    // Marks a sync as already under way; the routine has to wait for it instead of updating
    // alongside it.
    event->IsReSyncInProgress = true;
    KPlayer::RankingEvent = event;
    network->SetOnline(true);
    engine::Routines::Start(KLoadGameMobile::ReSyncRankingEvent(true));
    Frames(10);
    EXPECT_TRUE(event->updates.empty());
    event->IsReSyncInProgress = false;
    // Clearing the flag is enough: the waiting routine picks up by itself and makes both updates
    // without being started again.
    Frames(2);
    EXPECT_EQ(event->updates.size(), 2u);
}

TEST_F(StartupSequenceTest, TheWebLoaderWaitsForTheSocialLoginAndEndsOnTheMap) {
    testsupport::ScopedPlatform web(PlatformInfo::Platform::Web);
    AcceptPrivacy();
    // The web start needs the backend's copy of the web store; every call answers with it.
    backend.AnswerAtOnce(false, R"({"Request": true, "WebSave": "{\"privacyPolicyAccepted\":true}"})");
    // The social service answers at once, but no user id is set yet, so the loader has nobody
    // signed in and keeps waiting.
    social->reply.answer = FakeAnswer::AtOnce;
    Start();
    Frames(60);
    EXPECT_NE(dynamic_cast<KLoadGameWeb*>(KSceneLoadGame::Manager()), nullptr);
    EXPECT_FALSE(Reached("SceneMap")) << "nobody is signed in yet";
    // The player signs in to the SDK that started without a session.
    social->userId = "fb-42";
    // The id is set before the login call, so the login completes with it and the trace shows
    // "social login fb-42".
    KSingletoneFacebook::Instance().CallFBLogIn();
    // The map part's bundle downloads answer on the network's threads: wall time, not frames.
    ASSERT_TRUE(RunUntilReal([] { return engine::SceneManager::ActiveSceneName() == "SceneMap"; },
                             std::chrono::seconds(30)))
        << testing::PrintToString(steps) << DumpLog();
    EXPECT_TRUE(Reached("social login fb-42"));
    EXPECT_TRUE(UniversalDeepLinkListener::LoadingGameFinished);
}

TEST_F(StartupSequenceTest, TheDesktopUsesTheMobileLoader) {
    // Start is not called here: asking for the manager is enough to get a loader, and asking again
    // gives the same one.
    EXPECT_NE(Loader(), nullptr);
    EXPECT_EQ(Loader(), dynamic_cast<KLoadGameMobile*>(KSceneLoadGame::Manager())) << "made once";
    EXPECT_NE(engine::GameObject::Find("SnowPlowLogger"), nullptr);
}

TEST_F(StartupSequenceTest, TheLoadingScreenNamesTheVersionAndAStoredUserId) {
    AcceptPrivacy();
    Start();
    Frames(2);
    KSceneLoadGame* scene = app->world().FindObjectOfType<KSceneLoadGame>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->appVersion->text(), "App version: " + VersionInfo::Current().ToString());
    EXPECT_FALSE(scene->playerUid->gameObject().activeInHierarchy()) << "no id stored";
    // With no stored id there is nothing to copy, so the label must not claim that something was
    // copied.
    scene->CopyToClipboard();
    EXPECT_NE(scene->playerUid->text(), "COPIED TO CLIPBOARD");

    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "uid-7", true);
    // The screen filled in its texts before the id was stored, so they have to be refreshed by
    // hand.
    scene->SetMetadata();
    // SDL's clipboard works only while its video subsystem is up. The dummy driver provides that
    // without a display, and the hint must be set before the subsystem starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(scene->playerUid->text(), "User ID: uid-7");
    scene->CopyToClipboard();
    EXPECT_EQ(Clipboard::Text(), "uid-7");
    // The stored text is "Copied to clipboard"; the label shows it in capitals.
    EXPECT_EQ(scene->playerUid->text(), "COPIED TO CLIPBOARD");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

namespace {

// The operating system's notifications recorded for one test, with a fresh controller.
struct RecordedNotifications {
    RecordedNotifications() {
        auto fake = std::make_unique<platform::FakeLocalNotificationService>();
        os = fake.get();
        platform::InstallLocalNotifications(std::move(fake));
        LocalNotification::KLocalNotificationManager::ResetForTests();
        NotificationController::Instance().ResetForTests();
    }
    // Both resets run while the fake is still installed, and the service is taken out last, so
    // neither of them reaches an empty slot.
    ~RecordedNotifications() {
        NotificationController::Instance().ResetForTests();
        LocalNotification::KLocalNotificationManager::ResetForTests();
        platform::InstallLocalNotifications(nullptr);
    }
    platform::FakeLocalNotificationService* os = nullptr;
};

TEST_F(StartupSequenceTest, TheStartUpBuildsTheNotificationListAndFocusChangesReachIt) {
    // Created before Start so that the sequence finds the fake service, and destroyed when the
    // test body ends, before the fixture shuts the app down.
    RecordedNotifications recorded;
    AcceptPrivacy();
    Start();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "ScenePlay"; }, 900)) << DumpLog();
    // The exact size of the list the start-up builds; adding or removing a notification kind
    // changes this number.
    EXPECT_EQ(NotificationController::Instance().allNotifications.size(), 37u);
    ASSERT_TRUE(NotificationController::Instance().levelsFailed);

    app->SetFocused(false);
    // At least the two daily fixed-time kinds (three days each) and the welcome-back ones.
    EXPECT_GE(recorded.os->scheduled.size(), 9u);
    // Coming back into focus must withdraw everything that was scheduled when focus was lost.
    app->SetFocused(true);
    EXPECT_TRUE(recorded.os->scheduled.empty());
}

}  // namespace
