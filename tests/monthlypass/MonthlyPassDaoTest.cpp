#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Fault.h"
#include "backend/economy/Authorization.h"
#include "engine/JsonRecord.h"
#include "engine/MainThread.h"
#include "foundation/Notifier.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassService.h"
#include "platform/FakeConnectivityProbe.h"
#include "support/EconomyFixture.h"
#include "support/MonthlyPassStoreFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using engine::JsonRecord;
using namespace MonthlyPass::Logic;
using standin::Fault;

std::shared_ptr<const MonthlyPassConfig> TwoMilestones() {
    auto config = std::make_shared<MonthlyPassConfig>();
    // The ids 7 and 8 differ from the positions 0 and 1, so player data built from positions
    // instead of ids would not match in ExpectStartingData.
    config->MilestoneTrackConfig.Milestones = {{7, 50, {}, {}}, {8, 80, {}, {}}};
    return config;
}

// Differs from starting data in its XP, quests and first milestone among others, so a kept record
// cannot be mistaken for a fresh one.
MonthlyPassData Played() {
    MonthlyPassData data;
    data.CumulativeXp = 120;
    data.LastSeasonSeen = 2;
    data.UnlockedCreatures = {1};
    data.QuestSystemData.CurrentQuests = {{"UseGoldQuest", QuestGroup::E, QuestTier::Silver, 40}};
    data.MilestoneTrackPlayerData.Milestones = {{7, true, false}, {8, false, false}};
    return data;
}

// The pass store's stand-in, a configured (not initialised) pass service, its store, the network
// up, and a count of the offline messages.
class MonthlyPassDaoTest : public testsupport::PlayerPrefsTest {
protected:
    MonthlyPassDaoTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // Taken before the move, after which the installed probe is owned elsewhere. The pointer
        // is borrowed and holds until the destructor installs null in its place.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        service->SetConfig(TwoMilestones());
        offline = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::MonthlyPassEnableOfflineModeMessage>(
            [this](const auto&) { ++offlineMessages; });
    }
    ~MonthlyPassDaoTest() override { platform::InstallConnectivityProbe(nullptr); }

    // Settles the app, then hands out the result. An unfinished or faulted task gives T{}, which
    // is null or false for the types used here. A caller that expects null still fails in that
    // case, because the expectation has already been recorded. A task that is meant to fault must
    // therefore be settled and inspected without this helper.
    template <class T>
    T Await(const engine::Task<T>& task) {
        EXPECT_TRUE(testsupport::EconomyStandIn::Settle(*app));
        EXPECT_TRUE(task.IsDone());
        if (!task.IsDone()) return T{};
        EXPECT_FALSE(task.IsFaulted()) << task.ErrorMessage();
        return task.IsFaulted() ? T{} : task.Result();
    }
    // A fatal assertion in a helper leaves only that helper, and the test itself runs on. The same
    // holds for Fetched and ExpectStartingData.
    void Settle() { ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app)); }
    // A record the store has fetched, so later requests have something to change.
    void Fetched(const MonthlyPassData& data) {
        store.SetData(JsonRecord::ToText(data));
        ASSERT_TRUE(Await(dao->FetchData()));
        // Drops the GET just made, so a test's request counts start from zero.
        store.server.ClearRequests();
    }
    void ExpectStartingData(const std::shared_ptr<MonthlyPassData>& data) {
        ASSERT_TRUE(data);
        EXPECT_EQ(*data, MonthlyPassData::CreateStartingData(*TwoMilestones()));
        // The comparison above uses CreateStartingData on both sides of the question, so it would
        // not notice if that method produced no milestones. The size and the second entry are
        // spelled out for that reason.
        ASSERT_EQ(data->MilestoneTrackPlayerData.Milestones.size(), 2u);
        EXPECT_EQ(data->MilestoneTrackPlayerData.Milestones[1], (MonthlyPassMilestonePlayerData{8, false, false}));
    }
    // Whether this runs on the main thread, for callbacks.
    void NoteThread() { offMainThread += engine::MainThread::IsMainThread() ? 0 : 1; }

    testsupport::MonthlyPassStandIn store;
    platform::FakeConnectivityProbe* network = nullptr;
    std::shared_ptr<MonthlyPassService> service = std::make_shared<MonthlyPassService>();
    // The initialiser reads `service`, so that member has to stay declared before this one.
    std::shared_ptr<MonthlyPassDao> dao = std::make_shared<MonthlyPassDao>(service);
    CustomEventSystem::Subscription offline;
    int offlineMessages = 0;
    int offMainThread = 0;
};

// The user id as it must appear in a query. A bare & or = would split the id into a second
// parameter and a bare + may be read as a space. The accented letter takes two escapes, one for
// each of its UTF-8 bytes.
const std::string kEncodedUser = "pass%20player%2B1%26x%3D%C3%A9%2F";

TEST_F(MonthlyPassDaoTest, FetchSaveAndDeleteSpeakTheStoresPathsForTheEncodedUserId) {
    Fetched(Played());
    ASSERT_TRUE(dao->Data());
    EXPECT_EQ(*dao->Data(), Played());

    // Changes the record in memory only, 120 + 5 = 125. The body checked below must show 125,
    // which proves that the save sends the current record and not the fetched one.
    dao->Data()->AddXp(5);
    EXPECT_TRUE(Await(dao->SaveData()));
    EXPECT_TRUE(Await(dao->DeleteData()));

    const auto requests = store.PassRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/monthlypass/MonthlyPassPlayerData");
    const auto body = requests[0].Json();
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body.size(), 2u);
    // The id travels unescaped in the JSON body. The escaped form belongs to the query of the
    // DELETE and the GET.
    EXPECT_EQ(body["PlayerId"], testsupport::MonthlyPassStandIn::kUser);
    // The record is JSON text inside a JSON string, so it has to be parsed a second time.
    ASSERT_TRUE(body["Data"].is_string());
    MonthlyPassData sent = *JsonRecord::Parse<MonthlyPassData>(body["Data"].get<std::string>());
    EXPECT_EQ(sent.CumulativeXp, 125);
    EXPECT_EQ(requests[1].method, "DELETE");
    EXPECT_EQ(requests[1].target, "/monthlypass/MonthlyPassPlayerData?playerId=" + kEncodedUser);
    for (const auto& r : requests) EXPECT_EQ(r.Header("Content-Type"), "application/json");

    // The deletion reached the store and left fresh starting data in memory.
    EXPECT_FALSE(store.StoredData());
    ExpectStartingData(dao->Data());

    store.server.ClearRequests();
    ExpectStartingData(Await(dao->FetchData()));
    ASSERT_EQ(store.PassRequests().size(), 1u);
    EXPECT_EQ(store.PassRequests()[0].method, "GET");
    EXPECT_EQ(store.PassRequests()[0].target, "/monthlypass/MonthlyPassPlayerData?playerId=" + kEncodedUser);
    EXPECT_EQ(store.PassRequests()[0].Header("Content-Type"), "application/json");
}

TEST_F(MonthlyPassDaoTest, AFetchWithoutARecordGivesStartingData) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::optional<Fault> fault;
    };
    // The two cases with a fault keep a played record in the store, so starting data can only come
    // from how the reply is read, not from an empty store.
    const Case cases[] = {
        {"unknown player", std::nullopt, std::nullopt},
        {"the text null", std::string("null"), std::nullopt},
        {"HasData false on request", JsonRecord::ToText(Played()), Fault::NoData},
        {"Data null on request", JsonRecord::ToText(Played()), Fault::NullData},
        {"a record that does not read", std::string("{\"CumulativeXp\":\"lots\"}"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.SetData(c.stored);
        if (c.fault) store.server.InjectFault("MonthlyPassPlayerData", *c.fault);
        // Without this the starting data of the round before would still be in memory, and a fetch
        // that stored nothing could pass.
        dao->SetData(nullptr);
        auto data = Await(dao->FetchData());
        ExpectStartingData(data);
        // Compares pointers: the caller and the dao share one record, so a change made through
        // either is seen by both.
        EXPECT_EQ(dao->Data(), data);
        EXPECT_TRUE(data->QuestSystemData.CurrentQuests.empty());
    }
}

TEST_F(MonthlyPassDaoTest, FailedRepliesGiveNothingAndLeaveTheRecordAlone) {
    Fetched(Played());
    const std::shared_ptr<MonthlyPassData> before = dao->Data();
    for (Fault fault : {Fault::Garbled, Fault::EmptyBody, Fault::HttpError, Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        // Enough faults for the fetch and the save below. ClearFaults then drops what is left, so
        // the next round meets its own kind alone.
        store.server.InjectFault("MonthlyPassPlayerData", fault, 3);
        EXPECT_EQ(Await(dao->FetchData()), nullptr);
        EXPECT_FALSE(Await(dao->SaveData()));
        store.server.ClearFaults();
        // The pointer shows that the record was not replaced, and the comparison of contents that
        // it was not edited in place.
        EXPECT_EQ(dao->Data(), before);
        EXPECT_EQ(*dao->Data(), Played());
    }
    // A deletion's reply is never read, so only its status can fail it.
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    EXPECT_FALSE(Await(dao->DeleteData()));
    EXPECT_EQ(dao->Data(), before);
    EXPECT_TRUE(store.StoredData());
    EXPECT_EQ(offlineMessages, 0);
}

TEST_F(MonthlyPassDaoTest, TheOfflineMessageComesOnlyWhenTheFailureFindsThePassOffline) {
    Fetched(Played());
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    EXPECT_FALSE(Await(dao->SaveData()));
    EXPECT_EQ(offlineMessages, 0);

    network->SetOnline(false);
    // Being offline is not enough for the message. As the last step shows, a save that succeeds
    // sends none even while the pass counts as offline, so each step needs a failure of its own.
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    EXPECT_FALSE(Await(dao->SaveData()));
    EXPECT_EQ(offlineMessages, 1);

    // Without a configuration the pass counts as offline whatever the network says.
    network->SetOnline(true);
    service->SetConfig(nullptr);
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    EXPECT_EQ(Await(dao->FetchData()), nullptr);
    EXPECT_EQ(offlineMessages, 2);
    // A success says nothing.
    EXPECT_TRUE(Await(dao->SaveData()));
    EXPECT_EQ(offlineMessages, 2);
}

TEST_F(MonthlyPassDaoTest, AResetOrASeasonSeenWhoseSaveFailsPutsTheOldStateBack) {
    Fetched(Played());
    const std::shared_ptr<MonthlyPassData> before = dao->Data();
    std::vector<bool> results;
    auto note = [&](bool success) {
        NoteThread();
        results.push_back(success);
    };

    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    dao->ResetDataAsync(note);
    ExpectStartingData(dao->Data());  // readers see the fresh season at once
    Settle();
    // The very object from before the reset returns, not an equal copy, so pointers taken earlier
    // still refer to the current record.
    EXPECT_EQ(dao->Data(), before);
    EXPECT_EQ(*dao->Data(), Played());

    store.server.InjectFault("MonthlyPassPlayerData", Fault::Timeout);
    dao->SetLastSeasonSeenAsync(3, note);
    // Read before the app settles: the new season is in the record while its save is still on the
    // way.
    EXPECT_EQ(dao->Data()->LastSeasonSeen, 3);
    Settle();
    EXPECT_EQ(dao->Data()->LastSeasonSeen, 2);

    dao->SetLastSeasonSeenAsync(3, note);
    // Both saves succeed and the later call wins, so the season ends at 4.
    dao->SetLastSeasonSeenAsync(4);  // no callback
    Settle();
    EXPECT_EQ(dao->Data()->LastSeasonSeen, 4);

    dao->ResetDataAsync(note);
    Settle();
    ExpectStartingData(dao->Data());
    EXPECT_EQ(JsonRecord::Parse<MonthlyPassData>(*store.StoredData()).value(), *dao->Data());

    // One entry for each call that was given the callback: the failed reset, the failed season 3,
    // the season 3 that succeeded, and the last reset. The call for season 4 adds nothing.
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(MonthlyPassDaoTest, TwoSavesInFlightEachSendTheirRecordAndTakeBackOnlyTheirChange) {
    Fetched(Played());
    // One fault for two saves. Which of them meets it is not fixed, so the expectations below
    // follow from the reported results.
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError, 1);
    std::optional<bool> seasonSaved, xpSaved;

    dao->SetLastSeasonSeenAsync(5, [&](bool success) {
        NoteThread();
        seasonSaved = success;
    });
    std::shared_ptr<MonthlyPassData> record = dao->Data();
    record->AddXp(30);
    // The callback holds the record itself, so the 30 XP come off the object they were added to,
    // even if the dao has moved on to another.
    dao->SaveDataAsync([&, record](bool completed, bool saved) {
        NoteThread();
        xpSaved = completed && saved;
        if (!*xpSaved) record->AddXp(-30);
    });
    Settle();

    ASSERT_TRUE(seasonSaved && xpSaved);
    EXPECT_NE(*seasonSaved, *xpSaved) << "exactly one of the two saves met the fault";
    // If the season's save failed, the record ends at season 2 with 150 XP. If the XP save failed,
    // it ends at season 5 with 120. Restoring a whole earlier copy would lose the other save's
    // change.
    EXPECT_EQ(dao->Data()->LastSeasonSeen, *seasonSaved ? 5 : 2);
    EXPECT_EQ(dao->Data()->CumulativeXp, *xpSaved ? 150 : 120);

    std::vector<std::pair<int32_t, int32_t>> sent;  // season, XP of each body
    for (const auto& r : store.PassRequests()) {
        auto data = JsonRecord::Parse<MonthlyPassData>(r.Json()["Data"].get<std::string>());
        ASSERT_TRUE(data);
        sent.emplace_back(data->LastSeasonSeen, data->CumulativeXp);
    }
    // The arrival order of the two requests is open, so they are sorted by XP before the
    // comparison.
    std::sort(sent.begin(), sent.end(), [](auto a, auto b) { return a.second < b.second; });
    // The first body says 120 although 30 XP were added before the app settled, so each call must
    // fix its text when it is made. Were the text built later, both bodies would say 150.
    EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{5, 120}, {5, 150}}));
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(MonthlyPassDaoTest, CreateInstanceYieldsAStoreOnlyWhenTheFetchBringsARecord) {
    store.SetData(JsonRecord::ToText(Played()));
    auto created = Await(MonthlyPassDao::CreateInstance(service));
    ASSERT_TRUE(created);
    EXPECT_EQ(*created->Data(), Played());

    // With the server gone there is no reply at all, and creation ends in null. Await also checks
    // that this is an ordinary result and not a faulted task.
    store.server.Stop();
    EXPECT_EQ(Await(MonthlyPassDao::CreateInstance(service)), nullptr);
}

TEST_F(MonthlyPassDaoTest, BeforeTheEconomySignInEveryRequestEndsWithTheAuthenticationError) {
    Authorization::Instance().ResetForTests();
    auto fetch = dao->FetchData();
    auto created = MonthlyPassDao::CreateInstance(service);
    // Await is not used here because it records a faulted task as a failure.
    Settle();
    ASSERT_TRUE(fetch.IsFaulted());
    EXPECT_EQ(fetch.ErrorMessage(), "Client not authenticated");
    ASSERT_TRUE(created.IsFaulted());
    EXPECT_EQ(created.ErrorMessage(), "Client not authenticated");

    std::vector<bool> completed;
    dao->FetchDataAsync([&](bool done, std::shared_ptr<MonthlyPassData> data) {
        NoteThread();
        // Also true if a record arrives along with a false flag, so the expected false rules out
        // both.
        completed.push_back(done || data);
    });
    dao->SaveDataAsync([&](bool done, bool) {
        NoteThread();
        completed.push_back(done);
    });
    dao->DeleteDataAsync([&](bool done, bool) {
        NoteThread();
        completed.push_back(done);
    });
    Settle();
    EXPECT_EQ(completed, (std::vector<bool>{false, false, false}));
    // The error has to arise before anything is sent, since no request reached the store.
    EXPECT_TRUE(store.PassRequests().empty());
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(MonthlyPassDaoTest, ANewRecordReachesTheTierEngineOnlyWhileThePassIsInitialised) {
    auto quests = std::make_unique<QuestSystemService>(QuestSystemConfig{}, nullptr);
    // Borrowed before ownership passes to the quest service and, with it, to the pass service.
    QuestSystemService* engine = quests.get();
    service->SetQuestService(std::make_unique<MonthlyPassQuestService>(*service, std::move(quests)));

    Fetched(Played());
    // The dao has its record by now, but the pass is not initialised, so the engine is given none.
    EXPECT_EQ(engine->Data(), nullptr);

    service->SetInitialized(true);
    auto data = Await(dao->FetchData());
    ASSERT_TRUE(data);
    // The engine counts into the saved record itself.
    EXPECT_EQ(engine->Data().get(), &data->QuestSystemData);
    // Sets the progress to 41 rather than adding 41 to the 40 already there. The dao's record
    // shows it because the engine points into that record.
    engine->Data()->CurrentQuests[0].UpdateProgress(41);
    EXPECT_EQ(dao->Data()->QuestSystemData.CurrentQuests[0].Progress, 41);

    dao->SetData(nullptr);
    // Clearing the dao's record clears the engine's pointer too, so the engine does not keep
    // counting into a record that has been dropped.
    EXPECT_EQ(engine->Data(), nullptr);
}

}  // namespace
