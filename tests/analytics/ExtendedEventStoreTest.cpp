/*
 * Runs the event store against a real SQLite file in the test's data folder and checks both the
 * answers of its calls and what stays on disk. Tests about persistence close a store by ending an
 * inner scope and open a second one on the same folder. Tests about broken or foreign files change
 * the file from outside, through a connection of their own or a plain write. The captured log is
 * read as well, because a failure has to show there as well as in the return value.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "analytics/ExtendedEventStore.h"
#include "analytics/TrackerLog.h"
#include "support/EngineFixture.h"

namespace {

using FHAnalytics::ExtendedEventStore;
namespace fs = std::filesystem;

class ExtendedEventStoreTest : public testsupport::EngineTest {
protected:
    // The switch is static and outlives the fixture, so the destructor turns it off again for the
    // suites that follow. The failure tests count log lines and need it on.
    ExtendedEventStoreTest() { FHAnalytics::TrackerLog::SetEnabled(true); }
    ~ExtendedEventStoreTest() override { FHAnalytics::TrackerLog::SetEnabled(false); }

    // Built from the store's own name constant, so that Sql() and the file checks reach the same
    // file the store opens.
    std::string file() const { return (data.path() / ExtendedEventStore::kFileName).string(); }
    static engine::Json Payload(const std::string& name) { return engine::Json{{"e", "ue"}, {"name", name}}; }
    // Keeps the order of the rows, so one comparison covers both content and sorting. A payload
    // without a name gives an empty string instead of throwing.
    static std::vector<std::string> Names(const std::vector<ExtendedEventStore::EventRow>& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.payload.value("name", ""));
        return names;
    }
    // Runs SQL on the file through a connection of its own, as another program would.
    void Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // sqlite3_free takes null, which is what a successful exec leaves here.
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

TEST_F(ExtendedEventStoreTest, AFreshInstallAnswersNeutralValues) {
    ExtendedEventStore store(data.str());
    // Opening alone creates the file; nothing has been written by the test yet.
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_EQ(store.GetCacheUserId(), "");
    EXPECT_EQ(store.GetInstallationId(), "");
    EXPECT_EQ(store.GetRegistrationTime(), 0);
    EXPECT_EQ(store.GetLastAddedEvent(), "");
    EXPECT_EQ(store.GetEventIndex(), 0);
    EXPECT_EQ(store.GetLastTransactionId(), 0);
    EXPECT_EQ(store.GetEventCount(), 0);
    EXPECT_TRUE(store.GetEvents(100).empty());
}

TEST_F(ExtendedEventStoreTest, CountersStartAtZeroAndValuesSurviveTheNextRun) {
    {
        ExtendedEventStore store(data.str());
        // Take hands out the stored number and then raises it: 0, then 1, which leaves 2.
        // UpdateEventIndex raises it once more, hence 3.
        EXPECT_EQ(store.TakeEventIndex(), 0);
        EXPECT_EQ(store.TakeEventIndex(), 1);
        EXPECT_TRUE(store.UpdateEventIndex());
        EXPECT_EQ(store.GetEventIndex(), 3);
        // Take gives 0 and leaves 1, the update makes it 2, and the second store below reads that
        // 2.
        EXPECT_EQ(store.TakeLastTransactionId(), 0);
        EXPECT_TRUE(store.UpdateLastTransactionId());
        EXPECT_TRUE(store.UpdateUserId("user-1"));
        EXPECT_TRUE(store.UpdateUserId("user-2"));
        EXPECT_TRUE(store.UpdateInstallationId("install"));
        // Larger than 32 bits can hold, so a narrowed column or variable would change the value.
        EXPECT_TRUE(store.SetRegistrationTime(1705320000123));
        // Exchange stores the new name and returns the one before it, which is empty the first
        // time.
        EXPECT_EQ(store.ExchangeLastAddedEvent("login"), "");
        EXPECT_EQ(store.ExchangeLastAddedEvent("funnel"), "login");
    }
    ExtendedEventStore again(data.str());
    EXPECT_EQ(again.GetEventIndex(), 3);
    EXPECT_EQ(again.GetLastTransactionId(), 2);
    EXPECT_EQ(again.GetCacheUserId(), "user-2");
    EXPECT_EQ(again.GetInstallationId(), "install");
    EXPECT_EQ(again.GetRegistrationTime(), 1705320000123);
    EXPECT_EQ(again.GetLastAddedEvent(), "funnel");
}

TEST_F(ExtendedEventStoreTest, HigherPriorityComesFirstThenStoredOrder) {
    ExtendedEventStore store(data.str());
    ASSERT_TRUE(store.AddEvent(Payload("a"), 100));
    ASSERT_TRUE(store.AddEvent(Payload("b"), 100));
    ASSERT_TRUE(store.AddEvent(Payload("c"), 1000));
    ASSERT_TRUE(store.AddEvent(Payload("d"), 0));
    // 1000 comes first, the two events at 100 keep the order they were added in, and 0 comes last.
    EXPECT_EQ(Names(store.GetEvents(100)), (std::vector<std::string>{"c", "a", "b", "d"}));
    // The limit cuts the sorted list, not the stored one: c was added third and still leads.
    EXPECT_EQ(Names(store.GetEvents(2)), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(store.GetEventCount(), 4);
    auto rows = store.GetEvents(2);
    EXPECT_TRUE(store.DeleteEvents({rows[0].rowId, rows[1].rowId}));
    EXPECT_EQ(Names(store.GetEvents(100)), (std::vector<std::string>{"b", "d"}));
}

TEST_F(ExtendedEventStoreTest, UpdateEventWritesBackAndIsFalseForADeletedRow) {
    ExtendedEventStore store(data.str());
    store.AddEvent(Payload("a"), 0);
    auto row = store.GetEvents(1).at(0);
    row.payload["stamped"] = true;
    EXPECT_TRUE(store.UpdateEvent(row));
    EXPECT_EQ(store.GetEvents(1).at(0).payload["stamped"], true);
    store.DeleteEvents({row.rowId});
    row.payload["stamped"] = false;
    // The update must not bring a deleted row back, so the count below has to stay at 0.
    EXPECT_FALSE(store.UpdateEvent(row));
    EXPECT_EQ(store.GetEventCount(), 0);
}

TEST_F(ExtendedEventStoreTest, OutsideTextIsStoredAsItIs) {
    // The single quote would end an SQL literal if the text were pasted into a statement, and the
    // double quote and backslash need escaping in JSON. The text has to come back unchanged from
    // both the payload and the plain values.
    const std::string hostile = "x'); DROP TABLE events; --\"\\";
    {
        ExtendedEventStore store(data.str());
        EXPECT_TRUE(store.AddEvent(Payload(hostile), 0));
        EXPECT_TRUE(store.UpdateUserId(hostile));
        EXPECT_EQ(store.ExchangeLastAddedEvent(hostile), "");
    }
    ExtendedEventStore again(data.str());
    EXPECT_EQ(Names(again.GetEvents(10)), std::vector<std::string>{hostile});
    EXPECT_EQ(again.GetCacheUserId(), hostile);
    EXPECT_EQ(again.GetLastAddedEvent(), hostile);
}

TEST_F(ExtendedEventStoreTest, AStorageFailureIsOneLineAndTheNeutralAnswer) {
    ExtendedEventStore store(data.str());
    store.UpdateUserId("user");
    Sql("DROP TABLE eventsData; DROP TABLE events;");
    // Emptied after the setup, so the count of one error belongs to the single read that follows.
    log.Clear();
    EXPECT_EQ(store.GetCacheUserId(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Event Store: reading userId failed"), 1);
    EXPECT_FALSE(store.UpdateUserId("other"));
    // -1 marks the failure, since 0 is a valid first index.
    EXPECT_EQ(store.TakeEventIndex(), -1);
    EXPECT_FALSE(store.UpdateEventIndex());
    EXPECT_FALSE(store.AddEvent(Payload("a"), 0));
    EXPECT_TRUE(store.GetEvents(10).empty());
    EXPECT_EQ(store.GetEventCount(), 0);
}

TEST_F(ExtendedEventStoreTest, AMetadataTableThatCannotBeMadeFailsTheStore) {
    { ExtendedEventStore store(data.str()); }
    // An index by the metadata table's name keeps the table from being made.
    Sql("DROP TABLE eventsData; CREATE INDEX eventsData ON events (Priority);");
    try {
        ExtendedEventStore store(data.str());
        // Reached only when the constructor does not throw. The catch is written out because the
        // message is checked too.
        FAIL() << "the store opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Event Store: Failed to create metadata table"), std::string::npos);
    }
    EXPECT_EQ(log.CountContaining("Event Store: Failed to create metadata table"), 1);
}

TEST_F(ExtendedEventStoreTest, AFileThatIsNotTheStoreIsSetAsideAndAFreshStoreStarts) {
    // One file is no database at all, the other is a valid database with someone else's table.
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"damaged", [&] { std::ofstream(file(), std::ios::binary) << std::string(4096, 'x'); }},
        {"foreign", [&] { Sql("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears what the previous case set aside, so each case counts from zero.
        for (const auto& entry : fs::directory_iterator(data.path())) fs::remove(entry.path());
        c.make();
        // Taken before the store opens; the equal size later shows that the file was moved whole.
        const auto size = fs::file_size(file());
        log.Clear();
        ExtendedEventStore store(data.str());
        EXPECT_TRUE(store.AddEvent(Payload("a"), 0));
        EXPECT_EQ(store.GetEventCount(), 1);
        EXPECT_EQ(log.CountContaining("moved aside"), 1);
        int setAside = 0;
        for (const auto& entry : fs::directory_iterator(data.path())) {
            const std::string name = entry.path().filename().string();
            // Companion -wal and -shm files are left out, so only the database itself is counted.
            if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++setAside;
                EXPECT_EQ(fs::file_size(entry.path()), size);
            }
        }
        EXPECT_EQ(setAside, 1);
    }
}

TEST_F(ExtendedEventStoreTest, ThreadsTakingTheIndexAtOnceNeverShareANumber) {
    ExtendedEventStore store(data.str());
    constexpr int kThreads = 8, kEach = 40;
    // Sized before the threads start. Each thread appends to its own list only, so the lists need
    // no lock.
    std::vector<std::vector<int32_t>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                taken[t].push_back(store.TakeEventIndex());
                store.AddEvent(Payload("e"), i % 2 ? 0 : 100);
                store.GetEvents(5);
            }
        });
    for (auto& thread : threads) thread.join();
    std::set<int32_t> all;
    for (const auto& list : taken) all.insert(list.begin(), list.end());
    // The set drops duplicates, so 8 * 40 = 320 entries mean no number was given twice. With 0 as
    // the lowest and 319 as the highest there is no gap either.
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(*all.begin(), 0);
    EXPECT_EQ(*all.rbegin(), kThreads * kEach - 1);
    EXPECT_EQ(store.GetEventCount(), kThreads * kEach);
}

}  // namespace
