#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChatStandIn.h"
#include "TribeEndpoints.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "social/chat/ChatMessageTemplates.h"
#include "social/chat/LioraChatHub.h"
#include "social/chat/LivesMessageHelper.h"
#include "social/chat/TextMessageHelper.h"
#include "social/tribes/Tribes.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"

using namespace std::chrono_literals;
using namespace FernhollowChat;
using engine::Json;

namespace {

// The seed data gives the tribe no id, so the tests depend on the seeding to assign this one. It
// serves both as the room name and as the receiver of messages.
constexpr const char* kTeam = "team-1";

// A chat hub of the game against the chat stand-in, whose one room is the seeded tribe of Ana
// and Bo.
class ChatHubTest : public testsupport::BackendTest {
protected:
    ChatHubTest() : chat(backend.players()) {
        KLocalization::InitLanguage("EN");
        EXPECT_EQ(standin::SeedTribes(backend.players(), Json::parse(R"([{"name": "Mages", "members": [
                     {"id": "p-ana", "name": "Ana", "isCaptain": true, "facebookId": "fb-ana"},
                     {"id": "p-bo", "name": "Bo"}]}])")),
                  std::nullopt);
        EXPECT_GT(chat.Start(), 0);
        chat.hub().SetPingInterval(0ms);
        savedUrl_ = LioraChatHub::chatHubUrl;
        LioraChatHub::chatHubUrl = chat.Url();
        Tribes::Reload();
        As("p-ana");
        KPlayer::playerName = "Ana";
    }
    ~ChatHubTest() override {
        // The hub's callbacks write to counters and lists declared after it, which are destroyed
        // before it. Dropping the hub by hand first keeps a late callback from reaching dead
        // members.
        hub.reset();
        LioraChatHub::chatHubUrl = savedUrl_;
        Tribes::Instance().Player.reset();
        Tribes::Instance().TeamMembers.clear();
    }

    static void As(const std::string& memberId) {
        Member me;
        me.id = memberId;
        me.teamID = kTeam;
        Tribes::Instance().Player = me;
    }

    // A hub whose actions record what the stand-in sent, connected.
    void Connect() {
        // No separate start call is needed here. The listeners below are added after construction
        // and still hear the first connection, because it completes while RunUntilReal runs.
        hub = std::make_unique<LioraChatHub>([this] { ++notAvailable; },
                                             [this](const std::vector<ChatMessage>& list, ChatMessageSubjectType room) {
                                                 batches.push_back(list);
                                                 rooms.push_back(room);
                                             },
                                             [this](const ChatMessage& message, ChatMessageSubjectType room) {
                                                 single.push_back(message);
                                                 rooms.push_back(room);
                                             });
        hub->OnChatConnected.AddListener([this] { ++connected; });
        hub->OnChatDisconnected.AddListener([this] { ++disconnected; });
        hub->receiver = kTeam;
        ASSERT_TRUE(RunUntilReal([&] { return hub->IsConnected(); }));
    }

    // Keeps the order of arrival, so back() is the latest call of that method.
    std::vector<Json> Arguments(const std::string& method) {
        std::vector<Json> out;
        for (const auto& call : chat.hub().Calls())
            if (call.method == method) out.push_back(call.arguments);
        return out;
    }

    bool AwaitCalls(const std::string& method, size_t count) {
        return RunUntilReal([&] { return chat.hub().CallCount(method) >= count; });
    }

    standin::ChatStandIn chat;
    std::unique_ptr<LioraChatHub> hub;
    int notAvailable = 0, connected = 0, disconnected = 0;
    std::vector<std::vector<ChatMessage>> batches;
    std::vector<ChatMessage> single;
    std::vector<ChatMessageSubjectType> rooms;

private:
    std::string savedUrl_;
};

TEST_F(ChatHubTest, ServerMethodsGoOutByNameWithTheirArgumentsInOrder) {
    // Posted oldest first, yet the batch is expected newest first, so index 0 below is the second
    // post.
    chat.Post(kTeam, Json{{"senderID", "p-bo"}, {"playerName", "Bo"}, {"messageContent", "older"}, {"messageType", 2}});
    chat.Post(kTeam, Json{{"senderID", "p-bo"}, {"playerName", "Bo"}, {"messageContent", "newer"}, {"messageType", 2}});
    Connect();
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(chat.hub().Handshakes(), 1u);

    hub->JoinTeamChat();
    ASSERT_TRUE(RunUntilReal([&] { return batches.size() == 1; }));
    EXPECT_EQ(Arguments("JoinTeamChat"), std::vector<Json>{Json::array({"p-ana"})});
    ASSERT_EQ(batches[0].size(), 2u);
    EXPECT_EQ(batches[0][0].messageContent, "newer");
    EXPECT_EQ(batches[0][1].senderID, "p-bo");
    EXPECT_EQ(batches[0][1].recieverID, kTeam);
    EXPECT_EQ(rooms[0], ChatMessageSubjectType::Team);

    // The surrounding spaces must survive the trip unchanged, and the message type travels as its
    // number, 2 for Text.
    hub->SendMessage("  hello  ", ChatMessageType::Text);
    ASSERT_TRUE(RunUntilReal([&] { return single.size() == 1; }));
    EXPECT_EQ(Arguments("SendMessage"), std::vector<Json>{Json::array({"p-ana", "Ana", "  hello  ", 2, kTeam})});
    EXPECT_EQ(single[0].messageContent, "  hello  ");
    EXPECT_EQ(single[0].messageType, ChatMessageType::Text);
    EXPECT_EQ(single[0].playerName, "Ana");

    // The room kind is not sent: there is one room per player.
    hub->JoinChatRoom(ChatMessageSubjectType::Global);
    hub->LeaveChatRoom(ChatMessageSubjectType::Global);
    hub->GetMoreMessages(std::string("m2"), 638400000000000000);
    // A missing id goes out as a JSON null in its place, so the argument positions stay the same.
    hub->GetMoreMessages(std::nullopt, 0);
    // Calls arrive in the order they were sent, so once the second GetMoreMessages is in, the join
    // and leave before it have been recorded too.
    ASSERT_TRUE(AwaitCalls("GetMoreMessages", 2));
    EXPECT_EQ(Arguments("JoinTeamChat").back(), Json::array({"p-ana"}));
    EXPECT_EQ(Arguments("LeaveTeamChat"), std::vector<Json>{Json::array({"p-ana"})});
    EXPECT_EQ(Arguments("GetMoreMessages"),
              (std::vector<Json>{Json::array({kTeam, "m2", 638400000000000000}), Json::array({kTeam, nullptr, 0})}));
}

// The four calls made without a member record are dropped, not queued. Once the later message has
// come back, a queued call would show up in the exact counts below.
TEST_F(ChatHubTest, AnEmptyNameIsSentAsPlayerAndNothingGoesWithoutAMemberRecord) {
    Connect();
    Tribes::Instance().Player.reset();
    hub->SendMessage("lost", ChatMessageType::Text);
    hub->JoinTeamChat();
    hub->JoinChatRoom(ChatMessageSubjectType::Team);
    hub->LeaveChatRoom(ChatMessageSubjectType::Team);

    As("p-ana");
    KPlayer::playerName = "";
    hub->JoinTeamChat();
    hub->SendMessage("", ChatMessageType::RequestHelp);
    ASSERT_TRUE(RunUntilReal([&] { return single.size() == 1; }));
    EXPECT_EQ(Arguments("JoinTeamChat").size(), 1u);
    EXPECT_EQ(Arguments("LeaveTeamChat").size(), 0u);
    EXPECT_EQ(Arguments("SendMessage"), std::vector<Json>{Json::array({"p-ana", "Player", "", 0, kTeam})});
    EXPECT_EQ(single[0].playerName, "Player");
    EXPECT_EQ(single[0].messageType, ChatMessageType::RequestHelp);
}

TEST_F(ChatHubTest, APlayerWithoutATribeHearsChatNotAvailableAndCannotSendToTheRoom) {
    As("p-stranger");
    Connect();
    hub->JoinTeamChat();
    ASSERT_TRUE(RunUntilReal([&] { return notAvailable == 1; }));
    EXPECT_TRUE(batches.empty());
    // The stand-in refuses a sender who is no member of the room.
    hub->SendMessage("let me in", ChatMessageType::Text);
    ASSERT_TRUE(AwaitCalls("SendMessage", 1));
    // The call has been counted by now, and these frames leave time for a wrongly accepted message
    // to turn up.
    Frames(5);
    EXPECT_TRUE(chat.Messages(kTeam).empty());
}

TEST_F(ChatHubTest, ABrokenRecordIsSkippedAndTheBatchAfterItArrives) {
    Connect();
    // Set before joining, so the broken record goes ahead of the batch. The client has to log it,
    // skip it and keep the connection open.
    chat.hub().SendBrokenRecords(1);
    hub->JoinTeamChat();
    ASSERT_TRUE(RunUntilReal([&] { return batches.size() == 1; }));
    EXPECT_TRUE(hub->IsConnected());
    EXPECT_GT(log.CountContaining("skipped a broken record"), 0);
}

// The subscriber of the connected notification joins the room, as the chat screens do: a batch
// cut by a lost connection is not heard, and the reconnected client joins and hears it whole.
TEST_F(ChatHubTest, AConnectionDroppedMidBatchReconnectsAndJoinsAgain) {
    chat.Post(kTeam, Json{{"senderID", "p-bo"}, {"playerName", "Bo"}, {"messageContent", "hi"}, {"messageType", 2}});
    Connect();
    // Added after the first connection, so it fires just for the reconnect. That makes two joins
    // in all, one by hand and one from here.
    hub->OnChatConnected.AddListener([this] { hub->JoinTeamChat(); });
    chat.hub().DropMidRecord(1);
    hub->JoinTeamChat();
    ASSERT_TRUE(RunUntilReal([&] { return batches.size() == 1; }));
    EXPECT_EQ(connected, 2);
    // A drop that is repaired by reconnecting does not count as disconnected. The notification
    // waits until the client gives up or is closed.
    EXPECT_EQ(disconnected, 0);
    EXPECT_EQ(Arguments("JoinTeamChat").size(), 2u);
    ASSERT_EQ(batches[0].size(), 1u);
    EXPECT_EQ(batches[0][0].messageContent, "hi");
}

TEST_F(ChatHubTest, ReconnectionStopsOnceItsDelaysHaveRunOutWithTheHubStillDown) {
    Connect();
    // Refusing must be switched on before the drop, because the first retry comes without delay
    // and would otherwise succeed.
    chat.hub().SetRefusing(true);
    chat.hub().DropAll();
    ASSERT_TRUE(RunUntilReal([&] { return chat.hub().Refused() >= 1; }));
    EXPECT_EQ(hub->CurrentState(), engine::HubConnectionState::Reconnecting);
    EXPECT_EQ(disconnected, 0);
    // The default delays: 0, 2, 10 and 30 s.
    for (size_t refused = 2; refused <= 4; ++refused) {
        // At 60 frames a second this is 31 seconds, just over the longest delay of 30, so each
        // pass lets one more retry fall due. The real wait after it is for the socket to see the
        // refusal.
        Frames(60 * 31);
        ASSERT_TRUE(RunUntilReal([&] { return chat.hub().Refused() >= refused; })) << refused;
    }
    ASSERT_TRUE(RunUntilReal([&] { return disconnected == 1; }));
    EXPECT_EQ(hub->CurrentState(), engine::HubConnectionState::Closed);
    // Another 60 seconds of frames would expose a fifth attempt, but the count stays at four: one
    // for each delay.
    Frames(60 * 60);
    EXPECT_EQ(chat.hub().Refused(), 4u);
    EXPECT_EQ(connected, 1);
}

// Closing on purpose raises the same notification as running out of retries, so a listener cannot
// tell the two apart by it.
TEST_F(ChatHubTest, ClosingRaisesDisconnected) {
    Connect();
    hub->CloseConnection();
    ASSERT_TRUE(RunUntilReal([&] { return disconnected == 1; }));
    EXPECT_FALSE(hub->IsConnected());
}

// A message that does not read costs only itself.
TEST_F(ChatHubTest, AMessageThatDoesNotReadIsSkippedAndTheRestOfTheBatchKept) {
    Connect();
    chat.hub().AddMethod("Broken", [this](standin::HubServer::PeerId peer, const Json&) {
        Json good{{"id", "m1"}, {"senderID", "p-bo"}, {"recieverID", kTeam}, {"messageContent", "ok"},
                  {"messageType", 2}, {"date", 1}, {"playerName", "Bo"}};
        Json bad = good;
        bad["date"] = "yesterday";
        chat.hub().Invoke(peer, "ReceiveMessages", Json::array({Json::array({bad, good}), 3}));
        chat.hub().Invoke(peer, "ReceiveMessages", Json::array({"no list", 3}));
        return Json();
    });
    // Goes through the raw connection, as the hub has no method of this name.
    hub->connection->Invoke("Broken", Json::array());
    // The log line comes from the second call, so by then the first has been handled as well and
    // its batch can be checked.
    ASSERT_TRUE(RunUntilReal([&] { return log.CountContaining("skipped a ReceiveMessages call") > 0; }));
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 1u);
    EXPECT_EQ(batches[0][0].messageContent, "ok");
    EXPECT_GT(log.CountContaining("skipped a message that does not read"), 0);
}

// The stand-in's room: a message reaches every connection in it, and paging goes back from the
// message given, by date when the id is unknown.
TEST_F(ChatHubTest, TheStandInsRoomReachesEveryMemberAndPagesBackwards) {
    // Dates rise with the number in the text, so n25 is the newest and paging by date can be
    // worked out from i.
    for (int i = 1; i <= 25; ++i)
        chat.Post(kTeam, Json{{"senderID", "p-bo"}, {"playerName", "Bo"}, {"messageContent", "n" + std::to_string(i)},
                              {"messageType", 2}, {"date", 638400000000000000 + i}});
    Connect();
    std::vector<ChatMessage> heardByBo;
    // The base hub takes the player id with each call instead of reading the member record, which
    // lets one process act as two players. Its first two handlers may be null, since Bo listens
    // just for single messages.
    BaseChatHub bo(chat.Url(), nullptr, nullptr,
                   [&](const ChatMessage& message, ChatMessageSubjectType) { heardByBo.push_back(message); });
    bo.StartConnection();
    ASSERT_TRUE(RunUntilReal([&] { return bo.IsConnected(); }));
    bo.JoinTeamChat("p-bo");
    hub->JoinTeamChat();
    // Both joins must have arrived before anything is sent, or Bo might miss the message to the
    // room.
    ASSERT_TRUE(RunUntilReal([&] { return batches.size() == 1 && chat.hub().CallCount("JoinTeamChat") == 2; }));
    ASSERT_EQ(batches[0].size(), standin::ChatStandIn::kPageSize);
    EXPECT_EQ(batches[0].front().messageContent, "n25");
    // A page runs from n25 down to n6, which is 20 messages, and leaves n5 to n1 for the next
    // request.
    EXPECT_EQ(batches[0].back().messageContent, "n6");

    hub->GetMoreMessages(batches[0].back().id, batches[0].back().date);
    ASSERT_TRUE(RunUntilReal([&] { return batches.size() == 2; }));
    ASSERT_EQ(batches[1].size(), 5u);
    EXPECT_EQ(batches[1].front().messageContent, "n5");
    EXPECT_EQ(batches[1].back().messageContent, "n1");
    // With an unknown id the date decides, and the message of that very date is left out. The date
    // of n3 therefore yields n2 and n1.
    hub->GetMoreMessages(std::string("unknown"), 638400000000000000 + 3);
    ASSERT_TRUE(RunUntilReal([&] { return batches.size() == 3; }));
    ASSERT_EQ(batches[2].size(), 2u);
    EXPECT_EQ(batches[2].front().messageContent, "n2");

    hub->SendMessage("to all", ChatMessageType::Text);
    ASSERT_TRUE(RunUntilReal([&] { return single.size() == 1 && heardByBo.size() == 1; }));
    EXPECT_EQ(heardByBo[0].messageContent, "to all");
    EXPECT_EQ(heardByBo[0].senderID, "p-ana");
    // Bo's connection cannot speak for Ana.
    bo.SendMessage("p-ana", "Ana", "forged", ChatMessageType::Text, kTeam);
    ASSERT_TRUE(AwaitCalls("SendMessage", 2));
    Frames(5);
    // The 25 posted messages and "to all" make 26, so the message sent in Ana's name was not
    // stored.
    EXPECT_EQ(chat.Messages(kTeam).size(), 26u);
    // ApplyFault returns an error for a fault it does not know and nothing when it accepts one.
    EXPECT_EQ(chat.ApplyFault(Json{{"fault", "melt"}}).has_value(), true);
    EXPECT_EQ(chat.ApplyFault(Json{{"fault", "delay"}, {"ms", 0}}), std::nullopt);
}

// --- the history file -------------------------------------------------------------------------

class ChatHistoryTest : public testsupport::EngineTest {
protected:
    // Never connected: the history needs no hub.
    std::unique_ptr<BaseChatHub> NewHub() {
        return std::make_unique<BaseChatHub>("ws://127.0.0.1:9/chathub", nullptr, nullptr, nullptr);
    }
    std::string Path() const { return engine::Paths::DataFolder() + "/chatHistory.dat"; }
    // The player name carries markup on purpose, so a save and load that altered such characters
    // would be noticed.
    static ChatMessage Message(const std::string& id, ChatMessageType type, const std::string& content) {
        return ChatMessage(id, "p-bo", kTeam, content, type, engine::DateTime(638400000000000000), "Bo <b>");
    }
    // Binary mode writes the bytes exactly as given, which matters for the control characters and
    // line ends in the corrupt samples.
    void Write(const std::string& content) const {
        std::ofstream out(Path(), std::ios::binary);
        out << content;
    }
};

TEST_F(ChatHistoryTest, TheMapSurvivesASaveAndALoad) {
    auto hub = NewHub();
    hub->AddHistory(ChatMessageSubjectType::Team, {Message("m2", ChatMessageType::RequestHelp, ""),
                                                   Message("m1", ChatMessageType::Text, "é \"quoted\"\n")});
    hub->AddHistory(ChatMessageSubjectType::Global, {Message("g1", ChatMessageType::SendHelp, "m0")});
    // A second hub starts with an empty map, so whatever it holds after loading must have come
    // from the file. No explicit save is needed, since AddHistory writes at once.
    auto again = NewHub();
    again->LoadHistory();
    ASSERT_EQ(again->chatHistory.size(), 2u);
    const auto& team = again->chatHistory[ChatMessageSubjectType::Team];
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0].id, "m2");
    EXPECT_EQ(team[0].messageType, ChatMessageType::RequestHelp);
    EXPECT_EQ(team[1].messageContent, "é \"quoted\"\n");
    EXPECT_EQ(team[1].date, 638400000000000000);
    EXPECT_EQ(team[1].playerName, "Bo <b>");
    EXPECT_EQ(team[1].recieverID, kTeam);
    EXPECT_EQ(again->chatHistory[ChatMessageSubjectType::Global][0].messageContent, "m0");
}

TEST_F(ChatHistoryTest, ACorruptFileIsDeletedAndTheChatStartsEmpty) {
    // Covers a message id of the wrong type, text that is no JSON, a version that is not accepted,
    // and raw bytes. The explicit length of 3 keeps the leading zero byte from ending the string.
    for (const std::string& broken : std::vector<std::string>{"{\"version\": 1, \"rooms\": {\"3\": [{\"id\": 5}]}}", "not json at all",
                                     "{\"version\": 99, \"rooms\": {}}", std::string("\0\1\2", 3)}) {
        SCOPED_TRACE(broken);
        Write(broken);
        auto hub = NewHub();
        // A leftover entry in memory shows that a failed load clears the map instead of leaving
        // the old one in place.
        hub->chatHistory[ChatMessageSubjectType::Team] = {Message("stale", ChatMessageType::Text, "x")};
        hub->LoadHistory();
        EXPECT_TRUE(hub->chatHistory.empty());
        EXPECT_FALSE(std::filesystem::exists(Path()));
    }
    EXPECT_GT(log.CountContaining("chat history"), 0);
}

TEST_F(ChatHistoryTest, AMissingOrEmptyFileIsAnEmptyMap) {
    auto hub = NewHub();
    hub->LoadHistory();
    EXPECT_TRUE(hub->chatHistory.empty());
    Write("");
    hub->LoadHistory();
    EXPECT_TRUE(hub->chatHistory.empty());
    // An empty file is treated as no history and left where it is, unlike a corrupt one, which is
    // deleted.
    EXPECT_TRUE(std::filesystem::exists(Path()));
}

TEST_F(ChatHistoryTest, AddSavesAtOnceRemoveOnlyInMemoryAndGetAddsAnEmptyList) {
    auto hub = NewHub();
    hub->AddHistory(ChatMessageSubjectType::Team, {Message("m1", ChatMessageType::Text, "kept")});
    hub->RemoveHistory(ChatMessageSubjectType::Team);
    EXPECT_FALSE(hub->chatHistory.count(ChatMessageSubjectType::Team));
    // The removal was not saved, so a fresh hub still finds the team's message in the file.
    auto reader = NewHub();
    reader->LoadHistory();
    ASSERT_EQ(reader->chatHistory[ChatMessageSubjectType::Team].size(), 1u);

    EXPECT_TRUE(hub->GetRoomHistory(ChatMessageSubjectType::Global).empty());
    EXPECT_TRUE(hub->chatHistory.count(ChatMessageSubjectType::Global));
    // GetRoomHistory hands out a reference into the map, so this push changes the hub's own list.
    // It reaches the file with the next save.
    hub->GetRoomHistory(ChatMessageSubjectType::Global).push_back(Message("g", ChatMessageType::Text, "later"));
    EXPECT_EQ(hub->chatHistory[ChatMessageSubjectType::Global].size(), 1u);
    // The next save writes what memory holds.
    hub->SaveHistory();
    // The reader still holds the team list from its first load. Its absence now shows that loading
    // replaces the map and does not merge into it.
    reader->LoadHistory();
    EXPECT_FALSE(reader->chatHistory.count(ChatMessageSubjectType::Team));
    EXPECT_EQ(reader->chatHistory[ChatMessageSubjectType::Global].size(), 1u);
}

// --- relative times ---------------------------------------------------------------------------

TEST(ChatMessageTime, ReadsTheDaysHoursAndMinutesSinceSending) {
    KLocalization::InitLanguage("EN");
    const engine::DateTime now(2024, 1, 15, 12, 0, 0);
    // Units are cut off, not rounded: 90 seconds is 1 minute, and 1 hour 59 minutes is still 1
    // hour. Both 25 and 47 hours are one whole day and read as yesterday, while 49 hours makes 2
    // days. A message from the future, here by 30 seconds, reads as Now.
    struct Case {
        int64_t secondsAgo;
        std::string shown;
    } cases[] = {
        {0, "Now"},
        {59, "Now"},
        {90, "1 min ago"},
        {59 * 60 + 59, "59 min ago"},
        {3600 + 59 * 60, "1 hour ago"},
        {2 * 3600, "2 hours ago"},
        {23 * 3600 + 59 * 60, "23 hours ago"},
        {25 * 3600, "yesterday"},
        {47 * 3600, "yesterday"},
        {49 * 3600, "2 days ago"},
        {-30, "Now"},
    };
    for (const Case& c : cases) {
        ChatMessage message("m", "p", kTeam, "", ChatMessageType::Text, now.AddSeconds(static_cast<double>(-c.secondsAgo)), "");
        EXPECT_EQ(message.GetTimeSince(now), c.shown) << c.secondsAgo;
    }
}

// --- message views ----------------------------------------------------------------------------

class ChatMessageViewTest : public testsupport::EngineTest {
protected:
    // Ana is the local player and Bo the one entry in the member table. Rows compare senders and
    // helpers with the first and look up pictures in the second, so both must be in place before a
    // row is set up.
    ChatMessageViewTest() {
        KLocalization::InitLanguage("EN");
        ChatMessageTemplates::Register();
        canvas = engine::DefaultControls::CreateCanvas("Canvas");
        Tribes::Reload();
        Member me;
        me.id = "p-ana";
        me.teamID = kTeam;
        Tribes::Instance().Player = me;
        Member bo;
        bo.id = "p-bo";
        bo.facebookId = "fb-bo";
        Tribes::Instance().TeamMembers["p-bo"] = bo;
    }
    ~ChatMessageViewTest() override {
        Tribes::Instance().Player.reset();
        Tribes::Instance().TeamMembers.clear();
    }

    // Builds a row under the canvas and fills it with the message. If the template or its
    // component is missing, the failure is recorded and null is returned, so callers check the
    // pointer before using it.
    template <class T>
    T* Row(const char* templateName, const ChatMessage& message) {
        engine::GameObject* row = engine::Templates::Instantiate(templateName, canvas);
        EXPECT_NE(row, nullptr);
        auto* helper = row ? row->GetComponent<T>() : nullptr;
        EXPECT_NE(helper, nullptr);
        if (helper) helper->SetupMessage(message);
        return helper;
    }
    // The id r1 matters: a help refers to its request by this id.
    ChatMessage Request(const std::string& sender) const {
        return ChatMessage("r1", sender, kTeam, "", ChatMessageType::RequestHelp, clock.clock->UtcNow(), "Bo");
    }
    // Counts as shown only if the button is both visible and pressable.
    static bool ButtonShown(LivesMessageHelper* row) {
        auto* button = row->sendHelpBtn.get();
        return button && button->gameObject().activeSelf() && button->interactable();
    }

    testsupport::InstalledClock clock;
    engine::GameObject* canvas = nullptr;
};

TEST_F(ChatMessageViewTest, TheSendButtonIsNeverShownOnThePlayersOwnRequest) {
    auto* own = Row<LivesMessageHelper>(ChatMessageTemplates::OtherRequestedHelp, Request("p-ana"));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(ButtonShown(own));
    // Another player's help refreshes the row, and that refresh must not bring the button back on
    // Ana's own request.
    own->IncrementHelpCount("p-bo");
    EXPECT_FALSE(ButtonShown(own));
    auto* theirs = Row<LivesMessageHelper>(ChatMessageTemplates::OtherRequestedHelp, Request("p-bo"));
    EXPECT_TRUE(ButtonShown(theirs));
}

TEST_F(ChatMessageViewTest, HelpsCountToFiveAndThePlayersOwnHelpHidesTheButtonAtOnce) {
    auto* row = Row<LivesMessageHelper>(ChatMessageTemplates::OtherRequestedHelp, Request("p-bo"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->helpCountTxt->text(), "0/5");
    EXPECT_FALSE(row->IncrementHelpCount("p-cy"));
    EXPECT_TRUE(ButtonShown(row));
    // This is the local player's id, so the button goes although the count is just 2 of 5.
    EXPECT_FALSE(row->IncrementHelpCount("p-ana"));
    EXPECT_FALSE(ButtonShown(row));
    EXPECT_EQ(row->helpCountTxt->text(), "2/5");
    // Two helps of five fill the bar to 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(row->progressBar->value(), 0.4f);
    EXPECT_FALSE(row->IncrementHelpCount("p-dee"));
    EXPECT_FALSE(row->IncrementHelpCount("p-eve"));
    // The result turns true with the help that completes the request, here the fifth. The four
    // before it return false.
    EXPECT_TRUE(row->IncrementHelpCount("p-fay"));
    EXPECT_EQ(row->helpCountTxt->text(), "5/5");

    // A full count hides it whoever helped last.
    auto* other = Row<LivesMessageHelper>(ChatMessageTemplates::OtherRequestedHelp, Request("p-bo"));
    // Set directly to 4, so a single help from someone else fills the count without Ana having
    // helped.
    other->helpedCount = 4;
    EXPECT_TRUE(other->IncrementHelpCount("p-cy"));
    EXPECT_FALSE(ButtonShown(other));
}

TEST_F(ChatMessageViewTest, SendingAHelpNamesTheRequestAndItsSender) {
    auto* row = Row<LivesMessageHelper>(ChatMessageTemplates::OtherRequestedHelp, Request("p-bo"));
    std::vector<std::tuple<std::string, ChatMessageType, std::string>> sent;
    row->sendMessage = [&](const std::string& content, ChatMessageType type, const std::string& to) {
        sent.emplace_back(content, type, to);
    };
    row->SendHelp();
    ASSERT_EQ(sent.size(), 1u);
    // The content of a help is the id of the request, not text, and it is addressed to the player
    // who asked.
    EXPECT_EQ(sent[0], std::make_tuple(std::string("r1"), ChatMessageType::SendHelp, std::string("p-bo")));
    // The button is hidden by the sending itself, without waiting for the help to come back from
    // the chat.
    EXPECT_FALSE(ButtonShown(row));
}

TEST_F(ChatMessageViewTest, NamesAndTextsShowAsWrittenBesideTheGamesOwnColour) {
    ChatMessage text("t1", "p-bo", kTeam, "<b>bold?</b>", ChatMessageType::Text, clock.clock->UtcNow(), "<color=red>Bo</color>");
    auto* row = Row<TextMessageHelper>(ChatMessageTemplates::TextReceived, text);
    ASSERT_NE(row, nullptr);
    // The plain text still contains the tags, which proves that they are shown as characters and
    // not applied as formatting.
    EXPECT_EQ(row->messageText->plainText(), "<b>bold?</b>");
    EXPECT_EQ(row->playerName->plainText(), "<color=red>Bo</color>");

    ChatMessage request = Request("p-bo");
    request.playerName = "<b>Bo</b>";
    auto* lives = Row<LivesMessageHelper>(ChatMessageTemplates::OtherRequestedHelp, request);
    EXPECT_EQ(lives->playerName->plainText(), "<b>Bo</b> is requesting lives");
    // The game's own colour tag must still be present in the raw name string, next to the player's
    // text that is shown literally.
    EXPECT_NE(lives->GetPlayerName().find("<color=#D8A3FF>is requesting lives</color>"), std::string::npos);
}

TEST_F(ChatMessageViewTest, TheTimeTextIsRefreshedEveryMinuteAndThePictureComesFromTheMemberTable) {
    ChatMessage text("t1", "p-bo", kTeam, "hi", ChatMessageType::Text, clock.clock->UtcNow(), "Bo");
    auto* row = Row<TextMessageHelper>(ChatMessageTemplates::TextReceived, text);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->timeSince->text(), "Now");
    // Moves the wall clock alone. The row goes on showing the old text until its own timer, which
    // runs on frames, comes round.
    clock.clock->Advance(119);
    // 59 seconds of frames fall short of the minute, and the 62 frames after them pass it. The row
    // then reads the clock, and 119 seconds come out as 1 whole minute.
    Frames(60 * 59);
    EXPECT_EQ(row->timeSince->text(), "Now");
    Frames(60 * 1 + 2);
    EXPECT_EQ(row->timeSince->text(), "1 min ago");
    EXPECT_EQ(row->avatarImage->_fbId, "fb-bo");

    // A sender outside the table keeps the template's picture.
    ChatMessage stranger("t2", "p-zed", kTeam, "hi", ChatMessageType::Text, clock.clock->UtcNow(), "Zed");
    // The lookup finds no entry for p-zed, so no picture id is set and the row is still built as
    // usual.
    auto* other = Row<TextMessageHelper>(ChatMessageTemplates::TextReceived, stranger);
    EXPECT_EQ(other->avatarImage->_fbId, "");
}

}  // namespace
