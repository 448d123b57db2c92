// The scene switcher against the backend stand-in: when leaving a scene sends the gold, what the
// answer does to a new game, and the order of the switch's steps.
#include "shell/startup/KSceneLoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "support/BackendFixture.h"
#include "support/GoldLedger.h"

using namespace std::chrono_literals;

namespace {

class SceneSwitcherTest : public testsupport::BackendTest {
protected:
    SceneSwitcherTest() {
        KPlayer::ResetForTests();
        KSaveLoad::ResetForTests();
        KSceneLoading::ResetForTests();
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // Ownership moves to the platform layer on the next line, so the raw pointer is taken
        // first. It is good for as long as this probe stays installed, which is until the
        // destructor.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        // The scenes are empty: a switch to them succeeds without bringing in objects or requests
        // of their own.
        for (const char* name : {"SceneLoadGame", "ScenePlay", "SceneMap", "SceneGame", "ColorSortGame",
                                 "SceneArena", "HomescreenScene"})
            app->world().RegisterScene(name, [](engine::Scene&) {});
        // The listener writes to this fixture's members, so the destructor must remove it before
        // they are gone.
        saves = KSaveLoad::SaveStarted.AddListener(
            [this](const std::string& description, const KSaveLoad::Parts&) {
                saveDescriptions.push_back(description);
            });
    }
    ~SceneSwitcherTest() override {
        KSaveLoad::SaveStarted.RemoveListener(saves);
        platform::InstallConnectivityProbe(nullptr);
        KSceneLoading::ResetForTests();
        KSaveLoad::ResetForTests();
        KPlayer::ResetForTests();
    }

    size_t RequestsTo(const std::string& endpoint) const {
        size_t count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& seen : backend.Requests()) count += seen.endpoint == endpoint;
        return count;
    }
    // Lets the network answer what the switch sent; long enough for a request that will come.
    void Settle() {
        // Measured in real time, because the answers come over a connection that simulated frames
        // don't speed up. The full 300 ms are spent even when nothing is sent, since that is how
        // the tests see that a request did not come.
        const auto end = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < end) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(2ms);
        }
    }

    platform::FakeConnectivityProbe* network = nullptr;
    std::vector<std::string> saveDescriptions;
    uint64_t saves = 0;
};

constexpr const char* kGold = testsupport::GoldLedger::kEndpoint;
// The record load asks for the backend copy, or registers a device that has none yet.
size_t RecordLoads(const std::vector<standin::SeenRequest>& seen) {
    return std::count_if(seen.begin(), seen.end(), [](const auto& r) {
        return r.endpoint == "GetAllUserDataMultiKey" || r.endpoint == "SetNewPlayer";
    });
}

TEST_F(SceneSwitcherTest, LeavingAPlayedSceneOnlineSendsTheWholeGold) {
    struct Case {
        const char* what;
        const char* leaving;  // nullptr: the first switch of the process
        bool online;
        const char* socialId;
        bool loadedFromBackend;
        bool sync;
        bool reload;
    };
    // The gold goes out when the player is online and leaves a scene other than the title, signed
    // in or not. The reload needs more: a social id other than "0" and a record that did not come
    // from the backend. Each row changes one or two of these conditions.
    const Case cases[] = {
        {"the first switch", nullptr, true, "77", false, false, false},
        {"leaving the title", "ScenePlay", true, "77", false, false, false},
        {"offline", "SceneMap", false, "77", false, false, false},
        {"signed out", "SceneMap", true, "0", false, true, false},
        {"record not from the backend", "SceneMap", true, "77", false, true, true},
        {"record from the backend", "SceneMap", true, "77", true, true, false},
        {"leaving a level", "SceneGame", true, "0", false, true, false},
    };
    testsupport::GoldLedger ledger(backend, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below are for this row alone, so the requests of the row before are dropped
        // first.
        backend.ClearRequests();
        // The switcher takes the previous value of sceneToLoad as the scene being left, so setting
        // it here stands for having been there. An empty name means that no switch has happened
        // yet.
        KSceneLoading::sceneToLoad = c.leaving ? c.leaving : "";
        network->SetOnline(c.online);
        // The ledger starts from 500 and the player from 120, so the two balances can't be
        // confused in the request.
        KPlayer::gold = 120;
        KPlayer::SetPlayerFBID(c.socialId);
        KSaveLoad::Instance()->isUserLoadedFromDB = c.loadedFromBackend;

        KSceneLoading::LoadScene("HomescreenScene");
        EXPECT_EQ(KSceneLoading::sceneToLoad, "HomescreenScene");
        Settle();
        // An assertion rather than an expectation: the body read below needs the request to be
        // there.
        ASSERT_EQ(RequestsTo(kGold), c.sync ? 1u : 0u);
        EXPECT_EQ(RecordLoads(backend.Requests()), c.reload ? 1u : 0u);
        if (c.sync) {
            // The record's reload may reach the backend first: the two go out together.
            const auto seen = backend.Requests();
            const auto sync = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.endpoint == kGold; });
            ASSERT_NE(sync, seen.end());
            const auto body = sync->Json();
            EXPECT_EQ(body["product"], "sync");
            std::string gold, syncGold;
            // The player data is a list of key and value pairs with text values, so the balance is
            // compared as "120" and the flag as "True".
            for (const auto& pair : body["playerData"]) {
                if (pair["Key"] == "Gold") gold = pair["Value"];
                if (pair["Key"] == "SyncGold") syncGold = pair["Value"];
            }
            EXPECT_EQ(gold, "120") << "the whole balance";
            EXPECT_EQ(syncGold, "True");
        }
        EXPECT_EQ(KSceneLoading::GetActiveScene(), "HomescreenScene");
    }
}

// The new game flag may be cleared, and that change saved, after the backend has confirmed the
// sync. Were it cleared on a refusal or an error, the game would count as synced while the backend
// still held the old gold.
TEST_F(SceneSwitcherTest, OnlyAConfirmedSyncEndsANewGame) {
    struct Case {
        const char* what;
        std::function<void(standin::StandIn&)> answer;
        bool newGameAfter;
    };
    const Case cases[] = {
        {"confirmed", [](standin::StandIn&) {}, false},
        {"refused",
         [](standin::StandIn& b) {
             // The request itself succeeds here and the sync in it is turned down, so looking at
             // the Request field alone would wrongly end the new game.
             b.AddEndpoint(kGold, [](const nlohmann::json&, standin::PlayerStore&) {
                 return standin::Reply::Envelope({{"Request", true}, {"Sync", false}, {"Gold", 500}});
             });
         },
         true},
        {"failed", [](standin::StandIn& b) { b.InjectFault(kGold, standin::Fault::HttpError); }, true},
        {"garbled", [](standin::StandIn& b) { b.InjectFault(kGold, standin::Fault::Garbled); }, true},
    };
    network->SetOnline(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::GoldLedger ledger(backend, 500);
        // Comes after the ledger is set up, so that this case has the last word on how the gold
        // endpoint answers.
        c.answer(backend);
        saveDescriptions.clear();
        KPlayer::newGame = true;
        KSceneLoading::sceneToLoad = "SceneMap";
        KSceneLoading::LoadScene("SceneGame");
        // Both conditions are needed: isGoldSyncing is also false before the sync has begun, so on
        // its own it could end the wait too early.
        ASSERT_TRUE(RunUntilReal([&] { return !client().isGoldSyncing && RequestsTo(kGold) > 0; }, 10s));
        // Gives the answer's effects time to show, and a wrong save time to turn up in the cases
        // that must not have one.
        Settle();
        EXPECT_EQ(KPlayer::newGame, c.newGameAfter);
        // The save is known by its description and must have been started exactly once.
        const bool saved =
            std::count(saveDescriptions.begin(), saveDescriptions.end(), "NewGame_goldSync") == 1;
        EXPECT_EQ(saved, !c.newGameAfter);
        // Faults would otherwise carry over into the next case, and old requests would satisfy its
        // wait at once.
        backend.ClearFaults();
        backend.ClearRequests();
    }
}

TEST_F(SceneSwitcherTest, TheSwitchAnnouncesItselfAndActsInTheFrameOfTheLoadRequest) {
    // Offline, no gold is sent, so the steps recorded are those of the switch alone.
    network->SetOnline(false);
    std::vector<std::string> steps;
    const uint64_t token = KSceneLoading::SceneBeginLoad.AddListener([&] { steps.push_back("begin"); });
    const uint64_t loaded = engine::SceneManager::AddSceneLoaded(
        [&](const std::string& name) { steps.push_back("loaded " + name); });
    const int frame = engine::Time::frameCount();
    // Stays at -1 if the action is not run, which then fails the comparison with the frame.
    int actedIn = -1;
    KSceneLoading::LoadScene("SceneMap", [&] {
        steps.push_back("action");
        actedIn = engine::Time::frameCount();
    });
    EXPECT_EQ(actedIn, frame) << "the action runs with the load request, before the scene is swapped";
    Frames(1);
    // The scene comes in with the next frame, after the action. Code that needs the old scene's
    // objects can therefore still use them in the action.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "action", "loaded SceneMap"}));
    // Both listeners hold references to the local list of steps, so they are removed before more
    // scenes load and before the list goes out of scope.
    KSceneLoading::SceneBeginLoad.RemoveListener(token);
    engine::SceneManager::RemoveSceneLoaded(loaded);

    // The switcher outlives the scenes it swaps, and there is one.
    KSceneLoading* switcher = KSceneLoading::Instance();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->gameObject().name(), "SceneLoader");
    KSceneLoading::LoadScene("SceneGame");
    Frames(2);
    EXPECT_EQ(KSceneLoading::Instance(), switcher);
    // Asking the world as well as Instance() catches a second switcher that the instance pointer
    // would not show.
    EXPECT_EQ(app->world().FindObjectsOfType<KSceneLoading>().size(), 1u);

    // An unknown scene reaches the engine, which refuses it and keeps the scene it has.
    KSceneLoading::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "SceneGame");
    // The requested name is stored before the engine refuses it, so sceneToLoad and the active
    // scene can differ after a failed switch.
    EXPECT_EQ(KSceneLoading::sceneToLoad, "Nowhere");
}

TEST_F(SceneSwitcherTest, OnlyLevelsAndTheColourSortGameAreGameScenes) {
    network->SetOnline(false);
    const std::pair<const char*, bool> cases[] = {
        {"SceneGame", true}, {"ColorSortGame", true}, {"SceneArena", false},
        {"SceneMap", false}, {"ScenePlay", false},
    };
    for (const auto& [scene, game] : cases) {
        SCOPED_TRACE(scene);
        KSceneLoading::LoadScene(scene);
        Frames(1);
        EXPECT_TRUE(KSceneLoading::IsActiveScene(scene));
        // The arena is the case to watch: it is not a game scene by this test, whatever its name
        // suggests.
        EXPECT_EQ(KSceneLoading::IsActiveSceneAGameScene(), game);
    }
    // ScenePlay is active at this point and begins with "Scene", so a comparison by prefix would
    // wrongly say yes.
    EXPECT_FALSE(KSceneLoading::IsActiveScene("Scene")) << "the whole name";
}

}  // namespace
