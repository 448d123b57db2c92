// The tribes controller against the backend stand-in's tribe server: the stored record, who may
// use tribes, founding, joining, asking, leaving and editing, the busy indicator, and every bad
// answer leaving the player's tribe as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TribeEndpoints.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "social/tribes/Tribes.h"
#include "support/AnalyticsFixture.h"
#include "support/BackendFixture.h"
#include "support/EngineFixture.h"

using namespace std::chrono_literals;
using standin::Fault;
using PopupType = KSingletonePopupController::PopupType;

namespace {

class TribesTest : public testsupport::BackendTest {
protected:
    TribesTest() {
        DeviceInfo::SetDeviceIDForTests("device-now");
        As("device-A");
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move because ownership of the probe goes to the
        // installer. The tests use it afterwards to go offline and back online.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        network->SetOnline(true);
        KGameSettings::tribesEnabled = true;
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        KGameSettings::SetGametunerLoggingEnabled(true);
        KAnalyticsController::Instance()->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
        FHAnalytics::SnowPlowAnalyticsManager::Instance()->InitWithoutUniqueIdForTests(false);
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        auto* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<KSingletonePopupController>();
        KPlayer::playerName = "Marble Maker";
        // Reading the stored record again drops whatever an earlier test left in the controller's
        // memory.
        Tribes::Reload();
        Tribes& t = tribes();
        // Listeners in these tests capture locals by reference. One that survived its test would
        // write into a stack frame that no longer exists, so all four events are emptied here and
        // again in the destructor.
        for (auto* event : {&t.OnTribeJoined, &t.OnTribeLeft, &t.OnTribeUpdated, &t.OnTribeChanged}) event->Clear();
        t.Indicator.reset();
    }
    ~TribesTest() override {
        FHAnalytics::SnowPlowAnalyticsManager::ResetForTests();
        // One test turns the platform to Web and two switch tribes off. Both settings are global,
        // so they are put back even when a test ended early on a failed assertion.
        PlatformInfo::SetPlatform(PlatformInfo::Platform::Desktop);
        KGameSettings::tribesEnabled = true;
        tribes().Indicator.reset();
        Tribes& t = tribes();
        for (auto* event : {&t.OnTribeJoined, &t.OnTribeLeft, &t.OnTribeUpdated, &t.OnTribeChanged}) event->Clear();
    }

    static Tribes& tribes() { return Tribes::Instance(); }
    // The player the next requests speak for; the device keeps one record, as one device would.
    void As(const std::string& firstDevice) { KPlayerPrefs::SetFirstDeviceId(firstDevice); }
    // Changing the device id alone would leave the former player's data in memory. The tribe, the
    // member table and the known teams are emptied as well, so what a test sees next comes from
    // requests made as the new player.
    void Switch(const std::string& firstDevice) {
        As(firstDevice);
        tribes().ClearTribe();
        tribes().TeamMembers.clear();
        tribes().Teams.clear();
    }
    // Waits until every request sent so far has been answered and the controller is idle. The
    // analytics' own id look-up can reach the server at any moment, so it is not counted.
    void Settle() {
        // An idle controller is not enough: it may be idle because the request has not been
        // counted yet. The second condition waits for the number noted by Sent. With 4 requests on
        // record, Sent makes the target 5, and Settle waits until the fifth has arrived.
        ASSERT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 0 && OwnRequests() >= sent; }, 15s));
        // A reply may start a follow-up request. Three frames give it time to begin, and the
        // second wait then covers it.
        Frames(3);
        ASSERT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 0; }, 15s));
    }
    // Call this before the operation it counts. Called after the request was recorded, it would
    // set the target one too high and Settle would run into its 15 second limit.
    void Sent(size_t more = 1) { sent = OwnRequests() + more; }
    // Each comparison adds 1 or 0, so the sum is the number of requests other than the analytics'
    // id look-up.
    size_t OwnRequests() const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint != "GetUserGuidMultiKey";
        return count;
    }
    std::string LastOwnRequest() const {
        std::string last;
        for (const auto& request : backend.Requests())
            if (request.endpoint != "GetUserGuidMultiKey") last = request.endpoint;
        return last;
    }
    Team NewTeam(const std::string& name, TribeType type = TribeType::Open) {
        Team team;
        team.name = name;
        team.description = "we shoot marbles";
        team.type = type;
        team.requiredLevel = 25;
        team.iconId = 3;
        return team;
    }
    // CreateNewTribe raises the busy count before it returns, so the wait cannot end ahead of the
    // reply. It ends once the member record is there and no request is out.
    void Found(const std::string& name, TribeType type = TribeType::Open) {
        tribes().CreateNewTribe(NewTeam(name, type));
        ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    }
    // The flag is kept apart from the list so that a reply without a list still ends the wait.
    // Such a reply, or none within 15 seconds, gives an empty vector. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::vector<Team> List(const std::string& search = "") {
        std::optional<std::vector<Team>> got;
        bool done = false;
        tribes().GetTribes([&](const auto& list) { got = list, done = true; }, search);
        EXPECT_TRUE(RunUntilReal([&] { return done; }, 15s));
        return got.value_or(std::vector<Team>{});
    }
    // The server's search also matches parts of a name, as "red" finds "Red Riders", so the exact
    // name is compared here. Nothing is returned when no listed tribe carries it.
    std::optional<Team> Named(const std::string& name) {
        for (const Team& team : List(name))
            if (team.name == name) return team;
        return std::nullopt;
    }
    // Both words are needed: "AskToJoinMultiKey" holds "Join" but not "Team". An endpoint with
    // both, such as "GetTeamsToJoinMultiKey", still counts once because the two tests are joined
    // by an or.
    size_t TribeRequests() const {
        size_t count = 0;
        for (const auto& request : backend.Requests())
            count += request.endpoint.find("Team") != std::string::npos || request.endpoint.find("Join") != std::string::npos;
        return count;
    }
    // The trailing space ends the event name, so a longer name that merely begins with this one is
    // not counted.
    size_t Tracked(const std::string& name) const { return log.CountContaining("Tracker: tracked " + name + " "); }
    // An empty stack gives an empty text, which equals no popup name the tests compare with.
    std::string TopPopup() const {
        auto top = popups->popupStack.Top();
        return top ? std::string(KSingletonePopupController::PopupTypeName(top->type)) : "";
    }
    int Operations(const std::string& name) const {
        int count = 0;
        for (const auto& call : calls) count += call.operation == name;
        return count;
    }
    void SeedTribe(const std::string& name, TribeType type, int members) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < members; ++i) list.push_back({{"name", "mate " + std::to_string(i)}, {"isCaptain", i == 0}});
        ASSERT_EQ(standin::SeedTribes(backend.players(),
                                      nlohmann::json::array({{{"name", name}, {"type", static_cast<int>(type)},
                                                              {"members", list}}})),
                  std::nullopt);
    }

    // Not owned: the installed probe belongs to the platform code.
    platform::FakeConnectivityProbe* network = nullptr;
    KSingletonePopupController* popups = nullptr;
    std::vector<testsupport::RecordingAnalytics::Call> calls;
    // The number of own requests Settle waits for; 0 until a test calls Sent, which makes that
    // condition true from the start.
    size_t sent = 0;
};

TEST_F(TribesTest, TheRecordIsKeptForTheDeviceAndABrokenOneGivesAFreshStart) {
    tribes().MyTribe = NewTeam("Kept");
    tribes().Player = Member{};
    tribes().Player->teamID = "team-7";
    tribes().Tutorials.IsEnteredChatTab = true;
    tribes().IsInitializedOnMap = true;
    // The member table is filled on purpose, to show that Save leaves it out and that a reload
    // starts with an empty one.
    tribes().TeamMembers["x"] = Member{};
    tribes().Save();
    auto stored = engine::JsonRecord::ParseText(KPlayerPrefs::GetString("tribes", "", true));
    ASSERT_TRUE(stored);
    for (const char* key : {"IsInitializedOnMap", "Tutorials", "MyTribe", "Player"}) EXPECT_TRUE(stored->contains(key)) << key;
    EXPECT_FALSE(stored->contains("TeamMembers"));
    EXPECT_TRUE((*stored)["MyTribe"]["id"].is_null()) << "an absent text is written as null";

    Tribes::Reload();
    EXPECT_EQ(tribes().MyTribe->name, "Kept");
    // The tribe's id comes from the member record's teamID, not from MyTribe, whose own id was
    // never set here.
    EXPECT_EQ(Tribes::TribeID(), "team-7");
    EXPECT_TRUE(tribes().Tutorials.IsEnteredChatTab);
    EXPECT_TRUE(tribes().TeamMembers.empty());

    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"not JSON", "{broken"}, {"no tutorials", R"({"IsInitializedOnMap":true})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each text replaces the stored record before the reload, so every case starts from its
        // own text and not from the one before it.
        KPlayerPrefs::SetString("tribes", c.text, true);
        Tribes::Reload();
        EXPECT_FALSE(tribes().MyTribe);
        EXPECT_FALSE(Tribes::TribeID()) << "no member record, no tribe id";
        EXPECT_FALSE(tribes().Tutorials.IsEnteredChatTab);
    }
    // This looks at the state after the last case. The record without tutorials still parses, so
    // the flag it does hold is taken over while the absent parts fall back to their defaults.
    EXPECT_TRUE(tribes().IsInitializedOnMap);
}

// Both conditions must hold: 24 passed levels are one too few, 25 are enough, and 300 do not help
// while the switch is off.
TEST_F(TribesTest, TribesOpenAtTwentyFivePassedLevelsWhileSwitchedOn) {
    const struct {
        int passed;
        bool enabled, available;
    } cases[] = {{24, true, false}, {25, true, true}, {300, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        std::map<int32_t, LevelStats> scores;
        // Levels 1 to the wanted number each get a score, so the count of entries equals the
        // passed levels. The map is built anew in each case, so no scores carry over.
        for (int i = 1; i <= c.passed; ++i) scores[i] = LevelStats(100, 1);
        KPlayer::SetLevelScores(scores);
        KGameSettings::tribesEnabled = c.enabled;
        EXPECT_EQ(Tribes::IsTribesAvailable(), c.available);
    }
}

TEST_F(TribesTest, InitAsksNothingOnTheWebBuildOrOfflineAndSwitchedOffForgetsTheTribe) {
    tribes().MyTribe = NewTeam("Stored");
    // The two reasons for silence are tried one at a time: first the web platform while online,
    // then the desktop platform while offline. Either one alone has to stop the request.
    PlatformInfo::SetPlatform(PlatformInfo::Platform::Web);
    tribes().Init();
    PlatformInfo::SetPlatform(PlatformInfo::Platform::Desktop);
    network->SetOnline(false);
    tribes().Init();
    // The frames give a request that was wrongly started the time to reach the server before the
    // count is checked.
    Frames(5);
    EXPECT_EQ(TribeRequests(), 0u);
    EXPECT_TRUE(tribes().MyTribe);
    // The network comes back on before this Init, so it is the switch and not the missing
    // connection that clears the tribe.
    KGameSettings::tribesEnabled = false;
    network->SetOnline(true);
    tribes().Init();
    EXPECT_FALSE(tribes().MyTribe);
    EXPECT_EQ(KPlayerPrefs::GetString("tribes", "", true).find("Stored"), std::string::npos) << "and stored";
}

// Two players on one stand-in: a founder, a player who joins the open tribe and one who asks to
// join the closed one and is accepted by its captain.
TEST_F(TribesTest, PlayersFoundJoinAskAndAreAccepted) {
    int joined = 0;
    std::optional<Team> joinedWith;
    tribes().OnTribeJoined.AddListener([&](const std::optional<Team>& team) { ++joined, joinedWith = team; });

    Found("Open Sky");
    EXPECT_EQ(joined, 1);
    ASSERT_TRUE(tribes().MyTribe && tribes().MyTribe->id);
    // The id is copied because the next Switch clears the tribe it is read from. The later checks
    // for the other players compare with it.
    const std::string openId = *tribes().MyTribe->id;
    EXPECT_EQ(Tribes::TribeID(), openId);
    EXPECT_TRUE(tribes().Player->isCaptain);
    EXPECT_EQ(Tracked("tribe_created"), 1u);
    EXPECT_EQ(Tracked("tribe_joined"), 1u);
    EXPECT_EQ(Operations("TribeCreated"), 1);
    EXPECT_TRUE(tribes().Tutorials.IsFirstTimeCreatedTribe) << "the bubble after founding is shown once";
    EXPECT_NE(KPlayerPrefs::GetString("tribes", "", true).find(openId), std::string::npos);

    Switch("device-B");
    Found("Closed Door", TribeType::Closed);
    const std::string closedId = *tribes().MyTribe->id;

    Switch("device-C");
    auto open = Named("Open Sky");
    ASSERT_TRUE(open);
    // An open tribe takes the player at once, so the wait is for a member record. For the closed
    // one further down no such record may appear, which is why that wait looks at the team's
    // isRequestSent mark instead.
    tribes().JointTribe(*open);
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    EXPECT_EQ(tribes().MyTribe->id, openId);
    EXPECT_EQ(joinedWith->id, openId);
    EXPECT_FALSE(tribes().Player->isCaptain);

    Switch("device-D");
    auto closed = Named("Closed Door");
    ASSERT_TRUE(closed);
    tribes().JointTribe(*closed);
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Teams[closedId].isRequestSent; }, 15s));
    EXPECT_FALSE(tribes().MyTribe) << "a request is not a membership";
    EXPECT_EQ(TopPopup(), "PopupTribeJoinRequestSent");

    // The captain of the closed tribe sees the request and accepts it.
    Switch("device-B");
    // Switch emptied the captain's tribe in memory. Init fetches it from the server again, and the
    // calls for requests and acceptance do nothing without a tribe.
    tribes().Init();
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    std::optional<std::vector<Member>> asking;
    tribes().GetRequests([&](const auto& list) { asking = list; }, true);
    ASSERT_TRUE(RunUntilReal([&] { return asking.has_value(); }, 15s));
    ASSERT_EQ(asking->size(), 1u);
    // The optional keeps "no answer yet" apart from "answered with false": the wait ends on either
    // answer, and the next check then asks for true.
    std::optional<bool> accepted;
    tribes().TeamsAllowJoin([&](bool ok) { accepted = ok; }, *(*asking)[0].id);
    ASSERT_TRUE(RunUntilReal([&] { return accepted.has_value(); }, 15s));
    EXPECT_TRUE(*accepted);

    // The accepted player finds the tribe on the next refresh.
    Switch("device-D");
    std::optional<Team> changed;
    // Being accepted sends nothing to the asking player's controller. The refresh finds the tribe
    // on the server where none was known, and reports it through OnTribeChanged.
    tribes().OnTribeChanged.AddListener([&](const std::optional<Team>& team) { changed = team; });
    tribes().RefreshMyTribe();
    ASSERT_TRUE(RunUntilReal([&] { return changed.has_value(); }, 15s));
    EXPECT_EQ(tribes().MyTribe->id, closedId);
    // The two members are the founder on device-B and the accepted player on device-D.
    EXPECT_EQ(tribes().MyTribe->membersIDs.size(), 2u);
}

TEST_F(TribesTest, AFullOpenTribeIsRefusedHereAndAFullClosedOneIsAskedAnyway) {
    // Thirty members make a tribe full. The seeds are numbered in order, so "Packed" is team-1,
    // "Nearly" team-2 and "Packed Closed" team-3, and the cards built below rely on these ids.
    SeedTribe("Packed", TribeType::Open, 30);
    SeedTribe("Nearly", TribeType::Open, 29);
    SeedTribe("Packed Closed", TribeType::Closed, 30);
    // The server does not list full tribes: the cards of an older list still show them.
    Team packed = NewTeam("Packed");
    packed.id = "team-1";
    // The controller judges by the card it is given: 30 entries are enough for the refusal, and no
    // request goes out.
    packed.membersIDs.assign(30, "m");
    tribes().JointTribe(packed);
    Frames(3);
    EXPECT_EQ(TribeRequests(), 0u);
    EXPECT_EQ(TopPopup(), "PopupTribeOverpopulated");

    Team closed = packed;
    // Only the id and the type differ from the refused card. The 30 members stay, so the different
    // outcome comes from the tribe being closed.
    closed.id = "team-3";
    closed.type = TribeType::Closed;
    Sent();
    tribes().JointTribe(closed);
    Settle();
    EXPECT_EQ(LastOwnRequest(), "AskToJoinMultiKey");

    auto nearly = Named("Nearly");
    ASSERT_TRUE(nearly);
    EXPECT_EQ(nearly->membersIDs.size(), 29u);
    tribes().JointTribe(*nearly);
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    // With 29 members there is one place left. The join is let through and the tribe the server
    // returns has 30.
    EXPECT_EQ(tribes().MyTribe->membersIDs.size(), 30u);
}

// The name is checked before the tribe: the popup asking for one opens, and no join reaches the
// server although the tribe is open and has room.
TEST_F(TribesTest, AnInvalidNameAsksForOneBeforeAnyJoin) {
    KPlayer::playerName = "";
    Team open = NewTeam("Anyone");
    open.id = "team-1";
    tribes().JointTribe(open);
    Frames(3);
    EXPECT_EQ(TribeRequests(), 0u);
    EXPECT_EQ(TopPopup(), "PopupEnterName");
}

// A failed transfer says nothing about the tribe; only a reply without one clears it.
TEST_F(TribesTest, ATimeOutKeepsTheTribeAndAReplyOfNoneClearsIt) {
    ShortenTimeLimits();
    backend.SetHoldTime(3s);
    Found("Mine");
    const std::optional<Team> mine = tribes().MyTribe;
    int left = 0;
    tribes().OnTribeLeft.AddListener([&](const std::optional<Team>& team) {
        ++left;
        EXPECT_FALSE(team);
    });

    for (const Fault fault : {Fault::Timeout, Fault::Garbled, Fault::HttpError, Fault::RequestFalse, Fault::EmptyBody}) {
        SCOPED_TRACE(standin::FaultName(fault));
        // The fault is set for two uses because Init and RefreshMyTribe each look up the tribe
        // once.
        backend.InjectFault("GetMyTeamMultiKey", fault, 2);
        const int endedBefore = requestsEnded;
        tribes().Init();
        tribes().RefreshMyTribe();
        // Nothing in the tribe's state is meant to change, so there is nothing there to wait for.
        // The wait counts ended requests instead, from the number noted before the calls.
        ASSERT_TRUE(RunUntilReal([&] { return requestsEnded - endedBefore == 2; }, 20s));
        Frames(3);
        EXPECT_EQ(tribes().MyTribe->id, mine->id);
        EXPECT_TRUE(tribes().Player);
        EXPECT_EQ(left, 0);
    }

    // Removed on the server (here: left from another device of the same player).
    KDBWebService::Body body = KDBWebService::Body::object();
    // The request carries this player's own keys but bypasses the controller. The server drops the
    // membership while the controller still holds the tribe, and the following refresh has to
    // discover it.
    body["allKeys"] = client().GetMultiKeySetupForSyncingInDynamoDbFormat(true);
    bool done = false;
    Send("LeaveTeamMultiKey", body, [&](bool, const std::string&) { done = true; });
    ASSERT_TRUE(RunUntilReal([&] { return done; }));
    const int endedBefore = requestsEnded;
    tribes().RefreshMyTribe();
    ASSERT_TRUE(RunUntilReal([&] { return requestsEnded - endedBefore == 1; }, 20s));
    Frames(3);
    EXPECT_FALSE(tribes().MyTribe);
    // The listener is handed no team here, since the tribe is already gone. After LeaveTribe the
    // event carries the tribe that was left.
    EXPECT_EQ(left, 1);
}

TEST_F(TribesTest, InitWithoutATribeButAMemberRecordJoinsNone) {
    // A transport that answers as a server would for a player whose request was refused.
    KDBWebService::SetTransport([](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
        if (request.wwwMethod == "GetMyTeamMultiKey") return done(false, "null");
        if (request.wwwMethod == "GetTeamMemberDataMultikey")
            return done(false, R"({"id":"p1","livesSent":31,"teamID":null})");
        done(true, "not here");
    });
    tribes().MyTribe = NewTeam("Old");
    int joined = 0;
    tribes().OnTribeJoined.AddListener([&](const std::optional<Team>& team) {
        ++joined;
        EXPECT_FALSE(team);
    });
    tribes().Init();
    // The join event is raised even though there is no tribe, with an empty team. It marks the end
    // of the look-up, while the tracker counts no join.
    ASSERT_TRUE(RunUntilReal([&] { return joined == 1; }));
    EXPECT_FALSE(tribes().MyTribe);
    EXPECT_EQ(tribes().Player->id, "p1");
    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::HELPSCOUNTTRIBES), 1) << "31 lives sent restart the count at 1";
    EXPECT_EQ(Tracked("tribe_joined"), 0u) << "no tribe, no join";
    // The transport is shared by the whole process, so the tests that follow need it put back.
    KDBWebService::SetTransport(nullptr);
}

TEST_F(TribesTest, AStoredTribeEqualToTheServersReportsNoJoin) {
    Found("Same");
    const size_t joinedBefore = Tracked("tribe_joined");
    // Founding has saved the tribe, so the reload brings it back from the stored record. Init then
    // finds the same tribe on the server and has no change to report.
    Tribes::Reload();
    tribes().Init();
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    Frames(3);
    EXPECT_EQ(Tracked("tribe_joined"), joinedBefore);
    // None stored while the server has one: a join.
    tribes().ClearTribe();
    tribes().Init();
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    Frames(3);
    EXPECT_EQ(Tracked("tribe_joined"), joinedBefore + 1);
}

TEST_F(TribesTest, LeavingLogsAtOnceAndClearsTheTribeOnlyOnSuccess) {
    Found("Brief");
    const std::optional<Team> mine = tribes().MyTribe;
    std::optional<Team> leftWith;
    tribes().OnTribeLeft.AddListener([&](const std::optional<Team>& team) { leftWith = team; });
    // The fault is used up by the first leave, so the second one below goes through.
    backend.InjectFault("LeaveTeamMultiKey", Fault::HttpError);
    Sent();
    tribes().LeaveTribe(*mine);
    // No frame has run since the call, so the event can come only from the call itself and not
    // from the reply. It is logged even though this leave fails.
    EXPECT_EQ(Tracked("tribe_left"), 1u) << "before the reply";
    Settle();
    EXPECT_TRUE(tribes().MyTribe);
    EXPECT_FALSE(leftWith);

    Sent();
    tribes().LeaveTribe(*mine);
    Settle();
    EXPECT_FALSE(tribes().MyTribe);
    EXPECT_FALSE(tribes().Player);
    // The event hands over the tribe that was left, although MyTribe is already empty by now.
    EXPECT_EQ(leftWith->id, mine->id);
}

TEST_F(TribesTest, AnEditInstallsWhatTheServerStoredAndOnlyACaptainMayEdit) {
    Found("Before");
    std::optional<Team> updated;
    tribes().OnTribeUpdated.AddListener([&](const std::optional<Team>& team) { updated = team; });
    Team edit = *tribes().MyTribe;
    edit.name = "After";
    edit.requiredLevel = 100;
    edit.weeklyHelp = 999;  // the server's to set
    Sent();
    tribes().UpdateTribe(edit);
    Settle();
    EXPECT_EQ(tribes().MyTribe->name, "After");
    EXPECT_EQ(tribes().MyTribe->requiredLevel, 100);
    // The value sent was 999 and the installed one is 0, which shows that the controller takes the
    // server's reply and not its own edited copy.
    EXPECT_EQ(tribes().MyTribe->weeklyHelp, 0);
    ASSERT_TRUE(updated);

    // A member who is no captain is refused by the server; the record stays.
    Switch("device-B");
    tribes().JointTribe(*Named("After"));
    ASSERT_TRUE(RunUntilReal([&] { return tribes().Player.has_value() && tribes().BusyCount() == 0; }, 15s));
    Team mutiny = *tribes().MyTribe;
    mutiny.name = "Mutiny";
    // The founder's edit has already filled this. Emptied here, it can be set again only by the
    // refused edit.
    updated.reset();
    Sent();
    tribes().UpdateTribe(mutiny);
    Settle();
    EXPECT_EQ(tribes().MyTribe->name, "After");
    EXPECT_FALSE(updated);
}

// Two requests are out at once and fail at different times, so the count goes from 2 over 1 to 0.
// The garbled create is answered first, and the list request runs into its time limit.
TEST_F(TribesTest, TheIndicatorShowsUntilEveryReplyHasArrived) {
    engine::GameObject* indicator = engine::GameObject::Create("Busy");
    tribes().Indicator = indicator->handle();
    backend.SetHoldTime(500ms);
    backend.InjectFault("GetTeamsToJoinMultiKey", Fault::Timeout);
    backend.InjectFault("CreateTeamMultiKey", Fault::Garbled);
    bool listed = false;
    tribes().GetTribes([&](const auto&) { listed = true; }, "");
    tribes().CreateNewTribe(NewTeam("Failing"));
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(tribes().BusyCount(), 2);
    ASSERT_TRUE(RunUntilReal([&] { return tribes().BusyCount() == 1; }));
    EXPECT_FALSE(listed);
    EXPECT_TRUE(indicator->activeSelf()) << "one request is still out";
    // The list callback runs even when the request timed out, so a caller waiting for the list is
    // always told that the wait is over.
    ASSERT_TRUE(RunUntilReal([&] { return listed; }));
    EXPECT_EQ(tribes().BusyCount(), 0);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(tribes().MyTribe) << "a garbled create founds nothing";

    tribes().AsyncOperation(true);
    tribes().ResetAsync();
    EXPECT_EQ(tribes().BusyCount(), 0);
    EXPECT_FALSE(indicator->activeSelf());
    // The reply of the operation the reset forgot lands later: the next one still shows.
    tribes().AsyncOperation(false);
    // The count stops at 0. Were it to fall to -1, the next operation would raise it to 0 and the
    // indicator would stay hidden while a request is out.
    EXPECT_EQ(tribes().BusyCount(), 0);
    tribes().AsyncOperation(true);
    EXPECT_TRUE(indicator->activeSelf());
    tribes().ResetAsync();
    engine::GameObject::Destroy(indicator);
}

// Every bad answer to an operation that changes the tribe lowers the count and keeps the
// player's tribe and member record; a failed member fetch empties the member table.
TEST_F(TribesTest, BadAnswersLeaveTheTribeAsItWas) {
    ShortenTimeLimits();
    backend.SetHoldTime(3s);
    Found("Steady");
    const std::optional<Team> mine = tribes().MyTribe;
    const std::optional<Member> me = tribes().Player;
    SeedTribe("Elsewhere", TribeType::Open, 3);
    Team elsewhere = NewTeam("Elsewhere");
    // The founded tribe is the first on this server and the seeded one the second, hence team-2.
    elsewhere.id = "team-2";
    // The lambdas hold the locals by reference and run later in the loop, while those locals are
    // still alive. Each one starts a single request.
    const struct {
        const char* name;
        std::function<void()> call;
    } operations[] = {
        {"create", [&] { tribes().CreateNewTribe(NewTeam("Another")); }},
        {"edit", [&] {
             Team edit = *mine;
             edit.name = "Renamed";
             tribes().UpdateTribe(edit);
         }},
        {"join", [&] { tribes().JoinTribe(elsewhere, nullptr); }},
        {"leave", [&] { tribes().LeaveTribe(*mine); }},
        {"members", [&] { tribes().GetTribeMembers([](const auto&) { ADD_FAILURE() << "no list"; }); }},
    };
    for (const Fault fault : {Fault::Garbled, Fault::EmptyBody, Fault::HttpError, Fault::Timeout}) {
        for (const auto& op : operations) {
            // A leave is a flag call: a transfer that went through is a leave (below).
            const bool transferred = fault == Fault::Garbled || fault == Fault::EmptyBody;
            // Five operations under four faults make 20 pairs. The two left out here leave 18.
            if (std::string(op.name) == "leave" && transferred) continue;
            SCOPED_TRACE(std::string(standin::FaultName(fault)) + " " + op.name);
            // The star matches any endpoint, so the table need not name the one each operation
            // calls.
            backend.InjectFault("*", fault);
            // A member is planted before each call, so an emptied table can be told from one that
            // was never filled.
            tribes().TeamMembers["someone"] = Member{};
            const int endedBefore = requestsEnded;
            op.call();
            ASSERT_TRUE(RunUntilReal([&] { return requestsEnded - endedBefore == 1; }, 20s));
            Frames(3);
            EXPECT_EQ(tribes().BusyCount(), 0);
            EXPECT_EQ(tribes().MyTribe->id, mine->id);
            EXPECT_EQ(tribes().MyTribe->name, mine->name);
            EXPECT_EQ(tribes().Player->id, me->id);
            if (std::string(op.name) == "members") {
                EXPECT_TRUE(tribes().TeamMembers.empty());
            }
        }
    }
    backend.InjectFault("LeaveTeamMultiKey", Fault::Garbled);
    Sent();
    // This comes last because it succeeds and takes away the tribe the loop depends on.
    tribes().LeaveTribe(*mine);
    Settle();
    EXPECT_FALSE(tribes().MyTribe) << "a garbled body to a leave that went through";
}

// The callbacks are not run at all, not even with false or an empty list, so a caller cannot count
// on an answer when there is no tribe.
TEST_F(TribesTest, OperationsThatNeedATribeDoNothingWithoutOne) {
    bool called = false;
    tribes().GetTribeMembers([&](const auto&) { called = true; });
    tribes().GetRequests([&](const auto&) { called = true; }, true);
    tribes().TeamsAllowJoin([&](bool) { called = true; }, "p9");
    tribes().TeamsRejectJoin([&](bool) { called = true; }, "p9");
    tribes().RefreshMembers();
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(TribeRequests(), 0u);
    EXPECT_EQ(tribes().BusyCount(), 0);
}

// The tribe server keeps its tribes in the database: a seed written there and a restart on the
// same file are seen by the next list, which goes by search text and region.
TEST(TribeServerTest, TribesAreKeptInTheDatabaseAndListedBySearchAndRegion) {
    testsupport::TempDir folder;
    // The inner block ends the first server before the second opens the same file, so the list can
    // come only from what was stored.
    const std::string path = folder.str() + "/standin.db";
    {
        standin::StandIn server(path);
        ASSERT_EQ(standin::SeedTribes(server.players(), nlohmann::json::parse(R"([
            {"name": "Red Riders", "location": "US", "members": [{"name": "Ann", "isCaptain": true}]},
            {"name": "Red Rovers", "location": "JP"},
            {"name": "Blue", "members": []}])")),
                  std::nullopt);
        // A seed without a name is turned down with an error and adds nothing to the lists below.
        EXPECT_TRUE(standin::SeedTribes(server.players(), nlohmann::json::parse(R"([{"type": 0}])")).has_value());
    }
    standin::StandIn server(path);
    standin::Endpoints endpoints;
    // The endpoint's handler is called directly with a body and the database, without a client or
    // a network transfer.
    const auto list = [&](const std::string& search, const std::string& region) {
        nlohmann::json body = {{"search", search}, {"language", region}};
        std::vector<std::string> names;
        standin::Reply reply = (*endpoints.Find("GetTeamsToJoinMultiKey"))(body, server.players());
        for (const auto& team : nlohmann::json::parse(reply.body)) names.push_back(team["name"]);
        return names;
    };
    // The search ignores case and matches part of a name. "Red Rovers" fits the text as well but
    // belongs to JP.
    EXPECT_EQ(list("red", "US"), std::vector<std::string>{"Red Riders"});
    // An empty search matches every name. "Blue" was seeded without a location and is still listed
    // for JP, while "Red Riders" stays out because of its US location.
    EXPECT_EQ(list("", "JP"), (std::vector<std::string>{"Red Rovers", "Blue"}));
}

}  // namespace
