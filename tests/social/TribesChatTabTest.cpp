// The tribes window's chat tab on the backend and chat stand-ins: the room and its kept history,
// paging at the top, the request rows and their helps, the cooldown, the helping reward, a
// refused chat, a focus regain and what the tab leaves behind.
#include <gtest/gtest.h>
#include <httplib.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChatStandIn.h"
#include "TribeChatFixture.h"
#include "TribeEndpoints.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "foundation/TimeProvider.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/TutorialBubble.h"
#include "social/chat/LioraChatHub.h"
#include "social/chat/LivesMessageHelper.h"
#include "social/tribes/PopupTribes.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesChatTab.h"
#include "support/ManualTimeProvider.h"

using namespace std::chrono_literals;
using Features::Tribe::Scripts::TribeMainScreen;
using FernhollowChat::ChatMessageSubjectType;
using FernhollowChat::ChatMessageType;
using FernhollowChat::LivesMessageHelper;
using PopupType = KSingletonePopupController::PopupType;
using engine::Json;
using engine::TimeSpan;

namespace {

// The tests share one course: join a tribe, post the messages that should already be there, open
// the window, then act and wait. Messages posted before Open reach the tab in the room's first
// answer, later ones singly over the live connection.
class TribesChatTabTest : public socialtest::TribeChatTest {
protected:
    // The texts are set before a window exists, because the cooldown test reads the first one back
    // with [timer] filled in and the typing test reads the second from the tutorial bubble.
    TribesChatTabTest() {
        KLocalization::SetTexts("EN", {{"available_again_in", "Available again in [timer]"},
                                       {"tribe_chat_tutorial", "Chat here"}});
        TribeMainScreen::RegisterTemplates();
    }
    ~TribesChatTabTest() override {
        manager->HideAllPopups();
        Frames(2);
    }

    static Tribes& tribes() { return Tribes::Instance(); }

    // Opens the map's window, lets its own requests and the room's first answer land, and
    // shows the chat tab.
    TribesChatTab* Open() {
        // Read before the window is shown, so that the join made by opening it counts as one more
        // than this.
        joinsBefore = chat.hub().CallCount("JoinTeamChat");
        manager->ShowPopupNow(PopupType::PopupTribes, {std::any()}, false);
        Frames(2);
        window = Top<PopupTribes>();
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        // The window owns the tab; this pointer is only borrowed and ends with the window.
        tab = dynamic_cast<TribesChatTab*>(window->tabGroups[PopupTribes::kChatTabGroup].tab.get());
        EXPECT_NE(tab, nullptr);
        if (!tab) return nullptr;
        EXPECT_TRUE(window->tabGroups[PopupTribes::kChatTabGroup].switcher->toggleButton->Press());
        // Without a tribe no room is joined, so waiting for a connection there would only run into
        // the 15 seconds.
        if (tribes().MyTribe) {
            EXPECT_TRUE(RunUntilReal([&] { return tab->hub && tab->hub->IsConnected(); }, 15s));
        }
        Settle();
        return tab;
    }
    // Clears both borrowed pointers once the window is gone. Settle accepts a null tab, but Rows,
    // RequestRow and SegmentsShown need an open one.
    void Close() {
        manager->HideAllPopups();
        Frames(2);
        tab = nullptr;
        window = nullptr;
    }
    // Until the backend and the chat have been quiet for a few frames and no answer is awaited.
    void Settle() {
        // Counts rounds in a row with no new backend request, no new chat call and nothing
        // awaited. Any activity puts the count back to 0: a call seen in the fourth round means
        // five more quiet ones are needed.
        int quiet = 0;
        size_t seen = 0, calls = 0;
        // Real time, so a test that sets the game's clock by hand does not move this limit.
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (quiet < 5 && std::chrono::steady_clock::now() < deadline) {
            // Background work gets a moment to finish first, and the frame after it lets the game
            // take up the results.
            engine::WorkerPool::WaitUntilIdle(50ms);
            Frames(1);
            const size_t now = backend.Requests().size(), called = chat.hub().Calls().size();
            // The waiting flag counts only for a player in a tribe, since without one no answer
            // may come to clear it.
            const bool idle = tribes().BusyCount() == 0 && (!tab || !tab->isWaitingForMessages || !tribes().MyTribe);
            quiet = now == seen && called == calls && idle ? quiet + 1 : 0;
            seen = now;
            calls = called;
        }
        // A failed ASSERT in a helper leaves only the helper: the test is marked as failed but its
        // body runs on.
        ASSERT_EQ(quiet, 5) << "the window's requests never settled";
    }
    // A row that is to be destroyed can still hang in the box, so it is left out; the count is
    // right even before the next frame.
    int Rows() const {
        int rows = 0;
        engine::GameObject* box = tab->chatScrollbox.get();
        for (int i = 0; box && i < box->childCount(); ++i) rows += !box->GetChild(i)->IsDestroyRequested();
        return rows;
    }
    // Parsing is told not to throw: a malformed body still takes its place in the result, as a
    // discarded value, and so counts as a request.
    std::vector<Json> BodiesTo(const std::string& endpoint) const {
        std::vector<Json> bodies;
        for (const auto& request : backend.Requests())
            if (request.endpoint == endpoint) bodies.push_back(Json::parse(request.body, nullptr, false));
        return bodies;
    }
    // Null means that the request has no row. It looks up with find because operator[] would add
    // an empty entry to the tab's own map. Tests ask again each time they need a row, as a row can
    // go when a help arrives.
    LivesMessageHelper* RequestRow(const std::string& id) const {
        auto found = tab->sendLifeMessages.find(id);
        return found == tab->sendLifeMessages.end() ? nullptr : found->second.get();
    }
    int SegmentsShown() const {
        int shown = 0;
        for (const auto& segment : tab->lifeSegments) shown += segment->activeSelf();
        return shown;
    }
    // Looks through the whole stack, so a popup is found even when another lies over it.
    KSingletonePopupController::PopupStack::Element Opened(PopupType type) const {
        for (const auto& element : manager->popupStack.elements())
            if (element->type == type) return element;
        return nullptr;
    }
    // The room's history as a stopped game left it: the stand-in's messages, newest first.
    void KeepHistory() {
        Json room = Json::array();
        const std::vector<Json> messages = chat.Messages(tribeId);
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) room.push_back(*it);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a later Open reads it. Call this before Open, or the tab starts without the
        // history.
        std::ofstream(engine::Paths::DataFolder() + "/chatHistory.dat") << Json{{"version", 1}, {"rooms", {{"3", room}}}}.dump();
    }
    // 1 is the top of the list, 0 the bottom. The frame lets the tab notice the new position.
    void ScrollToTop() {
        tab->chatScrollView->SetVerticalNormalizedPosition(1);
        Frames(1);
    }

    // Both are set by Open, borrowed from the popup, and null before it and after Close.
    PopupTribes* window = nullptr;
    TribesChatTab* tab = nullptr;
    size_t joinsBefore = 0;
};

TEST_F(TribesChatTabTest, TheRoomJoinedOnConnectionShowsEachMessageOnceWithTheKeptHistoryBehindIt) {
    Join("device-A", "Reader");
    std::vector<std::string> ids;
    // The last argument is the age in minutes: "text 0" is 200 minutes old and "text 21" 179, so
    // the posting order is also the order by date.
    for (int i = 0; i < 22; ++i) ids.push_back(Post("p-ana", ChatMessageType::Text, "text " + std::to_string(i), 200 - i));
    KeepHistory();
    ASSERT_TRUE(Open());
    EXPECT_GE(chat.hub().CallCount("JoinTeamChat"), joinsBefore + 1);
    // The kept history holds all 22 messages, 20 of which the server sends too. Merged by message
    // that makes 22, not 42.
    ASSERT_EQ(tab->displayList.size(), 22u) << "the server's 20 newest, then the two older kept ones";
    // The list runs from newest to oldest, so the first message posted is at its back.
    EXPECT_EQ(tab->displayList.back().id, ids.front());
    EXPECT_EQ(Rows(), 20) << "as many rows as the batch held";
    EXPECT_TRUE(tab->hub->GetRoomHistory(ChatMessageSubjectType::Team).empty()) << "the kept history is dropped once used";
    // The box grows by 103.65 for a row, 2073 for these twenty.
    EXPECT_FLOAT_EQ(tab->chatRectTransform->sizeDelta().y, 20 * 103.65f);
    EXPECT_EQ(tribes().BusyCount(), 0);

    // Dropped, the hub comes back and joins again: only the message posted meanwhile is added.
    chat.hub().DropAll();
    // The post below waits until the drop has been noticed; sooner, it might still arrive as a
    // single live message instead of in the answer to the new join.
    ASSERT_TRUE(RunUntilReal([&] { return !tab->hub->IsConnected(); }));
    Post("p-bo", ChatMessageType::Text, "while away");
    // One join came from opening the window, the second from the hub's return.
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return chat.hub().CallCount("JoinTeamChat") >= joinsBefore + 2; }, 15s));
    Settle();
    EXPECT_EQ(tab->displayList.size(), 23u);
    EXPECT_EQ(Rows(), 23) << "the batch shows on from the rows there, the kept ones included";

    // A single message is shown only for the room shown.
    ASSERT_TRUE(tab->tabGroups[1].switcher->toggleButton->Press());
    // Pressing the button changes the room at once, without a frame between.
    EXPECT_EQ(tab->activeRoom, ChatMessageSubjectType::Global);
    Post("p-bo", ChatMessageType::Text, "unseen in the global room");
    // An answer asked for after the post comes behind it on the same connection.
    tab->CheckForUpdate();
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return !tab->isWaitingForMessages; }));
    EXPECT_EQ(Rows(), 23);
    EXPECT_EQ(tab->displayList.size(), 23u);
    ASSERT_TRUE(tab->tabGroups[0].switcher->toggleButton->Press());
    Post("p-bo", ChatMessageType::Text, "seen");
    // 23 rows and the new one: the message posted while the global room was shown has not been
    // added on coming back.
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return Rows() == 24; }));
    EXPECT_EQ(tab->displayList.front().messageContent, "seen");
}

TEST_F(TribesChatTabTest, TheTopShowsTenKeptMessagesFirstAndThenAsksTheServerFromTheOldestShown) {
    Join("device-A", "Reader");
    // 35 messages are more than the 20 of the first answer, which leaves 15 that only the kept
    // history can supply at first.
    for (int i = 0; i < 35; ++i) Post("p-ana", ChatMessageType::Text, "text " + std::to_string(i), 400 - i);
    KeepHistory();
    ASSERT_TRUE(Open());
    // The list and the rows differ on purpose: the list holds what the tab knows, the rows only
    // the part shown so far.
    ASSERT_EQ(tab->displayList.size(), 35u);
    ASSERT_EQ(Rows(), 20);

    ScrollToTop();
    Frames(1);
    EXPECT_EQ(Rows(), 30) << "ten of the kept messages";
    // While ten kept messages are still unshown, reaching the top costs no call.
    EXPECT_EQ(chat.hub().CallCount("GetMoreMessages"), 0u);

    // Only five known messages are left unshown now, too few for another ten, so this time the
    // server is asked.
    ScrollToTop();
    ASSERT_TRUE(RunUntilReal([&] { return chat.hub().CallCount("GetMoreMessages") == 1; }));
    const Json asked = CallsTo("GetMoreMessages").front();
    EXPECT_EQ(asked.at(0), tribeId);
    // Index 29 is the thirtieth newest, "text 5". Asking from the end of the list, "text 0", would
    // skip the five messages not yet shown.
    EXPECT_EQ(asked.at(1), tab->displayList[29].id) << "the oldest message shown";
    EXPECT_EQ(asked.at(2), tab->displayList[29].date);
    Settle();
    // The answer brings "text 4" to "text 0", which the list already holds from the kept history;
    // they get rows without being listed twice.
    EXPECT_EQ(Rows(), 35) << "the answer's older messages, each once";
    EXPECT_FALSE(tab->isWaitingForMessages);
}

TEST_F(TribesChatTabTest, AnEmptyRoomAsksForMoreWithNoMessageAndNoDate) {
    Join("device-A", "Reader");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Rows(), 0);
    ASSERT_TRUE(RunUntilReal([&] { return tab->hub->IsConnected(); }));
    // An empty room's list sits at its top, so the tab may have asked once already by itself.
    const size_t before = chat.hub().CallCount("GetMoreMessages");
    tab->CheckForUpdate();
    // The flag is up as soon as the call returns, before an answer can arrive, and that is what
    // Settle waits on.
    EXPECT_TRUE(tab->isWaitingForMessages);
    // Compared with the count before, not with 1, because the tab may have asked by itself. For
    // the same reason the last call is the one looked at below.
    ASSERT_TRUE(RunUntilReal([&] { return chat.hub().CallCount("GetMoreMessages") > before; }));
    const Json asked = CallsTo("GetMoreMessages").back();
    EXPECT_TRUE(asked.at(1).is_null());
    EXPECT_EQ(asked.at(2), 0);
    Settle();
    EXPECT_FALSE(tab->isWaitingForMessages);
}

TEST_F(TribesChatTabTest, RequestRowsCountTheHelpsThatCameFirstAndGoOnceFullOrOld) {
    Join("device-A", "Helper");
    // Four requests, one for each case: two helps, too old, full, and one help short of full. A
    // help carries the id of its request as its text, which is how the tab ties the two together.
    const std::string helped = Post("p-bo", ChatMessageType::RequestHelp, "", 60);
    Post("p-ana", ChatMessageType::SendHelp, helped, 50);
    Post("p-cy", ChatMessageType::SendHelp, helped, 40);
    // 480 minutes, exactly the eight hours at which a request no longer shows. Its help is only 30
    // minutes old, so the request's age decides, not the help's.
    const std::string old = Post("p-ana", ChatMessageType::RequestHelp, "", 8 * 60);
    Post("p-bo", ChatMessageType::SendHelp, old, 30);
    const std::string full = Post("p-cy", ChatMessageType::RequestHelp, "", 30);
    for (const char* helper : {"p-ana", "p-bo", "p-dee", "p-eve", "p-x"}) Post(helper, ChatMessageType::SendHelp, full, 20);
    const std::string almost = Post("p-dee", ChatMessageType::RequestHelp, "", 10);
    for (const char* helper : {"p-ana", "p-bo", "p-cy", "p-eve"}) Post(helper, ChatMessageType::SendHelp, almost, 5);
    ASSERT_TRUE(Open());

    // Asked by id through the map, so the check does not depend on where the rows stand.
    EXPECT_EQ(tab->sendLifeMessages.size(), 2u);
    ASSERT_TRUE(RequestRow(helped));
    EXPECT_EQ(RequestRow(helped)->helpCountTxt->text(), "2/5");
    ASSERT_TRUE(RequestRow(almost));
    EXPECT_EQ(RequestRow(almost)->helpCountTxt->text(), "4/5");
    EXPECT_FALSE(RequestRow(old)) << "eight hours old";
    EXPECT_FALSE(RequestRow(full)) << "helped five times already";
    EXPECT_EQ(tab->lifeMessages.count(old), 0u) << "its helps are forgotten";
    EXPECT_EQ(tab->lifeMessages.count(full), 0u);
    // Sixteen messages make two rows: helps get none of their own, they only change the count on
    // their request.
    EXPECT_EQ(Rows(), 2);
    // A kind this client does not know (the hub's reader passes it on as a number), with the
    // developer console on.
    KDebug::isKumbaDebugActive = true;
    tab->ReceiveMessage(FernhollowChat::ChatMessage("m-new", "p-ana", tribeId, "?", static_cast<ChatMessageType>(7),
                                                    TimeProvider::Current().UtcNow(), "Ana"),
                        ChatMessageSubjectType::Team);
    // The flag is static and would otherwise stay on for the tests that follow.
    KDebug::isKumbaDebugActive = false;
    EXPECT_EQ(log.CountContaining("Message type doesn't exist! Unknown message type: 7"), 1);
    EXPECT_EQ(Rows(), 2);

    // The fifth help on a shown request takes its row away.
    const float height = tab->chatRectTransform->sizeDelta().y;
    // The request stands at 4/5, so one more help fills it while it is shown, unlike the full one
    // above, which got no row to begin with.
    Post("p-x", ChatMessageType::SendHelp, almost);
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return !RequestRow(almost); }));
    // The box shrinks by exactly one row, so no gap is left where the request stood.
    EXPECT_FLOAT_EQ(tab->chatRectTransform->sizeDelta().y, height - 103.65f);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TribesChatTabTest, AskingOpensAgainSevenHoursLaterAndABlockedPressFlashesTheWait) {
    // The manual clock is set before joining and opening, so the times the tab works out start
    // from noon.
    testsupport::InstalledClock clock;
    const engine::DateTime noon(2024, 1, 15, 12, 0, 0);
    clock.clock->SetUtcNow(noon);
    Join("device-A", "Asker");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(tab->requestLivesBtn->gameObject().activeSelf());
    EXPECT_EQ(tab->requestLivesImage->color(), engine::Color(1, 1, 1, 1));

    ASSERT_TRUE(tab->requestLivesBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::RequestHelp) == 1; }));
    EXPECT_EQ(CallsTo("SendMessage").front().at(2), "") << "a request has no text";
    // The cooldown ends at 20:00, but the button opens once less than an hour of it is left: at
    // 18:59 61 minutes remain and it blocks, at 19:01 59 remain and it doesn't.
    EXPECT_EQ(TribesChatTab::timeWhenReqActive, noon.AddHours(8));
    EXPECT_EQ(tab->requestLivesImage->color(), engine::Color(0.44f, 0.44f, 0.44f, 0.8f));
    EXPECT_EQ(tab->requestLivesLabel->color(), engine::Color(0.7f, 0.7f, 0.7f, 0.8f));
    EXPECT_EQ(SentRecords("tribe_interaction").size(), 1u);

    // 6 h 59 min after asking: the minute's tick shows the wait; a press flashes it and sends nothing.
    clock.clock->SetUtcNow(noon.AddHours(6).AddMinutes(59));
    // 61 seconds at sixty frames a second, one more than a minute, so a tick falls within them.
    // The manual clock stays at 18:59, which makes the wait 1h 1m.
    Frames(61 * 60);
    EXPECT_EQ(tab->requestHelpTimer->text(), "Available again in 1h 1m");
    EXPECT_FALSE(tab->requestHelpTimer->gameObject().activeSelf());
    // Press succeeds even while the wait lasts: the button must stay pressable, or the player
    // could not be shown the timer.
    ASSERT_TRUE(tab->requestLivesBtn->Press());
    Frames(2);
    EXPECT_TRUE(tab->requestHelpTimer->gameObject().activeSelf());
    Frames(300);
    EXPECT_FALSE(tab->requestHelpTimer->gameObject().activeSelf()) << "the flash ends";

    // 7 h 1 min after asking the last hour no longer blocks.
    clock.clock->SetUtcNow(noon.AddHours(7).AddMinutes(1));
    // Calling the tick directly spares another minute of frames.
    tab->ChatTick();
    EXPECT_EQ(tab->requestLivesImage->color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(tab->requestLivesLabel->color(), engine::Color(1, 1, 1, 1));
    ASSERT_TRUE(tab->requestLivesBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::RequestHelp) == 2; }));
}

TEST_F(TribesChatTabTest, TextsGoAsTypedUnlessBlankAndTheGlobalRoomTakesNothing) {
    Join("device-A", "Writer");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(tribes().Tutorials.IsEnteredChatTab);
    EXPECT_EQ(tribes().TutorialBubble->text->text(), "Chat here");

    // The blank text goes by the button and the real one by the field's submit event, so both ways
    // of sending are used. A blank one clears the field and sends nothing.
    tab->messageInputField->SetText("   ");
    ASSERT_TRUE(tab->submitBtn->Press());
    EXPECT_EQ(tab->messageInputField->text(), "");
    tab->messageInputField->SetText("  hi there ");
    tab->messageInputField->onSubmit.Invoke("  hi there ");
    ASSERT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::Text) == 1; }));
    // The spaces around the text are kept: the blank check looks at the text but does not trim
    // what is sent. As this is the first call, it also shows that the blank text sent none.
    EXPECT_EQ(CallsTo("SendMessage").front().at(2), "  hi there ");
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return Rows() == 1; })) << "shown once the hub sends it back";
    EXPECT_EQ(CallsOf("IncrementUserProperties").size(), 1u);

    ASSERT_TRUE(tab->tabGroups[1].switcher->toggleButton->Press());
    // The frames give the switchers' animators time to reach the states checked below.
    Frames(20);
    EXPECT_FALSE(tab->requestLivesBtn->gameObject().activeSelf());
    EXPECT_FALSE(tab->submitBtn->interactable());
    EXPECT_FALSE(tab->messageInputField->interactable());
    EXPECT_FALSE(tab->noTribePanel->activeSelf());
    EXPECT_TRUE(tab->tabGroups[1].tab->tabPanel->activeSelf());
    EXPECT_FALSE(tab->tabGroups[0].tab->tabPanel->activeSelf());
    auto* globalLook = tab->tabGroups[1].switcher->gameObject().GetComponent<engine::Animator>();
    auto* tribeLook = tab->tabGroups[0].switcher->gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(globalLook->GetCurrentAnimatorStateInfo().name, "Selected");
    EXPECT_EQ(tribeLook->GetCurrentAnimatorStateInfo().name, "Deselected");
    // The field and the button are disabled here, so the text is set and submitted from code,
    // which tests the method's own refusal and not just the disabled controls.
    tab->messageInputField->SetText("to everyone");
    tab->SubmitMessage();
    Settle();
    EXPECT_EQ(Sent(ChatMessageType::Text), 1u) << "the global room sends nothing";

    // Shown again, the tab keeps the global room closed.
    window->tabGroups[PopupTribes::kMyTribeTabGroup].switcher->toggleButton->Press();
    // Going to another tab and back shows the chat tab anew; that must not enable the input while
    // the global room is still the active one.
    window->tabGroups[PopupTribes::kChatTabGroup].switcher->toggleButton->Press();
    EXPECT_EQ(tab->activeRoom, ChatMessageSubjectType::Global);
    EXPECT_FALSE(tab->submitBtn->interactable());
}

TEST_F(TribesChatTabTest, WithoutATribeTheRoomShowsItsPanelAndSendsNothing) {
    // No Join comes first, so Open goes straight on to Settle without waiting for a connection.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(tab->noTribePanel->activeSelf());
    EXPECT_FALSE(tab->requestLivesBtn->gameObject().activeSelf());
    EXPECT_FALSE(tab->submitBtn->interactable());
    EXPECT_EQ(chat.hub().CallCount("JoinTeamChat"), 0u) << "nothing is joined without a member record";
}

TEST_F(TribesChatTabTest, AskingOrHelpingWithoutAConnectionShowsTheConnectionProblem) {
    Join("device-A", "Helper");
    const std::string request = Post("p-bo", ChatMessageType::RequestHelp);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(RequestRow(request));
    // Refusing has to start before the drop, or the hub could reconnect before the presses below.
    chat.hub().SetRefusing(true);
    chat.hub().DropAll();
    ASSERT_TRUE(RunUntilReal([&] { return !tab->hub->IsConnected(); }));
    // Taken after the drop, so that any later SendMessage would show as a difference.
    const size_t calls = chat.hub().CallCount("SendMessage");

    ASSERT_TRUE(tab->requestLivesBtn->Press());
    Frames(2);
    EXPECT_EQ(TopPopup(), "PopupInfo");
    // MinValue stands for no cooldown. If a failed request set one, the player would wait hours
    // for a request that nobody got.
    EXPECT_EQ(TribesChatTab::timeWhenReqActive, engine::DateTime::MinValue) << "no cooldown without a request";
    // Hidden first, so that the PopupInfo found after the next press is the help's own.
    manager->HidePopup();
    Frames(2);
    ASSERT_TRUE(RequestRow(request)->sendHelpBtn->Press());
    Frames(2);
    EXPECT_EQ(TopPopup(), "PopupInfo");
    // Neither side hears of the help: no life is sent through the backend and no message through
    // the chat.
    EXPECT_EQ(BodiesTo("LifeSentMultiKey").size(), 0u);
    EXPECT_EQ(chat.hub().CallCount("SendMessage"), calls);
}

TEST_F(TribesChatTabTest, TheFifteenthHelpRewardsTheOldCycleAndAReplyAfterTheTabOnlyCounts) {
    Join("device-A", "Helper");
    const std::string first = Post("p-bo", ChatMessageType::RequestHelp);
    const std::string second = Post("p-ana", ChatMessageType::RequestHelp);
    // Two short of the fifteen that complete a cycle, so the first help only counts and the second
    // rewards.
    KPlayerPrefs::SetHelpCount(13);
    httplib::Client control("127.0.0.1", backend.Port());
    // The backend now holds 32 as the member's reward, while the tab's own record is set to 0
    // below. The two values tell the finished cycle's reward from the next one's.
    auto set = control.Post("/_standin/tribe-reward", Json{{"memberId", playerId}, {"rewardType", 32}}.dump(), "application/json");
    ASSERT_TRUE(set && set->status == 200);
    ASSERT_TRUE(Open());
    // Set once Open has settled, so that an answer still under way can't overwrite it.
    tribes().Player->rewardType = 0;
    EXPECT_EQ(tab->lifeSegments.size(), 15u);
    EXPECT_EQ(SegmentsShown(), 13);

    ASSERT_TRUE(RequestRow(first)->sendHelpBtn->Press());
    ASSERT_TRUE(RunUntilReal([] { return KPlayerPrefs::GetHelpCount() == 14; }));
    EXPECT_EQ(SegmentsShown(), 14);
    ASSERT_EQ(BodiesTo("LifeSentMultiKey").size(), 1u);
    EXPECT_EQ(BodiesTo("LifeSentMultiKey").front()["memberToSend"], "p-bo");
    EXPECT_TRUE(RunUntilReal([&] { return Sent(ChatMessageType::SendHelp) == 1; }));
    // The chat message carries the request's id, the same link by which the rows count their
    // helps.
    EXPECT_EQ(CallsTo("SendMessage").back().at(2), first) << "the help names its request";

    ASSERT_TRUE(RequestRow(second)->sendHelpBtn->Press());
    // The help takes the count from 14 to 15, which pays out and puts it back to 0.
    ASSERT_TRUE(RunUntilReal([&] { return Opened(PopupType::PopupDeepLinkReward) != nullptr; }));
    auto reward = Opened(PopupType::PopupDeepLinkReward);
    EXPECT_FALSE(reward->isNewType) << "on the older canvas";
    ASSERT_EQ(reward->param.size(), 3u);
    const auto rewards = std::any_cast<std::vector<Reward>>(reward->param[0]);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, RewardType::infinity_lives);
    EXPECT_EQ(rewards[0].amount, 20);
    EXPECT_TRUE(std::any_cast<bool>(reward->param[1])) << "granted when shown";
    EXPECT_EQ(std::any_cast<std::string>(reward->param[2]), "thank_you_for_helping_your_friends");
    EXPECT_EQ(KPlayerPrefs::GetHelpCount(), 0);
    EXPECT_EQ(SegmentsShown(), 0);
    // The payout above used the 0 held before the reply; only then does 32 take its place. Taken
    // the other way round, the player would get the next cycle's reward early.
    EXPECT_EQ(tribes().Player->rewardType, 32) << "the next cycle's reward from the reply";
    manager->HidePopup();
    Frames(5);

    // The reply lands after the window is gone: the help is counted, nothing is shown.
    KPlayerPrefs::SetHelpCount(14);
    const std::string third = Post("p-cy", ChatMessageType::RequestHelp);
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return RequestRow(third) != nullptr; }));
    // The held reply gives the test time to close the window while the request is still out.
    backend.SetHoldTime(1500ms);
    backend.InjectFault("LifeSentMultiKey", standin::Fault::Timeout);
    ASSERT_TRUE(RequestRow(third)->sendHelpBtn->Press());
    Close();
    // The count stops at 15 and isn't reset: with the tab gone there is nothing to show the
    // reward, so the finished cycle is left for later.
    ASSERT_TRUE(RunUntilReal([] { return KPlayerPrefs::GetHelpCount() == 15; }, 15s));
    Frames(5);
    EXPECT_EQ(Opened(PopupType::PopupDeepLinkReward), nullptr);

    // The next help shown rewards the cycle completed meanwhile, with amount 1 for its kind.
    set = control.Post("/_standin/tribe-reward", Json{{"memberId", playerId}, {"rewardType", 1}}.dump(), "application/json");
    ASSERT_TRUE(set && set->status == 200);
    // Posted before the window opens, so its row comes with the first answer and needs no wait.
    const std::string fourth = Post("p-dee", ChatMessageType::RequestHelp);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(RequestRow(fourth));
    ASSERT_TRUE(RequestRow(fourth)->sendHelpBtn->Press());
    ASSERT_TRUE(RunUntilReal([&] { return Opened(PopupType::PopupDeepLinkReward) != nullptr; }));
    const auto next = std::any_cast<std::vector<Reward>>(Opened(PopupType::PopupDeepLinkReward)->param[0]);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(static_cast<int>(next[0].type), 1);
    EXPECT_EQ(next[0].amount, 1);
    // This help is the sixteenth, so a cycle pays at fifteen or more, not just at fifteen, and the
    // count goes to 0 without carrying the extra one over.
    EXPECT_EQ(KPlayerPrefs::GetHelpCount(), 0);
}

TEST_F(TribesChatTabTest, ARefusedChatForgetsTheTribeAndWritesItsLine) {
    Join("device-A", "Leaver");
    ASSERT_TRUE(Open());
    bool left = false;
    // Leaves through the service, not the window, so the game still believes it has a tribe until
    // the chat turns it away.
    KDBWebService::Instance()->TeamsLeaveTeam([&](bool ok) { left = ok; });
    ASSERT_TRUE(RunUntilReal([&] { return left; }));
    // The hub comes back after the drop and tries to join a room the player is no longer in; that
    // refusal is what clears the tribe.
    chat.hub().DropAll();
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return !tribes().MyTribe; }, 15s));
    EXPECT_FALSE(tribes().Player);
    EXPECT_EQ(log.CountContaining("TribesChatTab.ChatNotAvailable"), 1);
    EXPECT_TRUE(tab->noTribePanel->activeSelf());
    EXPECT_EQ(window->joinTribeText->text(), KLocalization::Get("join")) << "the header follows";
    // The busy count must return to 0 after a refusal as well, since Settle treats anything else
    // as work under way.
    EXPECT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 0; }));
}

TEST_F(TribesChatTabTest, AFocusRegainWhileDisconnectedMakesANewHubThatJoinsAgain) {
    Join("device-A", "Reader");
    Post("p-ana", ChatMessageType::Text, "hello");
    ASSERT_TRUE(Open());
    ASSERT_EQ(Rows(), 1);
    // Kept only to compare addresses and not to be followed, as the hub behind it may be replaced.
    const auto* connected = tab->hub.get();
    // Focus has to be lost first for the second call to be a regain.
    app->SetFocused(false);
    app->SetFocused(true);
    Frames(2);
    EXPECT_EQ(tab->hub.get(), connected) << "connected, a regain only refreshes";

    chat.hub().SetRefusing(true);
    chat.hub().DropAll();
    ASSERT_TRUE(RunUntilReal([&] { return !tab->hub->IsConnected(); }));
    const auto* lost = tab->hub.get();
    const size_t joins = chat.hub().CallCount("JoinTeamChat");
    // The lost hub's next try is seconds of game time away; the regain comes first.
    chat.hub().SetRefusing(false);
    app->SetFocused(false);
    app->SetFocused(true);
    // Checked before a frame has run: the old rows may still be in the box, but Rows leaves out
    // those marked for destruction.
    EXPECT_EQ(Rows(), 0) << "the chat starts over";
    Frames(2);
    EXPECT_NE(tab->hub.get(), lost);
    // Counted from the joins before the regain, so an earlier join can't satisfy the wait.
    ASSERT_TRUE(RunUntilReal([&] { Frames(1); return chat.hub().CallCount("JoinTeamChat") > joins; }, 15s));
    Settle();
    EXPECT_EQ(Rows(), 1);
    // Two peers would mean that the old hub had reconnected beside the new one, and messages could
    // then arrive twice.
    EXPECT_EQ(chat.hub().PeerCount(), 1u) << "the replaced hub is not connected";
}

TEST_F(TribesChatTabTest, ClosingKeepsTheShownMessagesAndWritesTheCooldownInTicks) {
    Join("device-A", "Reader");
    Post("p-ana", ChatMessageType::Text, "kept");
    engine::Prefs::SetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, "soon");
    // The time is static and outlives the tab, so it gets a value that Open must replace; finding
    // MinValue afterwards shows that the stored text was read and rejected.
    TribesChatTab::timeWhenReqActive = engine::DateTime(2031, 1, 1, 0, 0, 0);
    // Counted before Open, so that the tab's own listener is not in the number compared after
    // Close.
    const size_t listeners = tribes().OnTribeJoined.Count();
    ASSERT_TRUE(Open());
    EXPECT_EQ(TribesChatTab::timeWhenReqActive, engine::DateTime::MinValue) << "a stored text that is no number";
    ASSERT_EQ(chat.hub().PeerCount(), 1u);
    // Set after Open, which overwrites the time with what is stored. Close then has a known value
    // to write.
    TribesChatTab::timeWhenReqActive = engine::DateTime(2030, 5, 1, 8, 0, 0);
    Close();
    ExpectLeftBehind(engine::DateTime(2030, 5, 1, 8, 0, 0), {"kept"});
    EXPECT_EQ(tribes().OnTribeJoined.Count(), listeners) << "the tab no longer listens";
}

}  // namespace
