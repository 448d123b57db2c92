// The title scene driven headless: what the play button records and where it leads, the
// on-screen consent of the UxUiAll variant, the social button, the first visit of a process,
// the update prompt and a pending account deletion.
#include "shell/startup/KScenePlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/AccountDeletionManager.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/ABTestingController.h"
#include "foundation/KAudioMusic.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "foundation/UrlOpener.h"
#include "foundation/VersionInfo.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KSceneMap.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/KSceneController.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

class TitleSceneTest : public testsupport::AnalyticsTest {
protected:
    TitleSceneTest() : recorder(engine::Audio::InstallRecorder()) {
        recorder.AddClip("FX/Music/MapIntro1", 2);
        KAudioMusic::playingMusic.clear();
        KScenePlay::ResetForTests();
        KSceneLoading::ResetForTests();
        KSingletoneFacebook::Instance().ResetForTests();
        ABTestingController::ResetForTests();
        auto fake = std::make_unique<platform::FakeSocialNetwork>();
        // The network takes ownership of the fake in the next line. This plain pointer is for
        // steering it from a test and is valid until the destructor installs nullptr.
        social = fake.get();
        platform::InstallSocialNetwork(std::move(fake));
        // The opener captures the fixture, so the destructor has to replace it; otherwise a later
        // call would reach a fixture that is gone. Returning true reports the link as opened.
        UrlOpener::SetSystemOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Static, and changed by the test of the update prompt, so the destructor writes this
        // value back.
        savedNewForceUpdate = KGameSettings::newForceUpdateVersion;
        KLocalization::SetTexts("EN", {{"play", "Play"},
                                       {"settings", "Settings"},
                                       {"like", "Like us"},
                                       {"save_progress", "Save progress"},
                                       {"title_consent", "By tapping Play you accept our terms."},
                                       {"terms_and_conditions", "Terms"},
                                       {"privacy_policy", "Privacy"}});
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        auto* object = engine::GameObject::Create("PopupController");
        // The tests move between the title and SceneGame. Without this the controller would go
        // with its scene and leave the popups pointer dangling.
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<Popups>();
        KScenePlay::Register();
        // An empty scene is enough to see where the play button leads, without building a level.
        app->world().RegisterScene("SceneGame", [](engine::Scene&) {});
    }
    ~TitleSceneTest() override {
        KGameSettings::newForceUpdateVersion = savedNewForceUpdate;
        KLocalization::SetTexts("EN", {});
        UrlOpener::SetSystemOpener({});
        platform::InstallSocialNetwork(nullptr);
        KSingletoneFacebook::Instance().ResetForTests();
        ABTestingController::ResetForTests();
        KSceneLoading::ResetForTests();
        KScenePlay::ResetForTests();
        // Starting level 1 sets this static to 1, which must not reach the next test.
        KSceneMap::lastPlayedLevel = -1;
        app.reset();
        engine::Audio::Close();
        KAudioMusic::playingMusic.clear();
    }

    // Switches the variant through the remote variables, under the name of the experiment. The
    // tests here call it before entering the title.
    void UxUiAll(bool on) {
        ABTestingController::RemoteVars()[std::string(ABTestingVariableName(ABTestingVariable::UxUiAll))] =
            on ? "true" : "false";
    }
    // Enters the title and lets its first frame run.
    KScenePlay* EnterTitle() {
        KSceneLoading::LoadScene(KScenePlay::kSceneName);
        Frames(2);
        auto* title = app->world().FindObjectOfType<KScenePlay>();
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. The
        // caller may therefore get null and has to check before using the result.
        EXPECT_NE(title, nullptr);
        return title;
    }
    // Finds active objects only, so a hidden one gives null, which is what Shown relies on.
    engine::GameObject* Find(const std::string& name) const { return app->world().FindActive(name); }
    bool Shown(const std::string& name) const { return Find(name) != nullptr; }
    // A name, or a name and the index of the child to press ("TacButton/0").
    void Press(const std::string& name) {
        // "TacButton/0" is cut into the name "TacButton" and the child index 0. Without a slash,
        // find gives npos, substr takes the whole name and the object itself is pressed.
        const size_t slash = name.find('/');
        engine::GameObject* object = Find(name.substr(0, slash));
        if (object && slash != std::string::npos)
            object = object->GetChild(std::stoi(name.substr(slash + 1)));
        // A failed ASSERT leaves Press but not the calling test, which goes on with its next step.
        ASSERT_NE(object, nullptr) << name << " is not shown";
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // The three consent reports, as many times as they came.
    struct Consents {
        size_t hub, funnel, pipeline;
    };
    // The counts add up over the whole test, so a caller that wants the effect of a press compares
    // two readings. The funnel has no record type of its own for the consent, so its records are
    // searched for the step's name, each match adding one.
    Consents ConsentsLogged() const {
        size_t funnel = 0;
        for (const auto& record : SentRecords("funnel"))
            funnel += record.data.dump().find("AcceptTC") != std::string::npos;
        return {CallsOf("EvAcceptTC").size(), funnel, SentRecords("accept_tc").size()};
    }
    // Reads the key and not the shown text, so the result does not depend on the language. It is
    // empty when the button is hidden or its first child has no localized element.
    std::string SocialLabelKey() const {
        engine::GameObject* fb = Find("FbButton");
        if (!fb) return "";
        auto* element = fb->GetChild(0)->GetComponent<KLocalizationElement>();
        return element ? element->localizedKey : "";
    }

    engine::AudioRecorder& recorder;
    platform::FakeSocialNetwork* social = nullptr;
    Popups* popups = nullptr;
    std::vector<std::string> opened;
    int32_t savedNewForceUpdate = 0;
};

TEST_F(TitleSceneTest, OutsideTheVariantEveryPlayRecordsTheConsentAgain) {
    struct Case {
        int32_t passed;
        const char* scene;  // where the press leads
    };
    // The home screen is not registered yet: the engine refuses it and the title stays.
    const Case cases[] = {{0, "SceneGame"}, {3, KScenePlay::kSceneName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        calls.clear();
        // With no level passed, play goes straight into level 1; with three passed, it asks for
        // the home screen.
        CompleteLevels(c.passed);
        EnterTitle();
        EXPECT_FALSE(Shown("PolicyText"));
        EXPECT_FALSE(Shown("TacButton"));
        const Consents before = ConsentsLogged();
        // The press that starts level 1 leaves the title, so there is a button for just one. With
        // levels passed the title stays, and a second press can show that the consent is reported
        // again.
        const int presses = c.passed > 0 ? 2 : 1;
        for (int i = 0; i < presses; ++i) {
            // Taken back before each press, so that the check after it proves this press has set
            // it.
            KPlayerPrefs::SetPrivacyPolicyAccepted(false);
            Press("PlayButton");
            EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted());
        }
        const Consents after = ConsentsLogged();
        // Every press adds exactly one report on each of the three channels.
        EXPECT_EQ(after.hub - before.hub, static_cast<size_t>(presses));
        EXPECT_EQ(after.funnel - before.funnel, static_cast<size_t>(presses));
        EXPECT_EQ(after.pipeline - before.pipeline, static_cast<size_t>(presses));
        Frames(1);
        EXPECT_EQ(KSceneLoading::GetActiveScene(), c.scene);
        if (c.passed == 0) {
            EXPECT_EQ(KMetaData::CurrentLevel(), 1);
            EXPECT_EQ(KSceneMap::lastPlayedLevel, 1);
        } else {
            // The active scene does not tell a refused load from a press that did nothing, so the
            // requested name is checked as well.
            EXPECT_EQ(KSceneLoading::sceneToLoad, "HomescreenScene");
        }
    }
}

TEST_F(TitleSceneTest, UnderTheVariantTheConsentIsAskedOnScreen) {
    UxUiAll(true);
    KPlayerPrefs::SetPrivacyPolicyAccepted(false);
    // Set before StartInit, so that the SDK is ready when the title comes up. A missing social
    // button can then be put down to the missing consent.
    social->reply.answer = platform::FakeAnswer::AtOnce;
    KSingletoneFacebook::Instance().StartInit();
    KScenePlay* title = EnterTitle();
    ASSERT_NE(title, nullptr);
    for (const char* name : {"PolicyText", "TacButton", "PpButton"}) EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("FbButtonRoot")) << "no social button before consent";
    auto* mid = title->midButtons.get();
    EXPECT_EQ(mid->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(mid->anchoredPosition().y, 302.9f);
    EXPECT_FLOAT_EQ(mid->sizeDelta().x, 319.4f);
    EXPECT_FLOAT_EQ(mid->sizeDelta().y, 405.1f);

    // The link is pressed before play on purpose: the consent report carries whether the terms
    // were opened, and true is expected further down.
    Press("TacButton/0");
    EXPECT_EQ(opened, std::vector<std::string>{std::string(KGameSettings::termsAndConditionsLink)});
    Press("PlayButton");
    // ASSERT, because the report is indexed below and an empty list would be read past its end.
    ASSERT_EQ(CallsOf("EvAcceptTC").size(), 1u);
    const auto accept = SentRecords("accept_tc");
    ASSERT_EQ(accept.size(), 1u);
    EXPECT_NE(accept[0].data.dump().find("true"), std::string::npos) << "the link was opened first";
    EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    Frames(1);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "SceneGame") << "no level passed: level 1";
}

TEST_F(TitleSceneTest, UnderTheVariantAfterConsentTheMiddleButtonsMoveUp) {
    UxUiAll(true);
    KSingletoneFacebook::Instance().StartInit();
    struct Case {
        PlatformInfo::Platform platform;
        float y;
    };
    // Without the consent texts the group sits lower than the 302.9 it has while they are shown,
    // and its height depends on the platform: 162.05 on the desktop, 230 on iOS, where the Apple
    // button appears as well.
    const Case cases[] = {{PlatformInfo::Platform::Desktop, 162.05f}, {PlatformInfo::Platform::IOS, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Lives for one pass of the loop, so the title is both entered and left under the same
        // platform.
        testsupport::ScopedPlatform as(c.platform);
        KScenePlay* title = EnterTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->midButtons->anchoredPosition().y, c.y);
        for (const char* name : {"PolicyText", "TacButton", "PpButton"}) EXPECT_FALSE(Shown(name)) << name;
        EXPECT_TRUE(Shown("FbButtonRoot"));
        EXPECT_EQ(Shown("AppleButton"), c.platform == PlatformInfo::Platform::IOS);
        // Leaves the title so that the next pass builds it afresh under the other platform.
        KSceneLoading::LoadScene("SceneGame");
        Frames(1);
    }
}

TEST_F(TitleSceneTest, TheSocialButtonWaitsForItsSdkAndFollowsALoginWithinTwoSeconds) {
    social->reply.answer = platform::FakeAnswer::Never;
    KSingletoneFacebook::Instance().StartInit();
    EnterTitle();
    // More than three seconds, so at least one two-second refresh has passed and has left the
    // button hidden.
    Frames(200);
    EXPECT_FALSE(Shown("FbButtonRoot")) << "hidden while the SDK starts";

    social->reply.Answer(true);
    // The refresh comes every two seconds, 120 frames; one more makes sure that it has run.
    Frames(121);
    ASSERT_TRUE(Shown("FbButtonRoot"));
    EXPECT_EQ(SocialLabelKey(), "save_progress");
    EXPECT_EQ(Find("FbButton")->GetComponentInChildren<engine::Text>()->text(),
              KLocalization::Get("save_progress"));

    // A login that fails puts the button back at the next refresh.
    social->loginReply.answer = platform::FakeAnswer::Fails;
    Press("FbButton");
    // The label changes with the press, before the login has been answered, and the next refresh
    // sets it to the real state.
    EXPECT_EQ(SocialLabelKey(), "like");
    Frames(121);
    EXPECT_EQ(SocialLabelKey(), "save_progress");

    // Logged in elsewhere.
    social->loggedIn = true;
    // The fake's flag was changed without any call to the game, so the new label can come only
    // from the regular refresh.
    Frames(121);
    EXPECT_EQ(SocialLabelKey(), "like");
    // Once the player is logged in, the same button opens the social page instead of starting a
    // login.
    Press("FbButton");
    EXPECT_EQ(opened, std::vector<std::string>{std::string(KGameSettings::SocialFacebookURL)});
}

TEST_F(TitleSceneTest, ALoginFromTheSocialButtonMakesThePlayerTheSocialUser) {
    // A login needs the network.
    platform::InstallConnectivityProbe(std::make_unique<platform::FakeConnectivityProbe>());
    KSingletoneFacebook::Instance().StartInit();
    EnterTitle();
    social->userId = "fb-9";
    social->loginReply.answer = platform::FakeAnswer::Late;
    social->loginReply.lateSeconds = 1.0f;
    Press("FbButton");
    EXPECT_EQ(SocialLabelKey(), "like") << "shown as signed in at once";
    // 2.5 seconds cover the answer after 60 frames and the refresh at 120, so the label checked
    // below has outlived a refresh and is no longer just the early guess.
    Frames(150);
    EXPECT_TRUE(KSingletoneFacebook::Instance().IsFbLoggedIn());
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "fb-9");
    EXPECT_EQ(SocialLabelKey(), "like");
    // The destructor of this fixture does not take the probe back, so the test does it.
    platform::InstallConnectivityProbe(nullptr);
}

TEST_F(TitleSceneTest, APlayerSignedInWhileTheSdkStartedGetsTheLikeButtonOnceItIsReady) {
    social->reply.answer = platform::FakeAnswer::Never;
    // The player counts as logged in before the SDK has answered, so no login takes place while
    // the title is up. The label has to be right from the first time the button is shown.
    social->loggedIn = true;
    KSingletoneFacebook::Instance().StartInit();
    EnterTitle();
    EXPECT_FALSE(Shown("FbButtonRoot"));
    social->reply.Answer(true);
    Frames(121);
    ASSERT_TRUE(Shown("FbButtonRoot")) << "the button hidden for the SDK is set up once it is ready";
    EXPECT_EQ(SocialLabelKey(), "like");
}

TEST_F(TitleSceneTest, OnlyTheFirstVisitOfAProcessPlaysTheStartMusicAndReportsTheStart) {
    KSingletoneFacebook::Instance().StartInit();
    // The resets in the fixture make this count as the first visit of a process, even though other
    // tests have entered the title before.
    EnterTitle();
    EXPECT_EQ(CallsOf("EvStartApp").size(), 1u);
    EXPECT_EQ(CallsOf("AppOpen").size(), 1u);
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"FX/Music/MapIntro1"});
    EXPECT_TRUE(KScenePlay::firstGameEnter);
    ASSERT_EQ(app->world().FindObjectsOfType<KSceneController>().size(), 1u);

    KSceneLoading::LoadScene("SceneGame");
    Frames(1);
    KAudioMusic::playingMusic.clear();  // a level plays its own music
    // Emptied so that an empty list after the second visit means that nothing new was played. The
    // analytics calls are not cleared, so a total of still 1 means that no second start was
    // reported.
    recorder.Clear();
    EnterTitle();
    EXPECT_EQ(CallsOf("EvStartApp").size(), 1u);
    EXPECT_TRUE(recorder.Played().empty());
    EXPECT_EQ(app->world().FindObjectsOfType<KSceneController>().size(), 1u) << "one, kept across scenes";
}

TEST_F(TitleSceneTest, TheSettingsButtonOpensTheSettingsOnTheNewCanvas) {
    EnterTitle();
    Press("SettingsButton");
    Frames(1);
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::SettingsPopup));
    EXPECT_TRUE(popups->popupStack.Top()->isNewType);
}

TEST_F(TitleSceneTest, TheUpdatePromptOpensOnlyBelowTheRemoteMinimum) {
    // The version is compared as one whole number, and the scene stores the same number in
    // currentForceUpdateVersion.
    const int32_t running = VersionInfo::Current().ToInt();
    ASSERT_GT(running, KGameSettings::newForceUpdateVersion)
        << "a start without remote settings shows no prompt";
    struct Case {
        int32_t minimum;
        bool prompt;
    };
    // The comparison is strict: a minimum equal to the running version shows no prompt, one that
    // is 10 higher does. The case with the prompt stands last, because the controller is kept
    // across scenes and nothing in the loop closes the prompt.
    const Case cases[] = {{savedNewForceUpdate, false}, {running, false}, {running + 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        KGameSettings::newForceUpdateVersion = c.minimum;
        EnterTitle();
        EXPECT_EQ(KGameSettings::currentForceUpdateVersion, running);
        EXPECT_EQ(popups->IsPopupOpened(PopupType::PopupUpdateGame), c.prompt);
        KSceneLoading::LoadScene("SceneGame");
        Frames(1);
    }
}

TEST_F(TitleSceneTest, ADueDeletionRunsBehindTheLoadingPopupAndAPendingOneIsShown) {
    struct Case {
        const char* what;
        double daysAgo;
        bool wiped;
        PopupAccountDeletion::DataDeletionState state;
    };
    // A request made 11 days ago is past its waiting time and is carried out on entering the
    // title; one made 2 days ago is still waiting and is just shown.
    const Case cases[] = {
        {"due", 11, true, PopupAccountDeletion::DataDeletionState::Deleted},
        {"pending", 2, false, PopupAccountDeletion::DataDeletionState::WaitingForDelete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KPlayerPrefs::SetDataDeletionRequested(true);
        KPlayerPrefs::SetTimeWhenDataDeletionRequested(
            (clock().Now() - engine::TimeSpan::FromDays(c.daysAgo)).Ticks());
        // The manager is a single instance that outlives a pass of the loop. Its data is dropped
        // so that it does not answer with the state of an earlier request.
        AccountDeletionManager::Instance()->data.reset();
        // EnterTitle is not used here because it runs two frames, and the loading popup has to be
        // seen after the first.
        KSceneLoading::LoadScene(KScenePlay::kSceneName);
        Frames(1);
        EXPECT_EQ(popups->IsPopupOpened(PopupType::PopupLoading), c.wiped);
        Frames(3);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLoading));
        auto* deletion = app->world().FindObjectOfType<PopupAccountDeletion>();
        ASSERT_NE(deletion, nullptr);
        EXPECT_EQ(deletion->state, c.state);
        EXPECT_TRUE(popups->popupStack.Top()->isNewType);
        EXPECT_EQ(KPlayerPrefs::GetDataDeletionRequested(), !c.wiped) << "a due deletion wipes the device";
        // The controller survives the change of scene, so the popup would still be open in the
        // next case.
        popups->HideAllPopups();
        KSceneLoading::LoadScene("SceneGame");
        Frames(1);
    }
}

}  // namespace
