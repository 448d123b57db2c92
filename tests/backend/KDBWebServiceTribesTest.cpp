// The tribe calls against the backend stand-in: what each sends, what its callback gets, the
// waiting tribe lives, the removal of a member with its popups, and every kind of bad answer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/BackendFixture.h"
#include "support/DebugSwitch.h"

using namespace std::chrono_literals;
using standin::Fault;
using Body = KDBWebService::Body;
using Lives = std::optional<std::vector<std::string>>;

namespace {

// Who speaks is decided by the first device id in the preferences: As changes it, and the next
// call goes out for that player. One test can so play several members of a tribe against the same
// backend.
class KDBWebServiceTribesTest : public testsupport::BackendTest {
protected:
    // The current device id and the first device id are different on purpose, so that a body shows
    // which of the two was sent. The waiting lives are static and are cleared before and after
    // each test.
    KDBWebServiceTribesTest() {
        DeviceInfo::SetDeviceIDForTests("device-now");
        As("device-A");
        KPlayer::TribesLives.reset();
    }
    ~KDBWebServiceTribesTest() override {
        KPlayer::TribesLives.reset();
        KLocalization::ResetForTests();
    }

    // The player the next requests speak for.
    void As(const std::string& firstDevice) { KPlayerPrefs::SetFirstDeviceId(firstDevice); }

    // Runs a call to its callback's end; the value it got, or an empty one when it never came.
    template <class T>
    std::optional<T> Await(const std::function<void(std::function<void(const T&)>)>& call) {
        // The result is shared with the callback, so an answer that comes after the wait has run
        // out does not write into a frame that is gone.
        auto got = std::make_shared<std::optional<T>>();
        call([got](const T& value) { *got = value; });
        EXPECT_TRUE(RunUntilReal([&] { return got->has_value(); })) << "no callback";
        return *got;
    }
    // There are two layers: the outer optional says that the callback ran, the inner one that it
    // brought a tribe. Both are flattened to one empty result here, but a callback that did not
    // come has already failed the test inside Await.
    std::optional<Team> AwaitTeam(std::function<void(KDBWebService::RecordCallback<Team>)> call) {
        return Await<std::optional<Team>>(call).value_or(std::nullopt);
    }
    bool AwaitFlag(std::function<void(KDBWebService::FlagCallback)> call) {
        // A missing callback reads as false and is also reported as a failure by Await, so it
        // cannot pass unnoticed as an honest "no".
        return Await<bool>(call).value_or(false);
    }
    // Waits until `count` requests have been answered.
    void AwaitRequests(size_t count) {
        // The count includes the requests sent before, unless they were cleared. The frames
        // afterwards are needed because an answer is delivered by a frame and not on arrival.
        ASSERT_TRUE(backend.WaitForRequests(count, 10s));
        Frames(3);
    }
    // The last request's body with its members in the order sent.
    Body LastBody() { return Body::parse(backend.Requests().back().body); }

    // The id and the member list are left at their defaults; the backend fills them in when it
    // creates the tribe.
    Team NewTeam(const std::string& name, TribeType type = TribeType::Open) {
        Team team;
        team.name = name;
        team.description = "we shoot marbles";
        team.type = type;
        team.iconId = 3;
        return team;
    }
    // Creates a tribe as the current player and returns its id.
    std::string Create(const std::string& name, TribeType type = TribeType::Open) {
        auto created = AwaitTeam([&](auto cb) { client().TeamsCreateTeam(cb, NewTeam(name, type)); });
        EXPECT_TRUE(created && created->id);
        // On a failure the empty text is returned and the empty optional is not read. The EXPECT
        // above has then already marked the test as failed.
        return created && created->id ? *created->id : "";
    }
    std::string MyMemberId() {
        auto member = Await<std::optional<Member>>([&](auto cb) { client().GetTeamMemberData(cb); });
        // Three things can be missing, the callback, the member record and its id, and they are
        // checked from the outside in before the last one is read.
        return member && *member && (*member)->id ? *(*member)->id : "";
    }
};

std::vector<std::string> Keys(const Body& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    return keys;
}

TEST_F(KDBWebServiceTribesTest, EveryCallSendsItsKeysInOrderToItsEndpoint) {
    using V = std::vector<std::string>;
    const V identity{"allKeys"};
    // Each row holds the call as a function, so the loop can clear the list, make one call and
    // look at a single request. The calls are made with a null callback, which they accept.
    const struct {
        const char* endpoint;
        std::function<void(KDBWebService&)> call;
        V keys;
    } cases[] = {
        {"GetTeamMemberDataMultikey", [](auto& c) { c.GetTeamMemberData(nullptr); }, identity},
        {"GetMyTeamMultiKey", [](auto& c) { c.GetMyTeam(nullptr); }, identity},
        {"GetTeamsToJoinMultiKey",
         [](auto& c) { c.GetTeamsToJoin(nullptr, "owl"); },
         {"allKeys", "search", "language"}},
        {"CreateTeamMultiKey", [](auto& c) { c.TeamsCreateTeam(nullptr, Team{}); }, {"allKeys", "teamData"}},
        {"UpdateTeamMultiKey", [](auto& c) { c.TeamsUpdateTeam(nullptr, Team{}); }, {"allKeys", "teamData"}},
        {"JoinTeamMultiKey", [](auto& c) { c.TeamsJoinTeam(nullptr, "t"); }, {"allKeys", "teamID"}},
        {"AskToJoinMultiKey", [](auto& c) { c.TeamsAskToJoin(nullptr, "t"); }, {"allKeys", "teamId"}},
        {"LeaveTeamMultiKey", [](auto& c) { c.TeamsLeaveTeam(nullptr); }, identity},
        {"TeamsGetRequestsMultiKey",
         [](auto& c) { c.TeamsGetRequests(nullptr, "t"); },
         {"allKeys", "teamId"}},
        {"TeamsAllowJoinMultiKey",
         [](auto& c) { c.TeamsAllowJoin(nullptr, "t", "m"); },
         {"allKeys", "teamId", "memberId"}},
        {"TeamsRejectJoinMultiKey",
         [](auto& c) { c.TeamsRejectJoin(nullptr, "t", "m"); },
         {"allKeys", "teamId", "memberId"}},
        {"GetTeamMembers", [](auto& c) { c.GetTribeMembers(nullptr, "t"); }, {"teamId"}},
        {"LifeSentMultiKey",
         [](auto& c) { c.LifeSent(nullptr, "m"); },
         {"allKeys", "memberToSend", "deviceId"}},
        {"GetTribeLivesMultiKey", [](auto& c) { c.GetTribeLives(); }, identity},
        {"LivesUsedTribesMultiKey", [](auto& c) { c.LivesUsedTribes({"a"}); }, {"allKeys", "livesUsed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // Cleared for each row, so that waiting for one request means waiting for the request of
        // this row.
        backend.ClearRequests();
        c.call(client());
        AwaitRequests(1);
        EXPECT_EQ(backend.Requests().back().endpoint, c.endpoint);
        const Body body = LastBody();
        EXPECT_EQ(Keys(body), c.keys);
        // GetTeamMembers sends just the tribe's id and no identity, so its row skips this check.
        if (body.contains("allKeys")) {
            EXPECT_EQ(body["allKeys"], KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(true))
                << "the first device's identity";
        }
    }
}

TEST_F(KDBWebServiceTribesTest, TheSearchSendsTheRegionOfTheActiveLanguage) {
    // The region is not the language in capitals: JA becomes JP, KO becomes KR and DA becomes DK.
    // CH and CS both lead to CN, and DE happens to be the same in both.
    const struct {
        const char* language;
        const char* region;
    } cases[] = {{"EN", "US"}, {"JA", "JP"}, {"KO", "KR"}, {"CH", "CN"},
                 {"CS", "CN"}, {"DA", "DK"}, {"DE", "DE"}};
    for (const auto& c : cases)
        EXPECT_EQ(KDBWebService::TribeSearchLanguage(c.language), c.region) << c.language;

    // Installing texts for a language also makes it the active one. The call below takes no
    // language argument, so the "CN" in its body can only come from there.
    KLocalization::SetTexts("CS", {});
    ASSERT_EQ(KLocalization::activeLanguage(), "CS");
    client().GetTeamsToJoin(nullptr, "Owls ");
    AwaitRequests(1);
    EXPECT_EQ(LastBody()["language"], "CN");
    EXPECT_EQ(LastBody()["search"], "Owls ") << "the search text as given";
}

TEST_F(KDBWebServiceTribesTest, ATribeGoesOutAsTextAndComesBackAsTheBackendMadeIt) {
    auto created =
        AwaitTeam([&](auto cb) { client().TeamsCreateTeam(cb, NewTeam("Night Owls", TribeType::Closed)); });
    // This has to be read before the next call, because LastBody looks at the latest request and
    // MyMemberId below sends another one.
    const Body data = LastBody()["teamData"];
    ASSERT_TRUE(data.is_string()) << "a JSON string, not a nested object";
    // The tribe is parsed a second time: the first parse gave the outer body, in which teamData is
    // still a text.
    const Body sent = Body::parse(data.get<std::string>());
    EXPECT_EQ(sent["name"], "Night Owls");
    EXPECT_TRUE(sent["id"].is_null()) << "a new tribe has no id yet";
    // Closed travels as the number 1, and the empty member list on the next line as an empty array
    // and not as null.
    EXPECT_EQ(sent["type"], 1);
    EXPECT_EQ(sent["membersIDs"], Body::array());

    ASSERT_TRUE(created);
    ASSERT_TRUE(created->id);
    EXPECT_EQ(created->name, "Night Owls");
    EXPECT_EQ(created->type, TribeType::Closed);
    EXPECT_EQ(created->iconId, 3);
    EXPECT_GT(created->creationTime, 0);
    const std::string me = MyMemberId();
    // The creator is the tribe's first member without joining, although the list went out empty.
    EXPECT_EQ(created->membersIDs, std::vector<std::string>{me});

    auto mine = AwaitTeam([&](auto cb) { client().GetMyTeam(cb); });
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->id, created->id);
    auto member = Await<std::optional<Member>>([&](auto cb) { client().GetTeamMemberData(cb); });
    ASSERT_TRUE(member && *member);
    EXPECT_TRUE((*member)->isCaptain);
    EXPECT_EQ((*member)->teamID, created->id);

    // The edit starts from the tribe as the backend returned it, so the id that was assigned there
    // goes out with the update.
    Team edited = *mine;
    edited.description = "quiet evenings";
    auto updated = AwaitTeam([&](auto cb) { client().TeamsUpdateTeam(cb, edited); });
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->description, "quiet evenings");

    EXPECT_TRUE(AwaitFlag([&](auto cb) { client().TeamsLeaveTeam(cb); }));
    EXPECT_FALSE(AwaitTeam([&](auto cb) { client().GetMyTeam(cb); })) << "no tribe: the JSON null";
}

TEST_F(KDBWebServiceTribesTest, PlayersFindJoinAskAndAreAnsweredThroughTheirTribes) {
    // The constructor has already made device-A the speaker, so this first tribe belongs to it.
    const std::string open = Create("Owls of the Wood");
    const std::string captain = MyMemberId();
    As("device-B");
    const std::string closed = Create("Closed Owls", TribeType::Closed);
    const std::string closedCaptain = MyMemberId();

    As("device-C");
    auto found =
        Await<std::optional<std::vector<Team>>>([&](auto cb) { client().GetTeamsToJoin(cb, "owls"); });
    ASSERT_TRUE(found && *found);
    // The search text is in lower case and matches "Owls of the Wood" as well as "Closed Owls".
    // Case does not matter, and a closed tribe is found too.
    EXPECT_EQ((*found)->size(), 2u);
    auto joined = AwaitTeam([&](auto cb) { client().TeamsJoinTeam(cb, open); });
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->membersIDs.size(), 2u);
    const std::string me = MyMemberId();
    auto members =
        Await<std::optional<std::vector<Member>>>([&](auto cb) { client().GetTribeMembers(cb, open); });
    ASSERT_TRUE(members && *members);
    ASSERT_EQ((*members)->size(), 2u);
    // The members come back in the order they joined: the captain who made the tribe, then the
    // player who came in later.
    EXPECT_EQ((*members)->at(0).id, captain);
    EXPECT_EQ((*members)->at(1).id, me);

    // Asking a closed tribe; its captain sees the request and lets the player in.
    As("device-D");
    EXPECT_TRUE(AwaitFlag([&](auto cb) { client().TeamsAskToJoin(cb, closed); }));
    // On the test backend a member id is "p" and the player's number, so player 4 would be "p4".
    // It is taken from the store so that the captain's list can be compared with something the
    // calls did not return themselves.
    const std::string applicant = "p" + std::to_string(*backend.players().Find({"device-D", "", ""}));
    As("device-B");
    auto asking =
        Await<std::optional<std::vector<Member>>>([&](auto cb) { client().TeamsGetRequests(cb, closed); });
    ASSERT_TRUE(asking && *asking);
    ASSERT_EQ((*asking)->size(), 1u);
    EXPECT_EQ((*asking)->at(0).id, applicant);
    EXPECT_TRUE(AwaitFlag([&](auto cb) { client().TeamsAllowJoin(cb, closed, applicant); }));
    // Back to the applicant: whether the captain's yes had an effect shows in the tribe that this
    // player now reads as its own.
    As("device-D");
    auto mine = AwaitTeam([&](auto cb) { client().GetMyTeam(cb); });
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->id, closed);
    EXPECT_NE(closedCaptain, applicant);
}

TEST_F(KDBWebServiceTribesTest, AYesNoCallIsTrueWheneverTheRequestWentThrough) {
    // Nobody to let in: the stand-in answers false in the body, and the call still reports true.
    EXPECT_TRUE(AwaitFlag([&](auto cb) { client().TeamsRejectJoin(cb, "no-such-tribe", "nobody"); }));
    EXPECT_EQ(backend.Requests().back().body.find("Request"), std::string::npos);
    // This player has no tribe to leave, and the answer is true all the same.
    EXPECT_TRUE(AwaitFlag([&](auto cb) { client().TeamsLeaveTeam(cb); }));
}

TEST_F(KDBWebServiceTribesTest, LivesSentByMatesWaitUntilTheyAreTaken) {
    Create("Helpers");
    const std::string receiver = MyMemberId();
    // The id is read back through GetMyTeam as device-A, before the speaker changes to the giver.
    const std::string tribe = *AwaitTeam([&](auto cb) { client().GetMyTeam(cb); })->id;
    As("device-B");
    AwaitTeam([&](auto cb) { client().TeamsJoinTeam(cb, tribe); });
    const std::string giver = MyMemberId();
    // Two lives from the same giver, so that the list has to name the giver twice and taking one
    // life leaves one behind.
    for (int i = 0; i < 2; ++i) {
        auto reward = Await<std::optional<TribeReward>>([&](auto cb) { client().LifeSent(cb, receiver); });
        ASSERT_TRUE(reward && *reward);
        EXPECT_GT((*reward)->NewReward, 0);
    }
    EXPECT_EQ(LastBody()["deviceId"], "device-now") << "the device's current id";

    As("device-A");
    client().GetTribeLives();
    // GetTribeLives has no callback, so the test watches the static list that the reply fills.
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::TribesLives.has_value(); }));
    EXPECT_EQ(KPlayer::TribesLives, Lives(std::vector<std::string>{giver, giver}));

    // The requests are not cleared here, so the wait below has to be for one more than were sent
    // so far.
    const size_t sent = backend.RequestCount();
    client().LivesUsedTribes({giver});
    AwaitRequests(sent + 1);
    const std::string used = LastBody()["livesUsed"].get<std::string>();
    EXPECT_EQ(Body::parse(used), Body::array({giver})) << "a JSON array inside a text";
    // The reply to the used lives installs the remaining list: two waited, one was taken, one is
    // left.
    ASSERT_TRUE(RunUntilReal([] { return KPlayer::TribesLives->size() == 1; })) << "what still waits";
}

TEST_F(KDBWebServiceTribesTest, AWaitingLivesReplyReplacesTheListOrLeavesIt) {
    // The old entry appears in none of the replies, so a list that was kept cannot be mistaken for
    // one that was replaced.
    const Lives before = std::vector<std::string>{"old"};
    // Each entry adds its giver's id as many times as its count: a with 2, b with 0 and c with 1
    // give a, a, c. A null reply clears the list to absent, which is not the same as the empty
    // list after a count of -3. A reply that cannot be read in full changes nothing.
    const struct {
        const char* name;
        const char* reply;
        Lives after;
    } cases[] = {
        {"counts expand in reply order",
         R"([{"playerId":"a","count":2},{"playerId":"b","count":0},{"playerId":"c","count":1}])",
         std::vector<std::string>{"a", "a", "c"}},
        {"a negative count adds nothing", R"([{"playerId":"a","count":-3}])", std::vector<std::string>{}},
        {"two entries of one giver add both", R"([{"playerId":"a","count":1},{"playerId":"a","count":1}])",
         std::vector<std::string>{"a", "a"}},
        {"the JSON null makes it absent", "null", std::nullopt},
        {"an empty reply keeps it", "", before},
        {"garbled text keeps it", "<html>", before},
        {"an object keeps it", R"({"playerId":"a","count":1})", before},
        {"a count that is no number keeps it", R"([{"playerId":"a","count":"2"}])", before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::TribesLives = before;
        KDBWebService::SetTribeLives(c.reply);
        EXPECT_EQ(KPlayer::TribesLives, c.after);
    }
    // A broken count keeps the first lives only, rather than filling the memory.
    KDBWebService::SetTribeLives(R"([{"playerId":"a","count":2},{"playerId":"b","count":2147483647}])");
    ASSERT_TRUE(KPlayer::TribesLives);
    // The cap is on the whole list and not on one giver: the two entries of a stay in front, and b
    // fills the rest up to the limit.
    EXPECT_EQ(KPlayer::TribesLives->size(), KDBWebService::kMostWaitingTribeLives);
    EXPECT_EQ(KPlayer::TribesLives->front(), "a");
    EXPECT_EQ(KPlayer::TribesLives->back(), "b");
}

// Each kind of answer per kind of call: records get nothing, yes/no calls false only when the
// request failed, and the waiting lives stay as they were.
TEST_F(KDBWebServiceTribesTest, BadAnswersGiveEachCallItsFailureValue) {
    // Each request keeps its own limit in `limits` but gives up after one second, so a held answer
    // times out without the test waiting the limit in real time.
    std::vector<float> limits;
    ShortenTimeLimits(&limits);
    // The hold of 3 seconds outlasts the shortened limit of one second, so the time-out row really
    // times out.
    backend.SetHoldTime(3s);
    const Lives before = std::vector<std::string>{"kept"};
    // The warnings add up from the five calls below. Three record calls and the lives call give 4.
    // An empty lives reply is silent, which leaves 3. When the request itself fails the yes/no
    // call warns as well, which makes 5.
    const struct {
        const char* name;
        Fault fault;
        bool flag;  // what a yes/no call reports
        int warnings;  // the record and lives calls say why they read nothing
    } cases[] = {
        {"garbled", Fault::Garbled, true, 4},
        {"empty body", Fault::EmptyBody, true, 3},  // an empty lives reply is no news
        {"marked failed in the body", Fault::RequestFalse, true, 4},
        {"server error", Fault::HttpError, false, 5},
        {"time-out", Fault::Timeout, false, 5},
    };
    // The warnings are written only in debug mode.
    testsupport::DebugSwitch debug(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.ClearFaults();
        backend.InjectFault("*", c.fault, -1);
        KPlayer::TribesLives = before;
        log.Clear();
        limits.clear();
        // The counter runs on through all rows, so its value at the start is kept and the
        // difference is used below.
        const int endedBefore = requestsEnded;
        int ended = 0;
        // The three results start out filled. An empty one afterwards proves that the callback ran
        // and brought nothing, which an optional that started empty could not show.
        std::optional<Team> team{Team{}};
        std::optional<std::vector<Member>> members{std::vector<Member>{}};
        std::optional<TribeReward> reward{TribeReward{}};
        std::optional<bool> flag;
        client().GetMyTeam([&](const auto& r) { team = r, ++ended; });
        client().GetTribeMembers([&](const auto& r) { members = r, ++ended; }, "t");
        client().LifeSent([&](const auto& r) { reward = r, ++ended; }, "m");
        client().TeamsAskToJoin([&](bool r) { flag = r, ++ended; }, "t");
        client().GetTribeLives();
        // The lives reply has no callback: every transfer's end is counted instead.
        ASSERT_TRUE(RunUntilReal([&] { return ended == 4 && requestsEnded - endedBefore == 5; }, 20s));
        Frames(3);
        EXPECT_FALSE(team);
        EXPECT_FALSE(members);
        EXPECT_FALSE(reward);
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(KPlayer::TribesLives, before);
        EXPECT_EQ(backend.RequestCount(), 5u) << "nothing is sent again";
        EXPECT_EQ(log.CountContaining("www ", engine::LogLevel::Warning), c.warnings);
        // The shortened limits are used for waiting only; the five recorded limits are the ones
        // that the calls asked for.
        EXPECT_EQ(limits, std::vector<float>(5, KDBWebService::kRequestTimeLimit));
        backend.ClearRequests();
    }
    backend.ClearFaults();
}

// Adds a real popup controller to the tribe fixture, so that the loading popup and the failure
// notice can be looked at as the player would see them.
class KickPlayerTest : public KDBWebServiceTribesTest {
protected:
    using Manager = KSingletonePopupController;
    using PopupType = Manager::PopupType;
    KickPlayerTest() {
        // The texts are fixed here because the test compares the title and the message of the
        // notice with them.
        KLocalization::SetTexts("EN", {{"failed", "Failed"}, {"no_internet_connection", "No connection"}});
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        auto* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        // The component belongs to its game object, and the pointer kept in manager is just for
        // looking at the popups.
        manager = object->AddComponent<Manager>();
    }
    Manager* manager = nullptr;
};

TEST_F(KickPlayerTest, TheLoadingPopupWaitsWithTheRequestAndAFailureIsTold) {
    Create("Strict Owls");
    const std::string tribe = *AwaitTeam([&](auto cb) { client().GetMyTeam(cb); })->id;
    As("device-B");
    AwaitTeam([&](auto cb) { client().TeamsJoinTeam(cb, tribe); });
    const std::string kicked = MyMemberId();
    As("device-A");

    // The failing pass comes first, while the member is still in the tribe. After a successful
    // removal there would be nobody left to remove in the second pass.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "done");
        // The fault of the first pass must not reach the second, which has to go through.
        backend.ClearFaults();
        if (fails) backend.InjectFault("KickPLayerMultiKey", Fault::HttpError);
        int successes = 0;
        const size_t sent = backend.RequestCount();
        client().KickPlayer(kicked, [&] { ++successes; });
        // Looked at before any frame: a quick answer may already have closed it by the next.
        EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupLoading));
        Frames(1);
        // The closing of the loading popup is taken as the end of the request, because on a
        // failure the success callback does not run.
        ASSERT_TRUE(RunUntilReal([&] { return !manager->IsPopupOpened(PopupType::PopupLoading); }));
        Frames(2);
        EXPECT_EQ(backend.RequestCount(), sent + 1);
        EXPECT_EQ(LastBody()["playerId"], kicked);
        EXPECT_EQ(successes, fails ? 0 : 1);
        // The notice opens just on a failure; after a success no popup of this kind may be open.
        EXPECT_EQ(manager->IsPopupOpened(PopupType::PopupInfo), fails);
        if (fails) {
            auto* info = manager->popupStack.Top()->popupObject->GetComponent<KPopupInfo>();
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->title->text(), "Failed");
            EXPECT_EQ(info->info->text(), "No connection");
            // The notice is closed before the next pass, whose check that none is open would
            // otherwise find this one.
            manager->HideAllPopups();
            Frames(2);
        }
    }
    auto members =
        Await<std::optional<std::vector<Member>>>([&](auto cb) { client().GetTribeMembers(cb, tribe); });
    ASSERT_TRUE(members && *members);
    // Two members had joined, the captain and the one removed, so one is left. The failed first
    // pass alone would have left two.
    EXPECT_EQ((*members)->size(), 1u) << "the member is gone";
}

}  // namespace
