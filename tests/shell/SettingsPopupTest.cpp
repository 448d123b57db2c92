// The settings popup headless: the pause it holds in a level and the looping sound, its six views
// and the data-deletion request with every answer the backend can give.
#include "shell/popups/SettingsPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/AccountDeletionManager.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/Text.h"
#include "foundation/Clipboard.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/UrlOpener.h"
#include "foundation/VibrationManager.h"
#include "garden/GardenUnlocker.h"
#include "garden/KSceneGarden.h"
#include "gameplay/KMain.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "platform/SupportService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/SettingsClassicContentView.h"
#include "shell/popups/SettingsCommunityView.h"
#include "shell/popups/SettingsOtherView.h"
#include "shell/popups/SettingsSoundAndVibrationView.h"
#include "shell/popups/SettingsTopButtonsView.h"
#include "shell/popups/SettingsUserIDView.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/KScenePlay.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/AnalyticsFixture.h"
#include "support/BackendFixture.h"
#include "support/PopupFixture.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedPlatform.h"

namespace {

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using DeletionState = PopupAccountDeletion::DataDeletionState;

// Builds on the popup fixture and swaps the social network, the support service and the clipboard
// for in-process fakes. What the constructor installs or sets in static state the destructor has
// to take back, because it outlives the test object and would reach the next test.
class SettingsPopupTest : public testsupport::PopupTest {
protected:
    SettingsPopupTest() {
        KMain::isGamePaused.Clear();  // a level another test left paused is not this test's
        KLocalization::SetTexts("EN", {{"copied_to_clipboard", "Copied to clipboard"}});
        KPopupPlaceholder::Install();
        KSceneLoading::ResetForTests();
        KScenePlay::ResetForTests();
        // The plain pointer is taken before the move, after which the local one is empty. The
        // installer owns the fake from then on, so social must not be used once the destructor has
        // installed nullptr; faqs is borrowed in the same way.
        auto fake = std::make_unique<platform::FakeSocialNetwork>();
        social = fake.get();
        platform::InstallSocialNetwork(std::move(fake));
        // The cast down holds only because the fake was installed in the line before.
        static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
        auto support = std::make_unique<platform::FakeSupportService>();
        faqs = support.get();
        platform::InstallSupportService(std::move(support));
        Clipboard::UseInProcessClipboard(true);
        // Empty builders are enough where a test needs no more than a scene of that name to be
        // active. ScenePlay is not in the list, as KScenePlay registers it itself after the loop.
        for (const char* scene : {"SceneGame", "ColorSortGame", "HomescreenScene", "SceneMap", "SceneGarden",
                                  "SceneAlchemist"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        KScenePlay::Register();
    }
    ~SettingsPopupTest() override {
        app.reset();  // before the resets below: leaving the scene loads the record again
        platform::InstallSocialNetwork(nullptr);
        platform::InstallSupportService(nullptr);
        Clipboard::UseInProcessClipboard(false);
        KSingletoneFacebook::Instance().ResetForTests();
        KSceneLoading::ResetForTests();
        KScenePlay::ResetForTests();
        // The garden shortcut's test leaves this static flag set, so it is put back for whoever
        // runs next.
        KSceneGarden::isMyGarden = false;
        KPlayer::myFBUser = KFBUser();  // a login here made someone the social user
        KSaveLoad::ResetForTests();
    }

    // The two frames let the load finish before the name is checked. A failed ASSERT returns from
    // this helper only; the test that called it goes on.
    void Enter(const std::string& scene) {
        KSceneLoading::LoadScene(scene);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scene);
    }
    // Opens the settings as the buttons do and lets the views wire themselves.
    SettingsPopup* Open() {
        manager->ShowPopupNow(PopupType::SettingsPopup, {}, true);
        Frames(1);
        return Top<SettingsPopup>();
    }
    // Passes true so that views on inactive objects are found too. A null popup gives a null view,
    // which the test can catch with an ASSERT_NE before it reads any field.
    template <class View>
    View* ViewOf(SettingsPopup* popup) const {
        return popup ? popup->gameObject().GetComponentInChildren<View>(true) : nullptr;
    }
    // The front is the popup that lies lowest and the back the one on top, so a test can compare
    // the whole stack, order included, in one expectation.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& element : manager->popupStack.elements()) types.push_back(element->type);
        return types;
    }
    // Keeps the order of the calls but drops those of other clips, so a sound that the popup or
    // its buttons play does not upset the expected sequence.
    std::vector<engine::AudioRecorder::Call::Kind> LoopCalls() const {
        std::vector<engine::AudioRecorder::Call::Kind> kinds;
        for (const auto& call : recorder.calls())
            if (call.clip.find("ColorBombFuse") != std::string::npos) kinds.push_back(call.kind);
        return kinds;
    }

    platform::FakeSocialNetwork* social = nullptr;
    platform::FakeSupportService* faqs = nullptr;
};

// ---- The popup -----------------------------------------------------------------------------------

TEST_F(SettingsPopupTest, InALevelItPausesTheGameAndOkResumesItWithTheLoopingSound) {
    using Kind = engine::AudioRecorder::Call::Kind;
    Enter("SceneGame");
    // The loop has to run before the popup opens, or there would be nothing to pause. Clearing the
    // recorder afterwards drops the call that started it, so the list begins with what the popup
    // does.
    KSingletoneAudioController::Instance()->PlaySoundLoop("ColorBombFuse");
    recorder.Clear();
    SettingsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Asks about the settings' own reason, so a pause held for some other reason would not satisfy
    // this line.
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
    EXPECT_TRUE(popup->okQuitButtonsRoot->activeSelf());
    EXPECT_EQ(LoopCalls(), std::vector<Kind>{Kind::Pause});

    popup->okPopupButton->onClick.Invoke();
    EXPECT_TRUE(Stack().empty()) << "closed at once, without an animation";
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
    EXPECT_EQ(LoopCalls(), (std::vector<Kind>{Kind::Pause, Kind::Resume})) << "the loop plays again";

    // The back key's way out is Hide, which resumes the same way.
    popup = Open();
    manager->BackButtonClicked();
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
    // The recorder was not cleared after the first round, so only the last entry speaks for the
    // back key. Had Hide not resumed the loop, the Pause of the second opening would stand here.
    EXPECT_EQ(LoopCalls().back(), Kind::Resume);
}

TEST_F(SettingsPopupTest, OutsideALevelNothingIsPausedAndTheLevelButtonsAreHidden) {
    Enter("HomescreenScene");
    SettingsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Tests the pause as a whole, not the settings' reason alone: outside a level no reason at all
    // may hold it.
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_FALSE(popup->okQuitButtonsRoot->activeSelf());
    popup->closeButton->onClick.Invoke();
    EXPECT_TRUE(Stack().empty());
}

// The colour sort game is a scene of its own but counts as a level here, so it gets the same OK
// and quit buttons as SceneGame.
TEST_F(SettingsPopupTest, QuittingTheColourSortGameAsksWhetherToResumeOrLeave) {
    Enter("ColorSortGame");
    SettingsPopup* popup = Open();
    ASSERT_TRUE(popup->okQuitButtonsRoot->activeSelf());
    popup->quitLevelButton->onClick.Invoke();
    // The dialogue stands alone: the settings have closed and given up their pause before the
    // player has answered it.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupDefaultDialogue});
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
}

// ---- The views -----------------------------------------------------------------------------------

TEST_F(SettingsPopupTest, TheLoginButtonFollowsTheSocialNetworkWithinASecondAndWaitsForTheNetwork) {
    Enter("HomescreenScene");
    auto* view = ViewOf<SettingsTopButtonsView>(Open());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->logoutButtonRoot->activeSelf());
    EXPECT_EQ(view->fbButtonText->text(), KLocalization::Get("save_progress"));
    EXPECT_TRUE(view->logoutButton->interactable());

    // Written straight into the fake's fields, which tells nobody, so the view can learn of the
    // login only by looking again on its own.
    social->userId = "social-7";
    social->loggedIn = true;  // made elsewhere (the title's button)
    network->SetOnline(false);
    // These frames have to cover the second that the test's name allows the view. With fewer, the
    // text could be read before the view has looked again, and the test would fail although
    // nothing is broken.
    Frames(61);
    EXPECT_EQ(view->fbButtonText->text(), KLocalization::Get("logout"));
    EXPECT_FALSE(view->logoutButton->interactable()) << "not pressable offline";

    network->SetOnline(true);
    Frames(61);
    // One button serves both ways. While someone is logged in a press logs out and closes the
    // settings; after that the same button, on a newly opened popup, leads to the login.
    view->logoutButton->onClick.Invoke();
    EXPECT_FALSE(social->loggedIn);
    EXPECT_TRUE(Stack().empty()) << "logging out closes the settings";

    // Pressing login where the title has the social button leads there.
    view = ViewOf<SettingsTopButtonsView>(Open());
    Frames(61);
    view->logoutButton->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ScenePlay");
}

TEST_F(SettingsPopupTest, TheLoginButtonIsHiddenInAGameSceneAndOnTheWebBuild) {
    Enter("SceneGame");
    EXPECT_FALSE(ViewOf<SettingsTopButtonsView>(Open())->logoutButtonRoot->activeSelf());
    manager->HideAllPopups();
    Enter("SceneMap");
    // The map is not a level, so this half is about the web platform as the reason for hiding. The
    // override is put in place after the scene is entered and before the popup opens, and ends
    // with the test's scope.
    testsupport::ScopedPlatform web(PlatformInfo::Platform::Web);
    EXPECT_FALSE(ViewOf<SettingsTopButtonsView>(Open())->logoutButtonRoot->activeSelf());
}

TEST_F(SettingsPopupTest, ThePlayerWithAFinishedLevelAndNoNameIsAskedForOneUntilItIsSet) {
    Enter("HomescreenScene");
    // An empty name counts as no name: std::string() is an optional that holds a value, so a view
    // that asked only whether one is present would hide the indicator in the third case.
    const struct {
        const char* name;
        int32_t levels;
        std::optional<std::string> playerName;
        bool indicator;
    } cases[] = {
        {"no level yet", 0, std::nullopt, false},
        {"a level, no name", 1, std::nullopt, true},
        {"a level, an empty name", 1, std::string(), true},
        {"a level and a name", 1, std::string("Ana"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.levels);
        // Levels and name are set before Open, and each case gets a new popup, so the table checks
        // what the view shows on opening. That it also follows a change while shown is tested
        // after the loop.
        KPlayer::playerName = c.playerName;
        auto* view = ViewOf<SettingsTopButtonsView>(Open());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->enterNameIndicator->activeSelf(), c.indicator);
        manager->HideAllPopups();
        Frames(1);
    }
    // The last case left a name behind; without this the indicator would be hidden from the start
    // and the rest would show nothing.
    KPlayer::playerName.reset();
    auto* view = ViewOf<SettingsTopButtonsView>(Open());
    view->playerNameButton->onClick.Invoke();
    EXPECT_EQ(Stack().back(), PopupType::PopupEnterName);
    EXPECT_TRUE(view->enterNameIndicator->activeSelf());
    // The message alone has to hide the indicator: KPlayer::playerName is still unset here and no
    // frame runs before the check.
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::PlayerSetNameMessage{});
    EXPECT_FALSE(view->enterNameIndicator->activeSelf()) << "hidden at once";
    EXPECT_FALSE(view->reportABug->gameObject().activeSelf());
}

TEST_F(SettingsPopupTest, EachToggleStoresItsSettingAndAppliesIt) {
    Enter("HomescreenScene");
    // The settings are stored as off or disabled and the toggles show on, so each pair is
    // reversed: sound off false means a toggle that is on. Music starts the other way round from
    // the other two, so the taps below cover switching off as well as on.
    KSingletoneAudioController::SetIsSoundOff(false);
    KSingletoneAudioController::SetIsMusicOff(true);
    VibrationManager::SetIsVibrationDisabled(false);
    auto* view = ViewOf<SettingsSoundAndVibrationView>(Open());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->soundToggle->IsToggleTurnedOn());
    EXPECT_FALSE(view->musicToggle->IsToggleTurnedOn());
    EXPECT_TRUE(view->vibrationToggle->IsToggleTurnedOn());
    auto* audio = KSingletoneAudioController::Instance();
    for (CustomToggleButton* toggle : {view->soundToggle.get(), view->musicToggle.get(), view->vibrationToggle.get()})
        toggle->button->onClick.Invoke();
    Frames(60);  // the switches' animations
    EXPECT_TRUE(KSingletoneAudioController::IsSoundOff());
    // The controller's mute is checked beside the stored flag, since a toggle that only saved its
    // setting would leave the sound playing.
    EXPECT_TRUE(audio->IsSoundMuted());
    EXPECT_FALSE(KSingletoneAudioController::IsMusicOff());
    EXPECT_FALSE(audio->IsMusicMuted());
    EXPECT_TRUE(VibrationManager::IsVibrationDisabled());
}

TEST_F(SettingsPopupTest, TheGardenShortcutNeedsTheUnlockAndAnUpgradeAndNeverShowsInALevel) {
    // Taken from the unlocker so that the rows move with the threshold. With exactly that many
    // levels the shortcut is still hidden; it takes one more, and an upgrade as well.
    const int32_t unlock = GardenUnlocker::GardenUnlockLevelIndex();
    const struct {
        const char* name;
        const char* scene;
        int32_t levels;
        int32_t upgrades;
        bool shown;
    } cases[] = {
        {"at the unlock level", "HomescreenScene", unlock, 1, false},
        {"past it, no upgrade", "HomescreenScene", unlock + 1, 0, false},
        {"past it and upgraded", "SceneMap", unlock + 1, 1, true},
        {"in a level", "SceneGame", unlock + 5, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene comes first and the progress after it. Leaving a scene loads the record again,
        // which could undo values written straight into KPlayer.
        Enter(c.scene);
        CompleteLevels(c.levels);
        KPlayer::garden.totalUpgrades = c.upgrades;
        auto* view = ViewOf<SettingsClassicContentView>(Open());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->classicContentRoot->activeSelf(), c.shown);
        // activeInHierarchy counts the parents too, so the button is hidden through its root even
        // if its own flag stays set.
        EXPECT_EQ(view->gardenButton->gameObject().activeInHierarchy(), c.shown);
        EXPECT_FALSE(view->wildWonderButton->gameObject().activeInHierarchy());
        if (c.shown) {
            view->gardenButton->onClick.Invoke();
            Frames(2);
            EXPECT_TRUE(KSceneGarden::isMyGarden);
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneGarden");
        }
        manager->HideAllPopups();
    }
}

TEST_F(SettingsPopupTest, CommunityLinksOpenTheirAddressesAndLogTheirFunnelSteps) {
    Enter("HomescreenScene");
    auto* view = ViewOf<SettingsCommunityView>(Open());
    ASSERT_NE(view, nullptr);
    // The expected addresses come from the same settings the game uses, so changing a link there
    // needs no change here.
    const struct {
        engine::Button* button;
        std::string url;
        const char* step;
    } links[] = {
        {view->socialFacebookButton.get(), std::string(KGameSettings::SocialFacebookURL), "facebook"},
        {view->socialInstagramButton.get(), std::string(KGameSettings::SocialInstagramURL), "instagram"},
        {view->socialKumbaButton.get(), KGameSettings::KumbaStoreUrl(), "kumba_store"},
        {view->socialGridoButton.get(), KGameSettings::GridoStoreUrl(), "grido_store"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.step);
        // Emptied for each link so that the comparison sees one tap's address and no more. The
        // funnel records are not emptied and add up, which is why the last one is read below.
        opened.clear();
        link.button->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(opened, std::vector<std::string>{link.url});
        auto funnel = SentRecords("funnel");
        // Has to be an ASSERT, as back() on an empty list is undefined.
        ASSERT_FALSE(funnel.empty());
        // The default makes a missing field compare as an empty string, so it fails the
        // expectation instead of throwing.
        EXPECT_EQ(funnel.back().data.value("step", ""), link.step);
        EXPECT_EQ(funnel.back().data.value("type", ""), "step");
        EXPECT_EQ(funnel.back().data.value("funnel", ""), "social_media_connect");
    }
}

TEST_F(SettingsPopupTest, TheIdRowCopiesTheIdOnEveryTapAndIsHiddenWithoutOne) {
    Enter("HomescreenScene");
    auto* hidden = ViewOf<SettingsUserIDView>(Open());
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->userIDRoot->activeSelf());
    manager->HideAllPopups();
    Frames(1);

    // The id is stored while no popup is open, and a new one is opened to read it; the row is not
    // asked to follow a change while shown.
    KPlayerPrefs::SetString(KPlayerPrefs::PLAYER_UID, "u-42", true);
    auto* view = ViewOf<SettingsUserIDView>(Open());
    ASSERT_TRUE(view->userIDRoot->activeSelf());
    EXPECT_EQ(view->userIDText->text(), KLocalization::Get("your_id_tap_to_copy") + "\nu-42");
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        // Puts other text on the clipboard before each tap. Without it the second tap would pass
        // on the copy that the first one left.
        Clipboard::SetText("something else");
        view->userIDCopyButton->onClick.Invoke();
        EXPECT_EQ(Clipboard::Text(), "u-42");
        // The fixture's text reads "Copied to clipboard"; the row shows it in capitals.
        EXPECT_EQ(view->userIDText->text(), "COPIED TO CLIPBOARD");
    }
}

TEST_F(SettingsPopupTest, HelpOpensTheFaqOnPhonesAndTheWebHelpCentreElsewhere) {
    const struct {
        PlatformInfo::Platform platform;
        bool faq;
    } cases[] = {{PlatformInfo::Platform::Android, true},
                 {PlatformInfo::Platform::IOS, true},
                 {PlatformInfo::Platform::Web, false},
                 {PlatformInfo::Platform::Desktop, false}};
    Enter("HomescreenScene");
    auto* view = ViewOf<SettingsOtherView>(Open());
    ASSERT_NE(view, nullptr);
    // One popup serves all four platforms, so the button has to ask for the platform when it is
    // pressed. A view that settled this on opening would give the same answer in every round.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        testsupport::ScopedPlatform answering(c.platform);
        opened.clear();
        // The fake's count runs on from round to round, so the difference is what this press did:
        // 1 on phones and 0 elsewhere. The opened addresses are checked beside it, so doing both
        // at once would fail too.
        const int before = faqs->faqsShown();
        view->helpAndSupport->onClick.Invoke();
        EXPECT_EQ(faqs->faqsShown() - before, c.faq ? 1 : 0);
        EXPECT_EQ(opened, c.faq ? std::vector<std::string>{}
                                : std::vector<std::string>{std::string(SettingsOtherView::webHelpCentreUrl)});
    }
    // Cleared once for both buttons, so the comparison also fixes their order: the privacy policy
    // first, then the terms.
    opened.clear();
    view->ppButton->onClick.Invoke();
    view->tocButton->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(KGameSettings::privacyPoliceyLink),
                                                std::string(KGameSettings::termsAndConditionsLink)}));
}

// ---- The data-deletion request --------------------------------------------------------------------

class DataDeletionTest : public SettingsPopupTest {
protected:
    // Returns the info popup that the press leaves on top: the question when online, the notice of
    // failure when offline. It uses EXPECT and a null return because ASSERT needs a function that
    // returns void; the tests check the result before they use it.
    KPopupInfo* PressDelete() {
        auto* view = ViewOf<SettingsOtherView>(Open());
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->deleteAccount->onClick.Invoke();
        return Top<KPopupInfo>();
    }
    AccountDeletionManager& deletion() { return *AccountDeletionManager::Instance(); }
    // Counts by method name because scene changes send requests of their own through the same
    // transport. The comparison adds 1 when it is true and 0 otherwise.
    size_t DeletionRequestsSent() const {
        size_t n = 0;
        for (const auto& request : transport.requests) n += request.wwwMethod == "RequestDataDeletion";
        return n;
    }
    // The pipeline's records of the request, which carry no data.
    size_t DeletionEventsLogged() const {
        // rfind from position 0 can match only at the start of the message, so this tests a
        // prefix. The tests never clear the log, so the count covers all rounds so far.
        size_t n = 0;
        for (const auto& entry : log.Entries())
            n += entry.message.rfind("Tracker: tracked data_deletion_request", 0) == 0;
        return n;
    }
    // A member of the derived fixture, so it is gone before the base destructor takes the app
    // down; what that still sends is not recorded here.
    testsupport::RecordingBackendTransport transport;
};

TEST_F(DataDeletionTest, OfflineItOnlyExplainsAndSendsNothing) {
    Enter("HomescreenScene");
    network->SetOnline(false);
    KPopupInfo* info = PressDelete();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title->text(), KLocalization::Get("failed"));
    EXPECT_EQ(info->info->text(), KLocalization::Get("no_internet_connection"));
    // A confirmed request goes out a frame after the press, so the zero below would prove nothing
    // without letting frames pass.
    Frames(3);
    EXPECT_EQ(DeletionRequestsSent(), 0u);
    EXPECT_EQ(Stack().front(), PopupType::SettingsPopup) << "the settings stay beneath";
}

TEST_F(DataDeletionTest, NoClearsThePauseThatTheQuestionKeptAndSendsNothing) {
    Enter("SceneGame");
    KPopupInfo* question = PressDelete();
    ASSERT_NE(question, nullptr);
    // The settings make way for the question without the resume that OK and the back key bring;
    // otherwise the level would run on behind it.
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupInfo}) << "the settings closed by type";
    EXPECT_EQ(question->title->text(), KLocalization::Get("gdpr_you_sure"));
    EXPECT_EQ(question->info->text(), KLocalization::Get("gdpr_info"));
    EXPECT_TRUE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings)) << "the level waits for the answer";
    question->noButton->onClick.Invoke();
    Frames(3);
    EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(DeletionRequestsSent(), 0u);
}

TEST_F(DataDeletionTest, AnAcceptedRequestLeadsToTheTitleWhichShowsThePendingDeletion) {
    size_t events = 0;
    for (const char* from : {"SceneGame", "ScenePlay"}) {
        SCOPED_TRACE(from);
        // What the scene changes send (the gold) is answered, the request alone is held.
        transport.AnswerAtOnce(false, "{\"Request\":true}");
        // The work is done in the condition: each call answers one held request and the loop ends
        // when none is left, so the body stays empty.
        while (transport.CompleteOldest(false, "{\"Request\":true}")) {
        }
        Enter(from);
        // From here on answers wait, which is what lets the loading popup be seen between the
        // request and its reply.
        transport.Hold();
        KPopupInfo* question = PressDelete();
        ASSERT_NE(question, nullptr);
        question->yesButton->onClick.Invoke();
        EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
        EXPECT_EQ(DeletionRequestsSent(), 0u) << "one frame later";
        Frames(1);
        ASSERT_EQ(DeletionRequestsSent(), 1u);
        // Gathers the method names so that, if more than one request is held, the failure message
        // says which one came in between.
        std::string sent;
        for (const auto& request : transport.requests) sent += request.wwwMethod + " ";
        ASSERT_EQ(transport.HeldCount(), 1u) << sent;
        EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLoading});
        // Refers into the recorded request, so it must not be read once the list is cleared at the
        // end of the round. Only the presence of the fields is checked, not their values.
        const auto& body = transport.requests.back().dataToSend;
        EXPECT_TRUE(body.contains("deviceid") && body.contains("fbid") && body.contains("timeRequested"));
        // Acceptance is the bare word true; the test of failed requests uses false for a refusal.
        ASSERT_TRUE(transport.CompleteOldest(false, "true"));
        Frames(3);
        // In the second round ScenePlay was active already, so there the scene's name says little
        // and the pending popup below is the telling check.
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ScenePlay");
        EXPECT_TRUE(deletion().DataDeletionRequested());
        auto* pending = Top<PopupAccountDeletion>();
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->state, DeletionState::WaitingForDelete);
        EXPECT_EQ(manager->popupStack.Count(), 1);
        // The log runs on over the rounds, so the expected total rises with them: 1 after
        // SceneGame, 2 after ScenePlay.
        EXPECT_EQ(DeletionEventsLogged(), ++events);
        // The next round starts over.
        deletion().data.emplace(0, false);
        // The count goes over the whole list, and the next round expects 0 before its frame and 1
        // after it.
        transport.requests.clear();
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(DataDeletionTest, ARefusedGarbledOrLostAnswerIsToldAndThePlayerStaysWhereTheyWere) {
    // The first two replies arrive without a transport error, so only reading them shows that the
    // request was not accepted. The garbled one is not even a refusal, yet has to be treated as
    // one.
    const struct {
        const char* name;
        bool wwwError;
        const char* reply;
    } answers[] = {
        {"refused", false, "false"},
        {"garbled", false, "<html>bad gateway</html>"},
        {"timed out", true, "Request timeout"},
    };
    for (const char* from : {"ScenePlay", "SceneGame"}) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(from) + ", " + answer.name);
            Enter(from);
            // Empties the stack after the scene change, so that the single popup expected below
            // can only come from this round's press.
            manager->HideAllPopups();
            Frames(1);
            transport.AnswerAtOnce(answer.wwwError, answer.reply);
            KPopupInfo* question = PressDelete();
            ASSERT_NE(question, nullptr);
            question->yesButton->onClick.Invoke();
            Frames(3);
            // One request even after a timeout: it is not sent again by itself in these frames.
            EXPECT_EQ(DeletionRequestsSent(), 1u);
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), from) << "no scene change";
            EXPECT_FALSE(deletion().DataDeletionRequested());
            EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupInfo}) << "no deletion popup";
            auto* failed = Top<KPopupInfo>();
            ASSERT_NE(failed, nullptr);
            // The question was a PopupInfo as well, so the type in the stack cannot tell the two
            // apart; the title shows that this is the notice of failure.
            EXPECT_EQ(failed->title->text(), KLocalization::Get("failed"));
            EXPECT_FALSE(KMain::isGamePaused.Holds(KMain::PauseReason::Settings));
            // The event is logged for a refused request just as for an accepted one.
            EXPECT_GT(DeletionEventsLogged(), 0u);
            transport.requests.clear();
            manager->HideAllPopups();
            Frames(1);
        }
    }
}

}  // namespace

// ---- The same request over HTTP to the backend stand-in ------------------------------------------

namespace {

// Runs the popup against the backend fixture, which speaks real HTTP, so the manager that the
// popup fixture would bring is made by hand here, along with the templates, the scenes and a
// connectivity probe.
class DataDeletionOnTheBackendTest : public testsupport::BackendTest {
protected:
    DataDeletionOnTheBackendTest() {
        KLocalization::SetTexts("EN", {});
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        KSceneLoading::ResetForTests();
        KScenePlay::ResetForTests();
        auto* object = engine::GameObject::Create("PopupController");
        // Keeps the manager through scene changes; loading a scene destroys the objects of the one
        // before it, and the test holds this pointer to the end.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<Manager>();
        platform::InstallConnectivityProbe(std::make_unique<platform::FakeConnectivityProbe>());
        KScenePlay::Register();
    }
    ~DataDeletionOnTheBackendTest() override {
        app.reset();
        platform::InstallConnectivityProbe(nullptr);
        KSceneLoading::ResetForTests();
        KScenePlay::ResetForTests();
    }
    Manager* manager = nullptr;
};

TEST_F(DataDeletionOnTheBackendTest, TheStandInRecordsAnAcceptedRequestAndAFaultyAnswerIsTold) {
    // The accepted case has to stay last. It leaves the deletion marked as requested and nothing
    // in the loop takes that back, so a failing case after it would find true where it expects
    // false.
    const struct {
        const char* name;
        std::optional<standin::Fault> fault;
        bool requested;
    } cases[] = {{"garbled", standin::Fault::Garbled, false},
                 {"server error", standin::Fault::HttpError, false},
                 {"accepted", std::nullopt, true}};
    KSceneLoading::LoadScene("ScenePlay");
    Frames(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearFaults();
        // The fault is tied to the one endpoint, so other requests are still answered as usual.
        if (c.fault) backend.InjectFault("RequestDataDeletion", *c.fault);
        manager->ShowPopupNow(PopupType::SettingsPopup, {}, true);
        Frames(1);
        auto* top = manager->popupStack.Top()->popupObject.get();
        top->GetComponentInChildren<SettingsOtherView>(true)->deleteAccount->onClick.Invoke();
        // The top is asked for anew, because the press has put the question there and the earlier
        // pointer is to the settings.
        manager->popupStack.Top()->popupObject->GetComponent<KPopupInfo>()->yesButton->onClick.Invoke();
        // Read after the press but before a frame runs. The request leaves on the next frame, so
        // it still counts as new.
        const size_t before = backend.RequestCount();
        // Both conditions are needed. The loading popup is not open yet when the wait begins, so
        // its absence alone could end it at once; a higher count alone shows that the request
        // arrived, not that its answer was handled.
        ASSERT_TRUE(RunUntilReal([&] {
            return backend.RequestCount() > before && !manager->IsPopupOpened(PopupType::PopupLoading);
        }));
        Frames(2);
        EXPECT_EQ(backend.Requests().back().endpoint, "RequestDataDeletion");
        EXPECT_EQ(AccountDeletionManager::Instance()->DataDeletionRequested(), c.requested);
        ASSERT_EQ(manager->popupStack.Count(), 1);
        EXPECT_EQ(manager->popupStack.Top()->type,
                  c.requested ? PopupType::PopupAccountDeletion : PopupType::PopupInfo);
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
