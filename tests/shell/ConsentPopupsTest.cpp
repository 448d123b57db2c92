// The consent and account popups: the privacy consent, the name entry, the deletion request's
// popup and the tracking explanation.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backend/AccountDeletionManager.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/UrlOpener.h"
#include "foundation/messages/PlayerSetNameMessage.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/FakeOnScreenKeyboard.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupEnterName.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupPrivacyPolicy.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/PopupAllowTrackingTransparency.h"
#include "shell/popups/SystemPopups.h"
#include "shell/ui/TutorialBubble.h"
#include "support/AnalyticsFixture.h"
#include "support/PopupFixture.h"
#include "support/RecordingBackendTransport.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using State = PopupAccountDeletion::DataDeletionState;

namespace {

class ConsentPopupsTest : public testsupport::PopupTest {
protected:
    ConsentPopupsTest() {
        TutorialBubble::RegisterTemplate();
        auto fake = std::make_unique<platform::FakeOnScreenKeyboard>();
        // The raw pointer is taken before ownership moves to the platform. It stays valid until
        // the destructor installs null in the keyboard's place.
        keyboard = fake.get();
        platform::InstallOnScreenKeyboard(std::move(fake));
    }
    ~ConsentPopupsTest() override { platform::InstallOnScreenKeyboard(nullptr); }
    AccountDeletionManager& deletion() { return *AccountDeletionManager::Instance(); }

    platform::FakeOnScreenKeyboard* keyboard = nullptr;
};

// ---- Privacy consent ----------------------------------------------------------------------------

TEST_F(ConsentPopupsTest, AcceptingReportsWhetherALinkWasOpenedThenStoresTheConsentDeviceWide) {
    const struct {
        const char* name;
        // This pointer is never called. It marks which button to press, so the test goes through
        // the button's own wiring.
        void (KPopupPrivacyPolicy::*link)();
        bool clicked;
    } cases[] = {
        {"no link", nullptr, false},
        {"privacy page", &KPopupPrivacyPolicy::openPrivacyPolicy, true},
        {"terms page", &KPopupPrivacyPolicy::openTermsAndConditions, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from empty records and without the stored key, so what is found
        // afterwards belongs to this round.
        calls.clear();
        log.Clear();
        opened.clear();
        store().DeleteKey("privacyPolicyAccepted");
        manager->ShowPopupLater(PopupType::PopupPrivacyPolicy, {std::string("a"), std::string("b")});
        auto* popup = Top<KPopupPrivacyPolicy>();
        ASSERT_NE(popup, nullptr);
        if (c.link == &KPopupPrivacyPolicy::openPrivacyPolicy) popup->privacyPolicyButton->onClick.Invoke();
        if (c.link == &KPopupPrivacyPolicy::openTermsAndConditions) popup->termsButton->onClick.Invoke();
        EXPECT_EQ(opened.size(), c.clicked ? 1u : 0u);
        EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupPrivacyPolicy)) << "a link leaves it open";

        popup->okPopupButton->onClick.Invoke();
        const auto hub = CallsOf("EvAcceptTC");
        ASSERT_EQ(hub.size(), 1u);
        EXPECT_EQ(std::get<bool>(*hub[0].dictionary.Find("clickedOnLink")), c.clicked);
        const auto records = SentRecords();
        // The two records are read from the end because others may come before them. The size is
        // checked first, since size() - 2 would wrap around on a shorter list.
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(records[records.size() - 2].name, "funnel");
        EXPECT_EQ(records[records.size() - 2].data["step"], "AcceptTC");
        EXPECT_EQ(records[records.size() - 2].data["type"], "popup");
        EXPECT_EQ(records[records.size() - 2].data["funnel"], "FTUE");
        EXPECT_EQ(records.back().name, "accept_tc");
        EXPECT_EQ(records.back().data["clicked_on_link"], c.clicked);
        // 1, under the device-wide key itself.
        EXPECT_EQ(store().GetInt("privacyPolicyAccepted", -1), 1);
        EXPECT_FALSE(manager->IsAnyPopupOpened());
    }
    // The list is emptied in each round, so this counts the last case alone.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ConsentPopupsTest, TheConsentHasNoWayOutButAccepting) {
    store().DeleteKey("privacyPolicyAccepted");
    manager->ShowPopupLater(PopupType::PopupPrivacyPolicy);
    Frames(5);
    manager->BackButtonClicked();
    // Thirty frames are enough for a popup to finish closing in these tests, so one still open was
    // never told to close.
    Frames(30);
    auto* popup = Top<KPopupPrivacyPolicy>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->canBeClosed);
    // The popup has no close button at all, so there is nothing to press even if canBeClosed were
    // ignored.
    EXPECT_FALSE(popup->closeButton) << "a fader tap has nothing to fire";
    EXPECT_FALSE(store().HasKey("privacyPolicyAccepted"));
}

// ---- Name entry ---------------------------------------------------------------------------------

TEST_F(ConsentPopupsTest, NamesAreTrimmedToBeCheckedAndStoredAsTyped) {
    KPlayer::playerName = "Old";
    // The checks work on the trimmed text. A text of blanks counts as too short, "player" is
    // refused in any case but "Players" is not, and 16 characters pass where 17 fail. Length is
    // counted in characters: the first accented name has 22 bytes and is accepted.
    const struct {
        std::string typed;
        const char* refusal;  // empty: accepted
    } cases[] = {
        {"   ", "player_name_min_characters"},
        {"", "player_name_min_characters"},
        {"  pLaYeR  ", "player_name_warining"},
        {"Player", "player_name_warining"},
        {"  abcdefghijklmnop  ", ""},               // 16 characters once trimmed
        {"abcdefghijklmnopq", "player_name_max_characters"},
        {"\xC3\xA9t\xC3\xA9 \xE3\x81\x82\xE3\x81\x84 abcdefghi", ""},   // 16 characters, more bytes
        {"\xC3\xA9t\xC3\xA9 \xE3\x81\x82\xE3\x81\x84 abcdefghij", "player_name_max_characters"},
        {"\xE3\x80\x80Players\xE3\x80\x80", ""},   // ideographic blanks around
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The empty parameter makes the entry a forced one, so the way out being tested is the OK
        // button.
        manager->ShowPopupNow(PopupType::PopupEnterName, {std::any{}});
        auto* popup = Top<KPopupEnterName>();
        ASSERT_NE(popup, nullptr);
        popup->input->SetText(c.typed);
        popup->okPopupButton->onClick.Invoke();
        const std::string refusal = c.refusal;
        if (refusal.empty()) {
            // Trimming serves the checks alone, so the stored name still has its blanks around it.
            EXPECT_EQ(KPlayer::playerName, c.typed);
            Frames(30);
            EXPECT_FALSE(manager->IsAnyPopupOpened());
        } else {
            // A refusal leaves the old name in place and shows its reason in the bubble.
            EXPECT_EQ(KPlayer::playerName, "Old");
            ASSERT_TRUE(popup->characterLimitMsg);
            EXPECT_TRUE(popup->characterLimitMsg->gameObject().activeSelf());
            EXPECT_EQ(popup->characterLimitMsg->text->text(), KLocalization::Get(refusal));
            // A refused entry stays open, so it is removed here. Otherwise the next round might
            // not get a fresh popup on top.
            manager->HideAllPopups();
            Frames(1);
        }
        // An accepted name is put back so that a refusal in the next round can be seen to have
        // changed nothing.
        KPlayer::playerName = "Old";
    }
}

TEST_F(ConsentPopupsTest, TheRefusalBubbleGoesAfterThreeSeconds) {
    manager->ShowPopupNow(PopupType::PopupEnterName, {std::any{}});
    auto* popup = Top<KPopupEnterName>();
    popup->input->SetText(" ");
    popup->okPopupButton->onClick.Invoke();
    TutorialBubble* bubble = popup->characterLimitMsg.get();
    ASSERT_NE(bubble, nullptr);
    // Three seconds are 180 frames, so the bubble is looked at after 170 and again after 190, once
    // on each side of the limit.
    Frames(170);  // 2.83 s
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    EXPECT_FALSE(bubble->IsClosing());
    Frames(20);
    // The bubble may still be playing its closing or may already be hidden, and either counts as
    // gone.
    EXPECT_TRUE(bubble->IsClosing() || !bubble->gameObject().activeSelf());
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupEnterName));
}

TEST_F(ConsentPopupsTest, AnEntryWithParametersOrWithoutANameCannotBeClosed) {
    // Either reason alone forces the entry: having parameters or having no name. The first case
    // has neither and is the one that can be closed.
    const struct {
        const char* name;
        std::optional<std::string> playerName;
        bool withParameters, closable;
    } cases[] = {
        {"from the settings with a name", "Anna", false, true},
        {"with a parameter array", "Anna", true, false},
        {"without a name", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::playerName = c.playerName;
        // What counts is that a parameter is there, not what it holds: an empty std::any is
        // enough.
        manager->ShowPopupNow(PopupType::PopupEnterName, c.withParameters ? KPopup::Parameters{std::any{}} : KPopup::Parameters{});
        auto* popup = Top<KPopupEnterName>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->forced(), !c.closable);
        EXPECT_EQ(popup->closeDecor->activeSelf(), c.closable);
        // Without a name the input starts with a localized text instead of staying empty.
        EXPECT_EQ(popup->input->text(), c.playerName ? *c.playerName : KLocalization::Get("player_name"));
        // Both ways out are tried, the close button and the back button, so a forced entry has to
        // withstand each of them.
        popup->closePopupButton->onClick.Invoke();
        manager->BackButtonClicked();
        Frames(30);
        EXPECT_EQ(manager->IsAnyPopupOpened(), !c.closable);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(ConsentPopupsTest, OkPostsTheMessageThenSetsTheNameThenSavesThenCloses) {
    KPlayer::playerName.reset();
    testsupport::SaveRecorder saves;
    // The outer optional tells whether the message came at all, the inner one what the name was at
    // that moment. A single optional could not tell "no message" from "no name yet".
    std::optional<std::optional<std::string>> nameAtMessage;
    auto token = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PlayerSetNameMessage>(
        [&](const CustomEventSystem::PlayerSetNameMessage&) { nameAtMessage = KPlayer::playerName; });
    manager->ShowPopupNow(PopupType::PopupEnterName);  // no name yet: forced
    auto* popup = Top<KPopupEnterName>();
    popup->input->SetText(" Mia ");
    popup->okPopupButton->onClick.Invoke();

    ASSERT_TRUE(nameAtMessage.has_value());
    EXPECT_FALSE(nameAtMessage->has_value()) << "the message goes before the name is set";
    EXPECT_EQ(KPlayer::playerName, " Mia ");
    ASSERT_FALSE(saves.saves().empty());
    EXPECT_EQ(saves.last().description, "PlayerName");
    // The list of parts is given but empty, which is not the same as giving none.
    ASSERT_TRUE(saves.last().parts.has_value());
    EXPECT_TRUE(saves.last().parts->empty());
    const auto entered = CallsOf("EvEnterName");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*entered[0].dictionary.Find("name")), " Mia ");
    const auto played = recorder.Played();
    ASSERT_GE(played.size(), 2u);
    // The close sound comes before the click, so the popup is told to close inside the button's
    // handler and the click is played after it.
    EXPECT_EQ(played[played.size() - 2], "FX/Sounds/PopupClose");
    EXPECT_EQ(played.back(), "FX/Sounds/Click1");

    // An optional entry is not reported.
    Frames(30);
    // There is a name by now and no parameters are passed, so this entry is optional. The count of
    // reports therefore stays at 1.
    manager->ShowPopupNow(PopupType::PopupEnterName);
    Top<KPopupEnterName>()->okPopupButton->onClick.Invoke();
    EXPECT_EQ(CallsOf("EvEnterName").size(), 1u);
}

TEST_F(ConsentPopupsTest, SelectingTheInputOpensTheKeyboardWithItsText) {
    KPlayer::playerName = "Anna";
    manager->ShowPopupNow(PopupType::PopupEnterName);
    auto* popup = Top<KPopupEnterName>();
    Frames(1);
    // Opening the popup does not bring up the keyboard. The input has to be selected first.
    EXPECT_TRUE(keyboard->opened.empty());
    popup->input->ActivateInputField();
    Frames(1);
    ASSERT_EQ(keyboard->opened.size(), 1u);
    EXPECT_EQ(keyboard->opened[0].text, "Anna");
    EXPECT_EQ(keyboard->opened[0].type, platform::KeyboardType::Default);
    // The input stays selected through these frames, so a keyboard opened on each frame would show
    // up in the count.
    Frames(3);
    EXPECT_EQ(keyboard->opened.size(), 1u) << "once per selection";
}

// ---- Account deletion ---------------------------------------------------------------------------

TEST_F(ConsentPopupsTest, TheDeletionPopupShowsTheStateOfTheRequest) {
    testsupport::RecordingBackendTransport transport;
    // The time of the request is fixed once, and each case moves the clock relative to it. The
    // cases therefore do not add up.
    const int64_t made = clock().Now().Ticks();
    // Three days are 259200 seconds, and that exact second still allows cancelling, while 259201
    // does not. A state of None shows the same texts as Deleted, but the check on the requests
    // below sets the two apart.
    const struct {
        const char* name;
        State state;
        double after;  // seconds since the request
        bool cancel;
        const char* title;
        const char* text;
    } cases[] = {
        {"pending", State::WaitingForDelete, 0, true, "gdpr_pending", "gdpr_duration"},
        {"exactly 3 days", State::WaitingForDelete, 259200, true, "gdpr_pending", "gdpr_duration"},
        {"a second later", State::WaitingForDelete, 259201, false, "gdpr_deletion_progress", "gdpr_deleting_data"},
        {"deleted", State::Deleted, 864001, false, "gdpr_finsihed", "gdpr_finished_info"},
        {"none", State::None, 0, false, "gdpr_finsihed", "gdpr_finished_info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        deletion().data.emplace(made, true);
        clock().SetUtcNow(engine::DateTime(made).AddSeconds(c.after));
        // Showing the popup can itself send a request, so the list is emptied just before that.
        transport.requests.clear();
        manager->ShowPopupLater(PopupType::PopupAccountDeletion, {c.state}, true);
        auto* popup = Top<PopupAccountDeletion>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->cancelRequestButton->gameObject().activeSelf(), c.cancel);
        EXPECT_EQ(popup->title->text(), KLocalization::Get(c.title));
        EXPECT_EQ(popup->description->text(), KLocalization::Get(c.text));
        // The test for an empty list must come first, as back() on one is undefined.
        const bool sentCancel = !transport.requests.empty() && transport.requests.back().wwwMethod == "CancelDataDeletion";
        // Showing the Deleted state sends CancelDataDeletion without any button being pressed. The
        // other states send nothing of the kind.
        EXPECT_EQ(sentCancel, c.state == State::Deleted);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(ConsentPopupsTest, CancellingOnlineDropsTheRequestAndClosesOfflineItOnlyExplains) {
    testsupport::RecordingBackendTransport transport;
    transport.AnswerAtOnce(false, "true");
    deletion().data.emplace(clock().Now().Ticks(), true);

    // The offline attempt comes first because it leaves the request stored, so the online attempt
    // still has something to cancel.
    network->SetOnline(false);
    manager->ShowPopupLater(PopupType::PopupAccountDeletion, {State::WaitingForDelete});
    Top<PopupAccountDeletion>()->cancelRequestButton->onClick.Invoke();
    auto* info = Top<KPopupInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title->text(), KLocalization::Get("failed"));
    EXPECT_TRUE(transport.requests.empty());
    EXPECT_TRUE(deletion().DataDeletionRequested());
    // This closes the explanation, which brings the deletion popup back to the top for the second
    // press.
    manager->HidePopup();

    network->SetOnline(true);
    Top<PopupAccountDeletion>()->cancelRequestButton->onClick.Invoke();
    ASSERT_FALSE(transport.requests.empty());
    EXPECT_EQ(transport.requests.back().wwwMethod, "CancelDataDeletion");
    Frames(30);  // the answer, then the closing animation
    EXPECT_FALSE(deletion().DataDeletionRequested());
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(ConsentPopupsTest, CancellingAfterTheWaitWipesTheDeviceAndShowsTheFinishedState) {
    testsupport::RecordingBackendTransport transport;
    const int64_t made = clock().Now().Ticks();
    deletion().data.emplace(made, true);
    // This is 100 seconds past the three days, a time at which the popup has no cancel button.
    clock().SetUtcNow(engine::DateTime(made).AddSeconds(259300));
    manager->ShowPopupLater(PopupType::PopupAccountDeletion, {State::WaitingForDelete});
    auto* popup = Top<PopupAccountDeletion>();
    // Past the 3 days: pressing only shows the deletion in progress.
    clock().SetUtcNow(engine::DateTime(made).AddSeconds(259200));
    // The clock goes back to the last second that allows cancelling, and the refresh brings the
    // button back. Moving the clock on afterwards stands for a popup left open while the time runs
    // out.
    popup->SetDescriptionAndButtons();
    ASSERT_TRUE(popup->cancelRequestButton->gameObject().activeSelf());
    clock().SetUtcNow(engine::DateTime(made).AddSeconds(259300));
    // The press looks at the time again and does not rely on the button being visible. It
    // therefore switches the texts and sends nothing.
    popup->cancelRequestButton->onClick.Invoke();
    EXPECT_EQ(popup->title->text(), KLocalization::Get("gdpr_deletion_progress"));
    EXPECT_TRUE(transport.requests.empty());

    // Past the 10 days: the wipe behind the loading popup, then the finished state.
    clock().SetUtcNow(engine::DateTime(made).AddSeconds(864001));
    // The consent is stored first so that its absence afterwards proves that the device was wiped.
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    popup->cancelRequestButton->onClick.Invoke();
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading));
    Frames(3);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupLoading));
    EXPECT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    // The popup is fetched again and the earlier pointer is not used after the wipe, since the old
    // popup may be gone.
    auto* finished = Top<PopupAccountDeletion>();
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->state, State::Deleted);
    EXPECT_EQ(finished->title->text(), KLocalization::Get("gdpr_finsihed"));
    // One popup on the stack means that neither the loading popup nor a second deletion popup lies
    // underneath.
    EXPECT_EQ(manager->popupStack.Count(), 1);
    ASSERT_FALSE(transport.requests.empty());
    // This request comes with the finished state, which sends it whenever it is shown, as in the
    // table of states above.
    EXPECT_EQ(transport.requests.back().wwwMethod, "CancelDataDeletion");
}

// ---- Tracking explanation -----------------------------------------------------------------------

TEST_F(ConsentPopupsTest, TheTrackingPanelIsLaidOutInThreeBandsOfAspect) {
    // Both edges belong to the middle band: 0.74 and 0.45 still give -580 and a scale of 1. The
    // values 0.7401 and 0.4499 fall just outside and give 0.95, and the button is at -500 in the
    // widest band alone.
    const struct {
        float aspect, y, scale;
    } cases[] = {
        {0.80f, -500, 0.95f}, {0.7401f, -500, 0.95f}, {0.74f, -580, 1}, {0.6f, -580, 1},
        {0.45f, -580, 1},     {0.4499f, -580, 0.95f}, {0.3f, -580, 0.95f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        const auto layout = PopupAllowTrackingTransparency::LayoutForAspect(c.aspect);
        EXPECT_EQ(layout.nextButtonPosition.x, 0);
        EXPECT_EQ(layout.nextButtonPosition.y, c.y);
        EXPECT_EQ(layout.panelScale, c.scale);
    }
}

TEST_F(ConsentPopupsTest, TheTapLineTakesItsColourAndAsianLanguagesDoNotWrap) {
    for (const char* language : {"EN", "JA", "KO", "CS", "CH", "RU"}) {
        SCOPED_TRACE(language);
        // The colour code stands both in the tag and in the visible text. Both are expected to
        // change, so the replacement goes by the text and does not look for tags.
        KLocalization::SetTexts(language, {{"att_split_pleasetap", "Tap <color=#93de2c>Allow</color> (93de2c)"}});
        int ran = 0;
        manager->ShowPopupNow(PopupType::PopupAllowTrackingTransparency, {std::function<void()>([&] { ++ran; })});
        auto* popup = Top<PopupAllowTrackingTransparency>();
        ASSERT_NE(popup, nullptr);
        // The size is checked fatally because entries 2 and 5 are read next.
        ASSERT_EQ(popup->textMeshProUGUIs.size(), 6u);
        for (size_t i : {2u, 5u})
            EXPECT_EQ(popup->textMeshProUGUIs[i]->text(), "Tap <color=#19a831>Allow</color> (19a831)");
        // Of the six languages, EN and RU wrap and the other four overflow.
        const bool noWrap = std::string(language) != "EN" && std::string(language) != "RU";
        const auto expected = noWrap ? engine::Text::HorizontalWrapMode::Overflow : engine::Text::HorizontalWrapMode::Wrap;
        for (auto& text : popup->textMeshProUGUIs) EXPECT_EQ(text->horizontalOverflow(), expected);
        EXPECT_EQ(popup->allowTextPortrait->horizontalOverflow(), expected);
        EXPECT_TRUE(popup->AttTextRoot1P->activeSelf());
        EXPECT_TRUE(popup->AttTextRoot2P->activeSelf());
        EXPECT_FALSE(popup->AttTextRootNewP->activeSelf());
        EXPECT_TRUE(popup->popupPortrait->activeSelf());
        // The expected scale is worked out from the aspect of the test's own screen, so this check
        // does not depend on the fixture's size.
        const auto layout = PopupAllowTrackingTransparency::LayoutForAspect(PopupBase::CalculateAspect());
        EXPECT_EQ(popup->popupPortrait->transform().localScale().x, layout.panelScale);

        // The button runs the continuation once and also closes the popup, so the continuation
        // does not have to do that itself.
        popup->nextButtonPortrait->onClick.Invoke();
        EXPECT_EQ(ran, 1);
        Frames(30);
        EXPECT_FALSE(manager->IsAnyPopupOpened());
    }
}

TEST_F(ConsentPopupsTest, WithoutAContinuationTheTrackingNextButtonDoesNothing) {
    manager->ShowPopupNow(PopupType::PopupAllowTrackingTransparency);
    auto* popup = Top<PopupAllowTrackingTransparency>();
    ASSERT_NE(popup, nullptr);
    popup->nextButtonPortrait->onClick.Invoke();
    // The method is also called directly, which shows that the button is not what holds it back.
    // Without a continuation neither path closes the popup.
    popup->ShowAppTrackingRequest();
    Frames(30);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupAllowTrackingTransparency));
}

}  // namespace
