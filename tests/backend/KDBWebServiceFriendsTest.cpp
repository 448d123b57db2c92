// The friends', arena and friends' garden calls against the backend stand-in: what each sends,
// what the game keeps of each answer, and what bad answers leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "garden/KFriendGarden.h"
#include "garden/KSceneGarden.h"
#include "map/chapters/KChapters.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "ranking/KArenaFriends.h"
#include "support/BackendFixture.h"
#include "support/ChapterDataFixture.h"
#include "support/DebugSwitch.h"

using namespace std::chrono_literals;
using standin::Fault;
using Body = KDBWebService::Body;
using Json = nlohmann::json;

namespace {

// Every test starts from the same signed-in player, "me-1", with two friends and 23 scored levels.
// KPlayer, KSceneGarden, KLocalization, KChapters and PlatformInfo hold static state that outlives
// a test, so the constructor sets what the tests rely on and the destructor clears it again.
class KDBWebServiceFriendsTest : public testsupport::BackendTest {
protected:
    KDBWebServiceFriendsTest() : chapters(100) {
        // The chapter table names its chapters.
        KLocalization::SetTexts("EN", {});
        // Cleared after the texts are set. The chapters member is already built here, because
        // members are initialised before the constructor body runs.
        KChapters::Clear();
        KPlayer::myFBUser.fbID = "me-1";
        KPlayer::listFBFriendsUsingApp = {{"friend-1", KFBUser("friend-1")}, {"friend-2", KFBUser("friend-2")}};
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::listFBAsksFromFriends.clear();
        KPlayer::loadedSegmentsForFriendsLevels.clear();
        KSceneGarden::loadedGarden.reset();
        std::map<int32_t, LevelStats> scores;
        // Level n scores 1000 + n, so the highest scored level is 23. That places the player in
        // chapter 2 and decides what KGetFriendsLevels(0) asks for throughout these tests.
        for (int32_t level = 1; level <= 23; ++level) scores[level] = LevelStats(1000 + level, 3);
        KPlayer::SetLevelScores(scores);
        // Both scenes are empty; only their names matter to the arena friends test, which loads
        // one and then the other.
        engine::SceneManager::Register("SceneArena", [](engine::Scene&) {});
        engine::SceneManager::Register("SceneFriendsTestOther", [](engine::Scene&) {});
    }
    // The chapters member is still alive while this body runs and is destroyed after it.
    ~KDBWebServiceFriendsTest() override {
        KPlayer::myFBUser = KFBUser();
        KPlayer::listFBFriendsUsingApp.clear();
        KPlayer::listFBLivesFromFriends.clear();
        KPlayer::listFBAsksFromFriends.clear();
        KPlayer::loadedSegmentsForFriendsLevels.clear();
        KPlayer::SetLevelScores({});
        KSceneGarden::loadedGarden.reset();
        PlatformInfo::SetEditorForTests(false);
        KChapters::Clear();
        KLocalization::ResetForTests();
    }

    // A player the stand-in knows by social id, with saved record parts.
    void Friend(const std::string& socialId, const std::map<std::string, std::string>& parts) {
        // Only the social id is filled in. FindOrCreate reuses a record with that id, so parts are
        // added to what is already saved there.
        standin::Identity identity;
        identity.socialId = socialId;
        auto player = backend.players().FindOrCreate(identity);
        ASSERT_TRUE(player);
        for (const auto& [name, value] : parts) backend.players().Set(*player, name, value);
    }
    // Waits until `count` requests have been answered and their completions have run.
    void AwaitAnswers(size_t count) {
        // The count is cumulative since the last ClearRequests: a test that sends three calls in
        // turn waits for 1, then 2, then 3. A failed ASSERT here leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(backend.WaitForRequests(count, 10s));
        // The backend has seen a request before the client has finished with its answer, so the
        // client's own in-flight count must drop to zero as well.
        ASSERT_TRUE(RunUntilReal([] { return engine::HttpClient::InFlight() == 0; }));
        // What is left runs on the main thread: the answer's continuation and the completion.
        Frames(3);
    }
    // Needs at least one recorded request, so call it after AwaitAnswers. The body must be JSON,
    // since parse throws otherwise.
    Body LastBody() { return Body::parse(backend.Requests().back().body); }
    void LoadScene(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        Frames(2);
    }
    // Levels are numbered from zero by position: Arena(7, {500, 0, 300}) gives level 0 with 500,
    // level 1 with 0 and level 2 with 300.
    static KArenaData Arena(int32_t version, std::vector<int32_t> scores) {
        KArenaData arena;
        arena.version = version;
        for (size_t i = 0; i < scores.size(); ++i) arena.arenaLevels.push_back({static_cast<int32_t>(i), scores[i], {}});
        return arena;
    }

    testsupport::ChapterDataFixture chapters;
};

// Puts friend ids in a fixed order, so a comparison does not depend on the order in which the
// friends were gathered.
std::vector<std::string> Sorted(const Body& list) {
    auto ids = list.get<std::vector<std::string>>();
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(KDBWebServiceFriendsTest, EveryCallSendsItsBodyToItsEndpoint) {
    // Written in sorted order, because the received list goes through Sorted before it is
    // compared.
    const Body friends = Body::array({"friend-1", "friend-2"});
    const struct {
        const char* endpoint;
        // KGetFriendGarden returns a routine that must be handed to StartCoroutine; the other
        // calls send their request when called directly.
        std::function<void(KDBWebService&)> call;
        Body body;
    } cases[] = {
        {"GetFBPlayerData", [](auto& c) { c.KGetFBPlayerData(); }, {{"fbid", "me-1"}}},
        {"SaveFBPlayerData",
         [](auto& c) { c.KSaveFBPlayerData({{"LivesFromFriends", "[\"friend-1\"]"}}); },
         {{"fbid", "me-1"},
          {"dataToUpdate", Body::array({{{"Key", "LivesFromFriends"}, {"Value", "[\"friend-1\"]"}}})}}},
        // 23 scored levels lie in chapter 2, levels 11 to 25.
        {"GetFriendsLevels",
         [](auto& c) { c.KGetFriendsLevels(0); },
         {{"firstLevel", 11}, {"lastLevel", 25}, {"friendsList", friends}}},
        {"GetFriendsLevels",
         [](auto& c) { c.KGetFriendsLevels(5); },
         {{"firstLevel", 61}, {"lastLevel", 80}, {"friendsList", friends}}},
        {"GetArenaFriends", [](auto& c) { c.KGetArenaFriends(); }, {{"friendsList", friends}}},
        // Scores stop before the first level not won: 500, 0, 300 saves only 500.
        {"SaveUserArena",
         [](auto& c) { c.SaveUserArena(Arena(7, {500, 0, 300})); },
         {{"FBID", "me-1"}, {"arena", "[7,500]"}}},
        {"GetFriendsGarden",
         [](auto& c) { c.StartCoroutine(c.KGetFriendGarden("friend-2")); },
         {{"friendsID", "friend-2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        // Restarts the request count, so the wait for one request and front() below both refer to
        // this case.
        backend.ClearRequests();
        c.call(client());
        ASSERT_TRUE(backend.WaitForRequests(1, 10s));
        const auto seen = backend.Requests().front();
        EXPECT_EQ(seen.endpoint, c.endpoint);
        Body body = Body::parse(seen.body);
        // Only the bodies that carry a friends list are normalised; the others are compared
        // exactly as sent.
        if (body.contains("friendsList")) body["friendsList"] = Sorted(body["friendsList"]);
        EXPECT_EQ(body, c.body);
        // Lets this call's answer finish before the next case clears the record and sends its own
        // request.
        AwaitAnswers(1);
    }
}

// In the editor the arena calls swap identities: four fixed test names replace the friends, and
// the machine id replaces "me-1" as FBID.
TEST_F(KDBWebServiceFriendsTest, TheEditorSendsItsMachineAndTestFriendsForTheArena) {
    PlatformInfo::SetEditorForTests(true);
    client().KGetArenaFriends();
    AwaitAnswers(1);
    // Compared without Sorted, so the order of the four test names is checked too.
    EXPECT_EQ(LastBody()["friendsList"],
              Body::array({"testfriend1", "testfriend2", "testfriend3", "testfriend4"}));
    client().SaveUserArena(Arena(2, {10}));
    AwaitAnswers(2);
    EXPECT_EQ(LastBody()["FBID"], client().machineID());
    // The map's friends are the real ones even in the editor.
    client().KGetFriendsLevels(1);
    AwaitAnswers(3);
    EXPECT_EQ(Sorted(LastBody()["friendsList"]), (std::vector<std::string>{"friend-1", "friend-2"}));
}

// A round trip: the lists travel as JSON text inside string values, are saved under the player's
// id, and are parsed back into vectors. The constructor emptied both lists, so what is found at
// the end came from the answer.
TEST_F(KDBWebServiceFriendsTest, SavedLivesListsComeBackAsThePlayersLists) {
    client().KSaveFBPlayerData({{"LivesFromFriends", "[\"friend-1\",\"friend-2\"]"}, {"AsksFromFriends", "[\"friend-2\"]"}});
    // The save must be answered before the load is sent, or the load could read the record before
    // it was written.
    AwaitAnswers(1);
    client().KGetFBPlayerData();
    AwaitAnswers(2);
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"friend-1", "friend-2"}));
    EXPECT_EQ(KPlayer::listFBAsksFromFriends, (std::vector<std::string>{"friend-2"}));
}

// In the answer, key "0" is not a level but the friend's highest level: its 25 goes to maxLevel
// and stays out of levelsScores. The other keys are level numbers with their scores.
TEST_F(KDBWebServiceFriendsTest, FriendsScoresOfTheChapterAreMergedForFriendsOnly) {
    // The answer carries someone who is not the player's friend as well.
    backend.AddEndpoint("GetFriendsLevels", [](const Json&, standin::PlayerStore&) {
        return standin::Reply::Bare({{"friend-1", {{"0", 25}, {"11", 1100}, {"25", 2500}}},
                                     {"nobody", {{"0", 3}, {"12", 77}}}});
    });
    client().KGetFriendsLevels(0);
    AwaitAnswers(1);
    const KFBUser& known = KPlayer::listFBFriendsUsingApp.at("friend-1");
    EXPECT_EQ(known.levelsScores, (std::map<int32_t, int32_t>{{11, 1100}, {25, 2500}}));
    EXPECT_EQ(known.maxLevel, 25);
    // An unknown id in the answer must not create a new entry in the friends map.
    EXPECT_FALSE(KPlayer::listFBFriendsUsingApp.count("nobody"));
    // Argument 0 was resolved to the player's own chapter, and it is recorded as 2, not as 0.
    EXPECT_EQ(KPlayer::loadedSegmentsForFriendsLevels, std::vector<int32_t>{2});
}

// Levels 10 and 26 sit just outside chapter 2's range of 11 to 25, so they test both ends. Only
// level 11 comes back, while maxLevel is 3 because three levels are saved, even though the highest
// of them is 26.
TEST_F(KDBWebServiceFriendsTest, TheStandInAnswersTheChaptersScoresFromTheFriendsSavedLevels) {
    Friend("friend-1", {{"Levels", R"({"10": {"pointsCollected": 900, "starsCollected": 1},
                                       "11": {"pointsCollected": 1100, "starsCollected": 2},
                                       "26": {"pointsCollected": 2600, "starsCollected": 3}})"}});
    client().KGetFriendsLevels(0);
    AwaitAnswers(1);
    const KFBUser& known = KPlayer::listFBFriendsUsingApp.at("friend-1");
    EXPECT_EQ(known.levelsScores, (std::map<int32_t, int32_t>{{11, 1100}}));
    EXPECT_EQ(known.maxLevel, 3) << "the friend's scored count";
    // friend-2 has no saved record here and simply ends up without scores.
    EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.at("friend-2").levelsScores.empty());
}

TEST_F(KDBWebServiceFriendsTest, ArenaScoresReachTheFriendsListOnlyWhileTheArenaIsOpen) {
    // The player's own row is built from this local copy, not from the backend. That is why it
    // shows 7, 500, 0, 300 below although only [7,500] was saved.
    KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(Arena(7, {500, 0, 300})));
    Friend("friend-1", {{"Arena", "[7,100,200]"}});
    // Version 6 does not match the player's arena 7, so friend-2 gets no row, however high the
    // scores.
    Friend("friend-2", {{"Arena", "[6,900,900]"}});  // another arena's scores
    client().SaveUserArena(Arena(7, {500, 0, 300}));
    // The stored text is read directly from the backend next, so the save must have been answered
    // first.
    AwaitAnswers(1);
    EXPECT_EQ(backend.players().Get(*backend.players().Find({"", "me-1", ""}), "Arena"), "[7,500]");

    for (bool inArena : {true, false}) {
        SCOPED_TRACE(inArena ? "in the arena" : "left the arena");
        backend.ClearRequests();
        LoadScene(inArena ? "SceneArena" : "SceneFriendsTestOther");
        // The list asks for its friends when it is created.
        KArenaFriends* list = engine::GameObject::Create("ArenaFriends")->AddComponent<KArenaFriends>();
        AwaitAnswers(1);
        EXPECT_EQ(backend.Requests().front().endpoint, "GetArenaFriends");
        // The request goes out in either scene; outside the arena its answer leaves the list
        // without rows.
        if (!inArena) {
            EXPECT_TRUE(list->entries.empty());
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below index both rows.
        ASSERT_EQ(list->entries.size(), 2u) << "the player and the friend of the same arena";
        EXPECT_EQ(list->entries[0].Name, "me-1");
        EXPECT_EQ(list->entries[0].Scores, (std::vector<int32_t>{7, 500, 0, 300}));
        EXPECT_EQ(list->entries[1].Name, "friend-1");
        // The sum takes in the arena version as well as the scores: 7 + 100 + 200 = 307.
        EXPECT_EQ(list->entries[1].SortValue, 307);
        EXPECT_EQ(list->entries[1].SortValueSpecial, 100);

        // An answer that does not read makes no rows at all.
        log.Clear();
        // One value of the wrong type rejects the whole answer. The two rows already shown go as
        // well, including the player's own.
        list->SetArenaFriends("{\"friend-1\": [7, \"many\"]}");
        EXPECT_TRUE(list->entries.empty());
        EXPECT_EQ(log.CountContaining("GetArenaFriends answer does not read", engine::LogLevel::Warning), 1);
    }
}

// Each saved element becomes a state named from its name and level, so "tree" at level 4 gives
// "tree_lvl4". Level 0 is a real state: the pond is kept as "pond_lvl0".
TEST_F(KDBWebServiceFriendsTest, AFriendsGardenIsTheFriendsSavedGarden) {
    Friend("friend-1", {{"Garden", R"({"version": 1, "gardenElements": {
                                         "tree": {"elementName": "tree", "level": 4},
                                         "pond": {"elementName": "pond", "level": 0}}})"}});
    client().StartCoroutine(client().KGetFriendGarden("friend-1"));
    AwaitAnswers(1);
    // The garden is dereferenced next, so the test must stop here if none was loaded.
    ASSERT_TRUE(KSceneGarden::loadedGarden);
    EXPECT_EQ(KSceneGarden::loadedGarden->elementStates,
              (std::map<std::string, std::string>{{"pond", "pond_lvl0"}, {"tree", "tree_lvl4"}}));
}

// Each call meets each bad answer: what it keeps, and the warning it leaves.
TEST_F(KDBWebServiceFriendsTest, BadAnswersKeepWhatWasThereWithAWarning) {
    // Must be on for the warnings counted below; the arena friends error in the last test is
    // logged without it.
    testsupport::DebugSwitch debug(true);
    // The friend has a readable garden, so a default garden afterwards comes from the bad answer
    // and not from a friend who saved none.
    Friend("friend-1", {{"Garden", R"({"version": 1, "gardenElements": {"tree": {"level": 4}}})"}});
    const struct {
        const char* name;
        Fault fault;
        // Separates a failed request from an answer that arrives but cannot be parsed; chapter
        // bookkeeping and the expected warnings differ between the two.
        bool transportError;  // the request itself failed
    } faults[] = {
        {"garbled", Fault::Garbled, false},
        {"empty", Fault::EmptyBody, false},
        {"server error", Fault::HttpError, true},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        backend.ClearFaults();
        backend.ClearRequests();
        // The "*" covers all endpoints and -1 keeps the fault in force, so one injection serves
        // all four calls of the round.
        backend.InjectFault("*", f.fault, -1);
        // These seeds differ from anything a good answer would bring, so a kept value can be told
        // from a replaced one.
        KPlayer::listFBLivesFromFriends = {"kept"};
        KPlayer::loadedSegmentsForFriendsLevels.clear();
        KPlayer::listFBFriendsUsingApp.at("friend-1").levelsScores = {{11, 5}};
        KSceneGarden::loadedGarden = KFriendGarden(std::map<std::string, std::string>{{"old", "old_lvl1"}});
        log.Clear();

        client().KGetFBPlayerData();
        client().KGetFriendsLevels(0);
        client().StartCoroutine(client().KGetFriendGarden("friend-1"));
        client().SaveUserArena(Arena(7, {500}));
        // The four requests are sent without waiting in between, so their answers may come in any
        // order; the checks below do not depend on it.
        AwaitAnswers(4);

        EXPECT_EQ(KPlayer::listFBLivesFromFriends, std::vector<std::string>{"kept"});
        EXPECT_EQ(KPlayer::listFBFriendsUsingApp.at("friend-1").levelsScores, (std::map<int32_t, int32_t>{{11, 5}}));
        // An answer that came but does not read still counts the chapter as loaded.
        EXPECT_EQ(KPlayer::loadedSegmentsForFriendsLevels,
                  f.transportError ? std::vector<int32_t>{} : std::vector<int32_t>{2});
        // The garden is the exception to keeping what was there: the old one is replaced by the
        // default, so a previously loaded garden is not shown as this friend's.
        EXPECT_EQ(KSceneGarden::loadedGarden, KFriendGarden::GetDefaultGarden());
        EXPECT_EQ(log.CountContaining("www GetFriendGarden error. error data: ", engine::LogLevel::Warning), 1);
        // The short prefix matches both the request error and the parse warning, so exactly one of
        // them must appear for each fault.
        EXPECT_EQ(log.CountContaining("www GetFriendsLevels", engine::LogLevel::Warning), 1);
        if (f.transportError) {
            for (const char* warning : {"www KGetFBPlayerData error. error data: ",
                                        "www GetFriendsLevels error. error data: ",
                                        "www SaveUserArena error. error data: "})
                EXPECT_EQ(log.CountContaining(warning, engine::LogLevel::Warning), 1) << warning;
        }
        EXPECT_EQ(log.CountContaining("www arena data: "), 0);
        EXPECT_EQ(log.CountContaining("callback failed"), 0) << "nothing thrown";
    }
    // A fault injected with -1 does not run out by itself, so the last round's is removed here.
    backend.ClearFaults();
}

TEST_F(KDBWebServiceFriendsTest, TheArenaFriendsErrorIsLoggedEvenWithTheDebugSwitchOff) {
    backend.InjectFault("GetArenaFriends", Fault::HttpError);
    client().KGetArenaFriends();
    AwaitAnswers(1);
    EXPECT_EQ(log.CountContaining("www GetArenaFriends error. error data: ", engine::LogLevel::Warning), 1);
}

}  // namespace
