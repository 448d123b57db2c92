// The tribes page's my-tribe screen on the backend and chat stand-ins: the room shown once, the
// cooldown, the offline alert, the helping reward, a refused chat and what the screen leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChatStandIn.h"
#include "TribeChatFixture.h"
#include "TribeEndpoints.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "foundation/DeviceInfo.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/chat/LioraChatHub.h"
#include "social/chat/LivesMessageHelper.h"
#include "social/lives/MoreLivesDonor.h"
#include "social/lives/PopupMoreLives.h"
#include "social/tribes/MyTribeScreen.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "support/ManualTimeProvider.h"

using namespace std::chrono_literals;
using Features::Tribe::Scripts::MyTribeScreen;
using Features::Tribe::Scripts::TribeMainScreen;
using FernhollowChat::ChatMessageType;
using FernhollowChat::LivesMessageHelper;
using PopupType = KSingletonePopupController::PopupType;
using SubScreen = TribeMainScreen::SubScreen;
using engine::Json;
using engine::TimeSpan;

namespace {

TEST(MyTribeCooldownTest, TheLastHourNoLongerBlocksAndTheTextShowsHoursAndMinutes) {
    KLocalization::SetTexts("EN", {{"available_again_in", "Available again in [timer]"}});
    const struct {
        TimeSpan remaining;
        bool allowed;
        const char* text;
    } cases[] = {
        {TimeSpan::FromHours(8), false, "Available again in 8h 0m"},
        {TimeSpan::FromMinutes(61), false, "Available again in 1h 1m"},
        {TimeSpan::FromHours(1), false, "Available again in 1h 0m"},
        {TimeSpan::FromSeconds(3599), true, nullptr},
        {TimeSpan::FromSeconds(-5), true, nullptr},
    };
    // The limit is one hour: 3600 seconds left still blocks and reads "1h 0m", while 3599 seconds
    // is allowed, and so is a time already past. 61 minutes splits into "1h 1m". Allowed cases
    // carry a null text, so CooldownText is not asked about them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining.TotalMinutes());
        EXPECT_EQ(MyTribeScreen::IsRequestAllowed(c.remaining), c.allowed);
        if (c.text) {
            EXPECT_EQ(MyTribeScreen::CooldownText(c.remaining), c.text);
        }
    }
    KLocalization::ResetForTests();
}

class MyTribeScreenTest : public socialtest::TribeChatTest {
protected:
    MyTribeScreenTest() {
        KLocalization::SetTexts("EN", {{"available_again_in", "Available again in [timer]"}, {"lives_full", "Full"}});
        PopupMoreLives::RegisterTemplate();
    }
    ~MyTribeScreenTest() override {
        if (canvas_) engine::GameObject::Destroy(canvas_);
        Frames(1);
    }

    static Tribes& tribes() { return Tribes::Instance(); }

    // Returns once the hub is connected, which is earlier than the room's messages: callers follow
    // up with AwaitJoin before looking at rows. A timeout marks the test failed but still returns
    // the screen. Close an earlier page first, because canvas_ is overwritten here.
    MyTribeScreen* Open() {
        canvas_ = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        page = TribeMainScreen::Build(canvas_);
        Frames(2);
        // Each answer to the page's own requests refreshes it, enabling the screen again: the
        // screen the test drives is the one enabled once they have all arrived.
        Settle();
        // Taken after settling and just before the refresh, so joins caused by the page's own
        // refreshes are left out and AwaitJoin counts from this enabling.
        joinsBefore = chat.hub().CallCount("JoinTeamChat");
        page->RefreshTribeScreen();
        MyTribeScreen* screen = page->myTribeScreen->GetComponent<MyTribeScreen>();
        EXPECT_TRUE(RunUntilReal([&] { return screen->hub && screen->hub->IsConnected(); }, 15s));
        return screen;
    }
    // The page's own requests (the player's tribe, then the members) answer, each refreshing
    // the page: until the server has been quiet for a few frames.
    void Settle() {
        int quiet = 0;
        size_t seen = backend.Requests().size();
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (quiet < 5 && std::chrono::steady_clock::now() < deadline) {
            engine::WorkerPool::WaitUntilIdle(50ms);
            Frames(1);
            const size_t now = backend.Requests().size();
            // Quiet rounds must follow one another: a new request or a busy count above zero
            // starts again from 0. If a request arrives when quiet is 4, five more calm rounds are
            // needed. One calm round is not enough, because an answer can lead to the next
            // request.
            quiet = now == seen && tribes().BusyCount() == 0 ? quiet + 1 : 0;
            seen = now;
        }
        ASSERT_EQ(quiet, 5) << "the page's requests never settled";
    }
    // Pointers to the page, its screen and its rows must not be used after this until Open has
    // built new ones. The frames let the destruction finish before the test goes on.
    void Close() {
        engine::GameObject::Destroy(canvas_);
        canvas_ = nullptr;
        Frames(2);
    }

    // Waits until the room's answer to the n-th join has been shown.
    bool AwaitJoin(MyTribeScreen& screen, size_t joins = 1) {
        // The number of joins is counted from Open, not from the last call: with joinsBefore at 1,
        // asking for 2 waits until the hub has seen 3. The call count rises when the join reaches
        // the hub, so a second wait is needed for its answer to clear the waiting flag and the
        // busy count.
        return RunUntilReal([&] { return chat.hub().CallCount("JoinTeamChat") >= joinsBefore + joins; }, 15s) &&
               RunUntilReal([&] { return !screen.isWaitingForMessages && tribes().BusyCount() == 0; }, 15s);
    }
    static int Rows(MyTribeScreen& screen) {
        int rows = 0;
        engine::GameObject* box = screen.chatScrollbox.get();
        // A row marked for destruction can still be a child of the box, so it is left out of the
        // count. With no box the result is 0.
        for (int i = 0; box && i < box->childCount(); ++i) rows += !box->GetChild(i)->IsDestroyRequested();
        return rows;
    }
    LivesMessageHelper* RequestRow(MyTribeScreen& screen, const std::string& id) {
        // Uses find because operator[] would add an empty entry for an unknown id and so change
        // the map's size, which tests check.
        auto found = screen.sendLifeMessages.find(id);
        return found == screen.sendLifeMessages.end() ? nullptr : found->second.get();
    }
    int Opened(PopupType type) const {
        int count = 0;
        // Looks through the whole stack, so a popup lying under another one is counted too.
        for (const auto& element : manager->popupStack.elements()) count += element->type == type;
        return count;
    }

    TribeMainScreen* page = nullptr;
    size_t joinsBefore = 0;

private:
    engine::GameObject* canvas_ = nullptr;
};

// Each join delivers the room again. The row count is taken after the first join, after a dropped
// connection and after a refresh, and has to stay at 2 each time.
TEST_F(MyTribeScreenTest, EnablingShowsTheTribeAndItsRoomOnceHoweverOftenItJoins) {
    Join("device-A", "Asker");
    Post("p-ana", ChatMessageType::Text, "Welcome <b>all</b>");
    const std::string request = Post("p-bo", ChatMessageType::RequestHelp);
    KPlayerPrefs::SetHelpCount(7);
    MyTribeScreen* screen = Open();
    ASSERT_EQ(page->shown(), SubScreen::MyTribe);
    ASSERT_TRUE(AwaitJoin(*screen));
    EXPECT_EQ(Rows(*screen), 2);
    // The content's height follows the number of rows: two rows of 103.65 make 207.3.
    EXPECT_FLOAT_EQ(screen->chatRectTransform->sizeDelta().y, 2 * 103.65f);
    EXPECT_EQ(screen->myTribe->nameText->text(), "Mages");
    EXPECT_EQ(KPlayerPrefs::GetHelpMax(), 15);
    EXPECT_EQ(screen->lifeCount->text(), "7/15");
    // The slider shows the same ratio as the label, 7 of 15, or about 0.467.
    EXPECT_FLOAT_EQ(screen->slider->value(), 7.f / 15.f);
    ASSERT_TRUE(RequestRow(*screen, request));
    EXPECT_TRUE(RequestRow(*screen, request)->sendHelpBtn->gameObject().activeSelf()) << "Bo's request can be answered";
    EXPECT_TRUE(screen->requestLivesBtn->gameObject().activeSelf());

    // The stand-in drops the connection: the hub comes back and joins again, adding nothing.
    chat.hub().DropAll();
    ASSERT_TRUE(AwaitJoin(*screen, 2));
    Frames(3);
    EXPECT_EQ(Rows(*screen), 2) << "a second join repeats the room's messages";

    // Enabled again: the chat starts over, the helps waiting for a row stay.
    screen->lifeMessages["not-shown-yet"] = {"p-ana"};
    page->RefreshTribeScreen();
    // Read straight after the refresh with no frame in between; the rows come back once the third
    // join is answered.
    EXPECT_EQ(screen->displayList.size(), 0u);
    ASSERT_TRUE(AwaitJoin(*screen, 3));
    Frames(3);
    EXPECT_EQ(Rows(*screen), 2);
    EXPECT_EQ(screen->lifeMessages.count("not-shown-yet"), 1u);

    // The card's more-information button opens the tribe's information.
    ASSERT_TRUE(screen->myTribe->btnMoreInfo->Press());
    Frames(3);
    EXPECT_EQ(TopPopup(), "PopupMyTribeInfo");
}

// The request at 12:00 blocks for a nominal eight hours, to 20:00, but the last hour does not
// count. At 19:00:00 exactly one hour is left and the button is still blocked; at 19:00:01 there
// are 3599 seconds left and it is free. The clock is installed before the screen opens so that the
// whole cooldown runs on it.
TEST_F(MyTribeScreenTest, ARequestAtNoonBlocksTheButtonUntilJustAfterSeven) {
    testsupport::InstalledClock clock;
    clock.clock->SetUtcNow(engine::DateTime(2024, 1, 15, 12, 0, 0));
    Join("device-A", "Asker");
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    EXPECT_EQ(screen->requestLivesImage->color(), engine::Color(1, 1, 1, 1));

    ASSERT_TRUE(screen->requestLivesBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::RequestHelp) == 1; }));
    // The hub having received the call does not mean that the row exists: the screen adds it when
    // the message comes back, so this is a wait of its own.
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return Rows(*screen) == 1; })) << "the request comes back as the player's row";
    EXPECT_FALSE(screen->sendLifeMessages.begin()->second->sendHelpBtn) << "the player's own row has no send button";
    EXPECT_EQ(screen->requestLivesImage->color(), engine::Color(0.795f, 0.795f, 0.795f, 1));
    EXPECT_EQ(screen->requestLivesLabel->color(), engine::Color(1, 1, 1, 0.5f));
    EXPECT_FLOAT_EQ(screen->heart->alpha(), 0.5f);
    EXPECT_FALSE(screen->requestHelpTimer->gameObject().activeSelf()) << "hidden until the player presses";
    EXPECT_EQ(SentRecords("tribe_interaction").size(), 1u);
    page->RefreshTribeScreen();
    EXPECT_FLOAT_EQ(screen->heart->alpha(), 0.5f) << "enabled again by the page, the screen keeps the cooldown";
    ASSERT_TRUE(AwaitJoin(*screen, 2));

    // Pressed while blocked: the text flashes, nothing is sent.
    ASSERT_TRUE(screen->requestLivesBtn->Press());
    Frames(2);
    EXPECT_TRUE(screen->requestHelpTimer->gameObject().activeSelf());
    // The installed clock still stands at noon, so the full eight hours remain however many frames
    // have run.
    EXPECT_EQ(screen->requestHelpTimer->text(), "Available again in 8h 0m");
    Frames(300);
    EXPECT_FALSE(screen->requestHelpTimer->gameObject().activeSelf()) << "the flash ends";

    clock.clock->SetUtcNow(engine::DateTime(2024, 1, 15, 19, 0, 0));
    // Called by hand so that the button and its text are worked out for the new time at once,
    // without waiting.
    screen->ChatTick();
    EXPECT_EQ(screen->requestHelpTimer->text(), "Available again in 1h 0m");
    EXPECT_FLOAT_EQ(screen->heart->alpha(), 0.5f);
    clock.clock->SetUtcNow(engine::DateTime(2024, 1, 15, 19, 0, 1));
    screen->ChatTick();
    EXPECT_EQ(screen->requestLivesImage->color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(screen->requestLivesLabel->color(), engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(screen->heart->alpha(), 1.f);
    ASSERT_TRUE(screen->requestLivesBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::RequestHelp) == 2; }));
    // The first press sent one request and this one the second, so the press while blocked added
    // none.
    EXPECT_EQ(Sent(ChatMessageType::RequestHelp), 2u);
}

TEST_F(MyTribeScreenTest, EveryControlChecksTheNetworkAndALostHubSendsNothing) {
    Join("device-A", "Asker");
    const std::string request = Post("p-bo", ChatMessageType::RequestHelp);
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    ASSERT_TRUE(RequestRow(*screen, request));
    LivesMessageHelper* row = RequestRow(*screen, request);
    // Taken after the join, as the number that the presses made offline must leave unchanged.
    const size_t calls = chat.hub().CallCount("SendMessage");

    network->SetOnline(false);
    screen->messageInputField->SetText("hello");
    const struct {
        const char* control;
        std::function<void()> press;
    } controls[] = {
        {"submit button", [&] { screen->submitBtn->Press(); }},
        {"input's submit key", [&] { screen->messageInputField->onSubmit.Invoke("hello"); }},
        {"request button", [&] { screen->requestLivesBtn->Press(); }},
        {"card's more information", [&] { screen->myTribe->btnMoreInfo->Press(); }},
        {"row's send button", [&] { row->sendHelpBtn->Press(); }},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control);
        c.press();
        Frames(2);
        EXPECT_EQ(TopPopup(), "PopupInfo");
        EXPECT_EQ(Opened(PopupType::PopupMyTribeInfo), 0);
        // Each round starts without popups; otherwise the alert raised by one control would
        // satisfy the check for the next.
        manager->HideAllPopups();
        Frames(2);
    }
    // Gives a message sent late the chance to reach the hub before the calls are compared.
    Frames(10);
    EXPECT_EQ(chat.hub().CallCount("SendMessage"), calls);
    EXPECT_EQ(screen->messageInputField->text(), "hello") << "nothing was taken from the field";

    // Online, but the hub is gone: asking and helping show the connection problem.
    network->SetOnline(true);
    // Refusal has to be set before the drop. The hub reconnects by itself after a drop, so in the
    // other order it could be connected again.
    chat.hub().SetRefusing(true);
    chat.hub().DropAll();
    ASSERT_TRUE(RunUntilReal([&] { return !screen->hub->IsConnected(); }));
    ASSERT_TRUE(screen->requestLivesBtn->Press());
    Frames(2);
    EXPECT_EQ(TopPopup(), "PopupInfo");
    // The cooldown may start only with a request that went out; otherwise the player would wait
    // hours for help nobody was asked for.
    EXPECT_EQ(MyTribeScreen::timeWhenReqActive, engine::DateTime::MinValue) << "no cooldown without a request";
    manager->HideAllPopups();
    screen->SendLivesMessage(request, ChatMessageType::SendHelp, "p-bo");
    Frames(2);
    EXPECT_EQ(TopPopup(), "PopupInfo");
    // Without the chat the helping stops before the server is told, so no life is given that the
    // room never hears about.
    EXPECT_EQ(RequestsTo("LifeSentMultiKey"), 0u);
}

TEST_F(MyTribeScreenTest, TextsOfBlanksAreNotSentAndOthersGoAsTyped) {
    Join("device-A", "Asker");
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    screen->messageInputField->SetText("   ");
    screen->submitBtn->Press();
    // A text of blanks is taken out of the field even though it is not sent.
    EXPECT_EQ(screen->messageInputField->text(), "");
    screen->messageInputField->SetText("  hi there ");
    screen->messageInputField->onSubmit.Invoke("  hi there ");
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::Text) == 1; }));
    for (const auto& call : chat.hub().Calls())
        if (call.method == "SendMessage") {
            // Argument 2 of SendMessage is the text. The loop checks each such call, so a sent
            // text of blanks would fail here as well as trimmed spaces.
            EXPECT_EQ(call.arguments.at(2), "  hi there ");
        }
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return Rows(*screen) == 1; })) << "shown once the hub sends it back";
    // One increment for two submits: the text of blanks was not counted.
    EXPECT_EQ(CallsOf("IncrementUserProperties").size(), 1u);
}

TEST_F(MyTribeScreenTest, TheFifteenthLifeRewardsOnceAndAFailedReplyCountsNothing) {
    Join("device-A", "Helper");
    const std::string first = Post("p-bo", ChatMessageType::RequestHelp);
    const std::string second = Post("p-ana", ChatMessageType::RequestHelp);
    // Two below the maximum of 15: the first help makes 14, the failed one leaves it there, and
    // the third reaches 15 and brings the reward.
    KPlayerPrefs::SetHelpCount(13);
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    ASSERT_TRUE(RequestRow(*screen, first) && RequestRow(*screen, second));

    ASSERT_TRUE(RequestRow(*screen, first)->sendHelpBtn->Press());
    ASSERT_TRUE(RunUntilReal([] { return KPlayerPrefs::GetHelpCount() == 14; }));
    EXPECT_EQ(screen->lifeCount->text(), "14/15");
    EXPECT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::SendHelp) == 1; }));

    // Set before the press so that it meets that press's request. It spoils one reply only: the
    // third help below succeeds without the fault being cleared.
    backend.InjectFault("LifeSentMultiKey", standin::Fault::Garbled);
    ASSERT_TRUE(RequestRow(*screen, second)->sendHelpBtn->Press());
    // The count is expected not to change, so it gives nothing to wait for. The test waits for the
    // second request and idle workers instead, then runs frames so that the reply can be handled.
    ASSERT_TRUE(RunUntilReal([&] { return RequestsTo("LifeSentMultiKey") == 2 && engine::WorkerPool::WaitUntilIdle(10ms); }));
    Frames(5);
    EXPECT_EQ(KPlayerPrefs::GetHelpCount(), 14) << "a garbled reply counts nothing";
    EXPECT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::SendHelp) == 2; })) << "the chat message stays sent";

    // Starts from a known value, so the 1 found at the end must have been written by the reply.
    tribes().Player->rewardType = 0;
    // Posted while the screen is open, so this request arrives over the live connection and not
    // with the room's earlier messages.
    const std::string third = Post("p-bo", ChatMessageType::RequestHelp);
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return RequestRow(*screen, third) != nullptr; }));
    ASSERT_TRUE(RequestRow(*screen, third)->sendHelpBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Opened(PopupType::PopupDeepLinkReward) > 0; }));
    Frames(5);
    EXPECT_EQ(Opened(PopupType::PopupDeepLinkReward), 1);
    // The fifteenth help starts a new cycle at 0 instead of leaving the count at 15.
    EXPECT_EQ(KPlayerPrefs::GetHelpCount(), 0);
    EXPECT_EQ(screen->lifeCount->text(), "0/15");
    EXPECT_FLOAT_EQ(screen->slider->value(), 0.f);
    EXPECT_EQ(tribes().Player->rewardType, 1) << "the next cycle's reward from the reply";
    size_t rewarded = 0;
    for (const auto& record : SentRecords("tribe_interaction")) rewarded += record.data.dump().find("Reward Received") != std::string::npos;
    EXPECT_EQ(rewarded, 1u);
}

TEST_F(MyTribeScreenTest, ARefusedChatForgetsTheTribeAndThePageListsTribesToJoin) {
    Join("device-A", "Leaver");
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    // Left on the server behind the device's back; the room is refused at the next join.
    bool left = false;
    // Goes to the web service directly, so Tribes still holds the tribe when the hub tries to join
    // again.
    KDBWebService::Instance()->TeamsLeaveTeam([&](bool ok) { left = ok; });
    ASSERT_TRUE(RunUntilReal([&] { return left; }));
    chat.hub().DropAll();
    // The test does not refresh the page here. The refused join clears both the tribe and the
    // player, and the page changes its sub-screen in answer.
    ASSERT_TRUE(RunUntilReal([&] { return page->shown() == SubScreen::NoTribe; }, 15s));
    EXPECT_FALSE(tribes().MyTribe);
    EXPECT_FALSE(tribes().Player);
    EXPECT_EQ(log.CountContaining("MyTribeScreen.ChatNotAvailable"), 1);
    EXPECT_TRUE(page->tribeSearchScreen->gameObject().activeSelf());
    EXPECT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 0; })) << "the refused join leaves no busy count";
}

TEST_F(MyTribeScreenTest, ClosingKeepsTheShownMessagesClosesTheHubAndWritesTheCooldown) {
    Join("device-A", "Asker");
    Post("p-ana", ChatMessageType::Text, "kept");
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    ASSERT_EQ(chat.hub().PeerCount(), 1u);
    // A date that no press in this test could have produced, so finding it after Close shows that
    // closing wrote the static value out.
    MyTribeScreen::timeWhenReqActive = engine::DateTime(2030, 5, 1, 8, 0, 0);
    Close();
    ExpectLeftBehind(engine::DateTime(2030, 5, 1, 8, 0, 0), {"kept"});

    // A stored value that is no number is no cooldown.
    engine::Prefs::SetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, "soon");
    // Text that cannot be read as a number falls back to MinValue, so a damaged setting does not
    // block the request button.
    EXPECT_EQ(MyTribeScreen::ReadCooldown(), engine::DateTime::MinValue);
}

TEST_F(MyTribeScreenTest, OneMateAsksAnotherHelpsAndTheLifeReachesTheAsker) {
    Join("device-A", "Asker");
    // Copied into a string because the player in Tribes is replaced when the second device joins.
    const std::string asker = *tribes().Player->id;
    MyTribeScreen* screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    ASSERT_TRUE(screen->requestLivesBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::RequestHelp) == 1; }));
    // Tribes and the player's settings are shared by the whole process, so the two devices take
    // turns: the asker's page closes before the helper joins.
    Close();

    Join("device-B", "Helper");
    const std::string helper = *tribes().Player->id;
    KPlayerPrefs::SetHelpCount(0);
    screen = Open();
    ASSERT_TRUE(AwaitJoin(*screen));
    // The request was sent before the helper opened the page, so it reaches this screen with the
    // room's earlier messages.
    ASSERT_EQ(screen->sendLifeMessages.size(), 1u);
    LivesMessageHelper* row = screen->sendLifeMessages.begin()->second.get();
    ASSERT_TRUE(row && row->sendHelpBtn);
    EXPECT_EQ(row->message.senderID, asker);
    ASSERT_TRUE(row->sendHelpBtn->Press());
    ASSERT_TRUE(RunUntilReal([] { return KPlayerPrefs::GetHelpCount() == 1; }));
    EXPECT_EQ(screen->lifeCount->text(), "1/15");
    Close();

    // The asker's next map entry fetches the life, and the lives popup accepts it.
    KPlayerPrefs::SetFirstDeviceId("device-A");
    tribes().ClearTribe();
    KDBWebService::Instance()->GetTribeLives();
    // TribesLives can be unset, so it is tested before its size is read. Each life is stored as
    // the id of the mate who gave it.
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::TribesLives && KPlayer::TribesLives->size() == 1; }));
    EXPECT_EQ(KPlayer::TribesLives->front(), helper);
    // A life carries only an id. The members have to be loaded before the popup opens so that it
    // can show the helper's name.
    tribes().Init();
    ASSERT_TRUE(RunUntilReal([&] { return tribes().TeamMembers.count(helper) == 1 && tribes().BusyCount() == 0; }));
    KPlayer::maxLives = 5;
    // Leaves room below the maximum of 5 for the accepted life, which takes the count from 0 to 1.
    KPlayer::lives = 0;
    manager->ShowPopupNow(PopupType::PopupMoreLives, {}, true);
    Frames(2);
    auto* popup = Top<PopupMoreLives>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->friendBoxRoot->childCount(), 1);
    EXPECT_EQ(popup->friendBoxRoot->GetChild(0)->GetComponent<MoreLivesDonor>()->memberName->text(),
              tribes().TeamMembers[helper].name.value_or("?"));
    ASSERT_TRUE(popup->acceptButton->Press());
    EXPECT_EQ(KPlayer::lives, 1);
    // The life is added during the press itself, while the emptied list is waited for. The server
    // must be told of the used life exactly once.
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::TribesLives && KPlayer::TribesLives->empty(); }));
    EXPECT_EQ(RequestsTo("LivesUsedTribesMultiKey"), 1u);
}

}  // namespace
