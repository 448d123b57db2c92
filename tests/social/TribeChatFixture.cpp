#include "social/TribeChatFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <map>
#include <optional>

#include "TribeEndpoints.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "social/chat/LioraChatHub.h"
#include "social/tribes/TribeChatRoom.h"
#include "social/tribes/Tribes.h"

namespace socialtest {

using namespace std::chrono_literals;
using engine::Json;
using FernhollowChat::ChatMessageType;
using Features::Tribe::Scripts::TribeChatRoom;

namespace {

// A tick is 100 nanoseconds, so a minute has 60 x 10,000,000 of them.
constexpr int64_t kTicksPerMinute = 600'000'000;
const std::map<std::string, std::string> kMates = {
    {"p-ana", "Ana"}, {"p-bo", "Bo"}, {"p-cy", "Cy"}, {"p-dee", "Dee"}, {"p-eve", "Eve"}};

Tribes& tribes() { return Tribes::Instance(); }

}  // namespace

TribeChatTest::TribeChatTest() : chat(backend.players()) {
    KPopupPlaceholder::Install();
    KGameSettings::tribesEnabled = true;
    std::map<int32_t, LevelStats> scores;
    // Level 25 is where the tribes page unlocks, so the player has just enough levels.
    for (int i = 1; i <= 25; ++i) scores[i] = LevelStats(100, 1);
    KPlayer::SetLevelScores(scores);
    DeviceInfo::SetDeviceIDForTests("device-now");
    Json members = Json::array();
    for (const auto& [id, name] : kMates) members.push_back(Json{{"id", id}, {"name", name}, {"isCaptain", id == "p-ana"}});
    // An empty result means that the tribe was accepted.
    EXPECT_EQ(standin::SeedTribes(backend.players(), Json::array({Json{{"name", "Mages"}, {"members", members}}})), std::nullopt);
    EXPECT_GT(chat.Start(), 0);
    chat.hub().SetPingInterval(0ms);
    savedUrl_ = FernhollowChat::LioraChatHub::chatHubUrl;
    FernhollowChat::LioraChatHub::chatHubUrl = chat.Url();
    TribeChatRoom::timeWhenReqActive = engine::DateTime::MinValue;
    Tribes::Reload();
    tribes().ClearTribe();
    tribes().Tutorials = TribeTutorials{};
    network->SetOnline(true);
}

TribeChatTest::~TribeChatTest() {
    // The hub is stopped while the tribe's state still exists, and only then is that state
    // cleared.
    chat.Stop();
    FernhollowChat::LioraChatHub::chatHubUrl = savedUrl_;
    tribes().Indicator.reset();
    tribes().TutorialBubble.reset();
    tribes().ClearTribe();
    tribes().TeamMembers.clear();
    tribes().ResetAsync();
    KPlayer::TribesLives.reset();
    KPopupPlaceholder::Uninstall();
    TribeChatRoom::timeWhenReqActive = engine::DateTime::MinValue;
}

void TribeChatTest::Join(const std::string& device, const std::string& name) {
    KPlayerPrefs::SetFirstDeviceId(device);
    KPlayer::playerName = name;
    // What an earlier player left behind is dropped, so one test can join with several devices in
    // turn.
    tribes().ClearTribe();
    tribes().TeamMembers.clear();
    std::optional<std::vector<Team>> list;
    tribes().GetTribes([&](const auto& got) { list = got; }, "");
    ASSERT_TRUE(RunUntilReal([&] { return list.has_value(); }, 15s));
    ASSERT_EQ(list->size(), 1u);
    tribes().JoinTribe(list->front(), [](bool) {});
    // Joining takes several requests. The ids are read only when the player has one and no call is
    // under way. After a timeout they keep their former values.
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player && tribes().Player->id && tribes().BusyCount() == 0; }, 15s));
    tribeId = *tribes().MyTribe->id;
    playerId = *tribes().Player->id;
}

std::string TribeChatTest::Post(const std::string& sender, ChatMessageType type, const std::string& content,
                                int64_t minutesAgo) {
    const auto mate = kMates.find(sender);
    // On the game's clock, which a test may have set.
    return chat.Post(tribeId, Json{{"senderID", sender},
                                   {"playerName", mate != kMates.end() ? mate->second : sender},
                                   {"messageContent", content},
                                   {"messageType", static_cast<int>(type)},
                                   {"date", TimeProvider::Current().UtcNow().Ticks() - minutesAgo * kTicksPerMinute}});
}

std::vector<Json> TribeChatTest::CallsTo(const std::string& method) {
    std::vector<Json> found;
    for (const auto& call : chat.hub().Calls())
        if (call.method == method) found.push_back(call.arguments);
    return found;
}

size_t TribeChatTest::Sent(ChatMessageType type) {
    size_t count = 0;
    // The message type is the fourth argument of SendMessage, sent as a number. Each match adds 1
    // and each other message 0.
    for (const Json& arguments : CallsTo("SendMessage")) count += arguments.at(3) == static_cast<int>(type);
    return count;
}

size_t TribeChatTest::RequestsTo(const std::string& endpoint) const {
    size_t count = 0;
    for (const auto& request : backend.Requests()) count += request.endpoint == endpoint;
    return count;
}

std::string TribeChatTest::TopPopup() const {
    // An empty stack gives an empty string. This hides the base class's method of the same name,
    // which asks the popup manager instead.
    auto top = manager->popupStack.Top();
    return top ? std::string(KSingletonePopupController::PopupTypeName(top->type)) : "";
}

std::vector<std::string> TribeChatTest::KeptTexts() {
    std::ifstream in(engine::Paths::DataFolder() + "/chatHistory.dat");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing is told not to throw, so a missing or damaged file ends in an empty list and not in
    // an exception.
    const Json file = Json::parse(text.str(), nullptr, false);
    std::vector<std::string> texts;
    if (file.is_object() && file.contains("rooms") && file["rooms"].contains("3"))
        for (const Json& message : file["rooms"]["3"]) texts.push_back(message.value("messageContent", ""));
    return texts;
}

void TribeChatTest::ExpectLeftBehind(engine::DateTime cooldown, const std::vector<std::string>& texts) {
    // The connection closes on its own time, so the check runs frames until the hub has no peers
    // left.
    EXPECT_TRUE(RunUntilReal([&] { return chat.hub().PeerCount() == 0; })) << "the hub's connection is closed";
    // The cooldown is stored as the decimal text of its ticks.
    EXPECT_EQ(engine::Prefs::GetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, ""), std::to_string(cooldown.Ticks()));
    EXPECT_EQ(KeptTexts(), texts);
}

std::vector<FernhollowChat::ChatMessage> SampleRoom(const std::string& player) {
    using FernhollowChat::ChatMessage;
    // One reading of the clock dates the whole batch, which keeps the messages in strict order,
    // from 1 minute old down to 30.
    const engine::DateTime now = engine::DateTime::UtcNow();
    return {
        ChatMessage("m6", player, "t1", "On my way!", ChatMessageType::Text, now.AddMinutes(-1), "Ana"),
        ChatMessage("m5", "p3", "t1", "m3", ChatMessageType::SendHelp, now.AddMinutes(-4), "<b>Chiara</b>"),
        ChatMessage("m4", "p2", "t1", "m3", ChatMessageType::SendHelp, now.AddMinutes(-5), "Bojan"),
        ChatMessage("m3", "p4", "t1", "", ChatMessageType::RequestHelp, now.AddMinutes(-20), "Dmitri"),
        ChatMessage("m2", "p2", "t1", "Level 12 is <b>hard</b>, any tips?", ChatMessageType::Text, now.AddMinutes(-30), "Bojan"),
    };
}

}  // namespace socialtest
