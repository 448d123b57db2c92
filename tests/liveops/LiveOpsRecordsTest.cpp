// The live-op records and their rules: the JSON form, the store keys, the acceptance of a
// delivered configuration, the activity window, the end, and the player data's save and fetch.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "foundation/VersionInfo.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/RecordingBackendTransport.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// JsonFields names each field once, and the same list serves reading and writing. BaseFields goes
// first, which puts the shared fields ahead of MaxScore in the written text. The key is a static
// constant so that the player data can return it without a configuration object.
class ChakraChampConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "ChakraChamp";
    int32_t MaxScore = 0;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("MaxScore", MaxScore);
    }
};

// Returns the configuration's key, which ties both records to one live op. Only the suffix of the
// store key differs: "ChakraChampConfig" and "ChakraChampPlayerData".
class ChakraChampPlayerData : public LiveOpsPlayerData {
public:
    int32_t Score = 0;

    std::string LiveOpsKey() const override { return ChakraChampConfig::kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("Score", Score);
    }
};

class ChakraChamp : public LiveOps<ChakraChampConfig, ChakraChampPlayerData> {
public:
    void Dispose() override {}
    // Keeps each outcome in order, so a test can tell a fetch that ended once from one that ended
    // twice or not at all.
    void OnFetchPlayerData(bool success) override { fetchEnds.push_back(success); }
    std::vector<bool> fetchEnds;
};

class LiveOpsRecordsTest : public testsupport::AnalyticsTest {
protected:
    LiveOpsRecordsTest() {
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        // Saves are refused until the service has fetched the player data. The tests here start
        // past that point, and the one about refused saves switches the flag back.
        service->FetchedPlayerData = true;
        clock().SetUtcNow(DateTime(2026, 3, 10, 12, 0, 0));
    }
    // The version override and the level scores are static, so they would carry over into the next
    // test if they were left set.
    ~LiveOpsRecordsTest() override {
        VersionInfo::OverrideCurrentForTests(std::nullopt);
        KPlayer::SetLevelScores({});
    }

    // Replaces the scores with levels 1 to count, so a later call does not add to an earlier one.
    // A count of 0 leaves no completed level.
    static void CompleteLevels(int32_t count) {
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats{};
        KPlayer::SetLevelScores(std::move(scores));
    }
    static ChakraChampConfig Config(int32_t version, int32_t minVersion = 0, int32_t minLevel = 0,
                                    bool isDebug = false) {
        ChakraChampConfig c;
        c.Version = version;
        c.MinVersion = minVersion;
        c.MinLevel = minLevel;
        c.IsDebug = isDebug;
        return c;
    }
    // The same text form that a delivery carries and the store holds, which lets a test compare
    // stored text with a configuration directly.
    static std::string Text(const LiveOpsConfig& config) { return engine::JsonRecord::Dump(config.ToJson()); }
    // The last argument reads the key without the user's prefix, where the live-op records are
    // kept. An absent key and an emptied one both come back as "".
    static std::string Stored(const std::string& key) { return KPlayerPrefs::GetString(key, "", true); }
    std::vector<KDBWebService::Request> Sent(const std::string& method) const {
        std::vector<KDBWebService::Request> out;
        for (const auto& r : transport.requests)
            if (r.wwwMethod == method) out.push_back(r);
        return out;
    }

    testsupport::RecordingBackendTransport transport;
    LiveOpsService* service = nullptr;
};

TEST_F(LiveOpsRecordsTest, RecordsAreWrittenInPascalCaseAndReadFromAnyCase) {
    ChakraChampConfig config = Config(5, 3080000, 12, true);
    // The extra ticks stay below one second, as the text checked further down still reads
    // 08:30:15. A writer that dropped the fraction would pass that check and fail the tick
    // comparison of the round trip.
    config.Start = DateTime(2026, 3, 1, 8, 30, 15).AddTicks(1234567);
    config.End = DateTime(2026, 3, 20, 23, 59, 59);
    config.HasStarted = true;
    config.MaxScore = 40;
    const engine::Json written = config.ToJson();
    std::vector<std::string> names;
    for (auto it = written.begin(); it != written.end(); ++it) names.push_back(it.key());
    // The order counts as well as the names: the shared fields come first in their declared order,
    // then the field of the derived class.
    EXPECT_EQ(names, (std::vector<std::string>{"Key", "MinLevel", "Start", "End", "Version", "MinVersion",
                                               "IsDebug", "HasStarted", "HasEnded", "MaxScore"}));
    EXPECT_EQ(written["Key"], "ChakraChampConfig");
    // The first 19 characters are the date, the "T" and the time to the second; the fraction after
    // them is left to the tick comparison.
    EXPECT_EQ(written["Start"].get<std::string>().substr(0, 19), "2026-03-01T08:30:15");

    // The round trip keeps every tick of the dates.
    auto back = engine::JsonRecord::Parse<ChakraChampConfig>(Text(config));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().Start.Ticks(), config.Start.Ticks());
    EXPECT_EQ(back.value().End.Ticks(), config.End.Ticks());

    // Other letter cases, a member missing, an unknown one and a "Key" of another live op.
    auto other = engine::JsonRecord::Parse<ChakraChampConfig>(
        R"({"key":"Elsewhere","minlevel":7,"START":"2026-03-02T00:00:00","version":9,"isDEBUG":true,)"
        R"("maxscore":3,"Surplus":[1,2]})");
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_EQ(other.value().MinLevel, 7);
    EXPECT_EQ(other.value().Start, DateTime(2026, 3, 2));
    EXPECT_EQ(other.value().Version, 9);
    EXPECT_TRUE(other.value().IsDebug);
    EXPECT_EQ(other.value().MaxScore, 3);
    // Fields missing from the text keep their defaults: the lowest date for End, 0 for MinVersion
    // and false for HasEnded. The unknown "Surplus" is skipped without an error.
    EXPECT_EQ(other.value().End, DateTime::MinValue);
    EXPECT_EQ(other.value().MinVersion, 0);
    EXPECT_FALSE(other.value().HasEnded);
    // The key comes from the class, so "Elsewhere" in the text does not change it.
    EXPECT_EQ(other.value().Key(), "ChakraChampConfig");

    ChakraChampPlayerData data;
    data.SaveTime = 42;
    data.Score = 8;
    // Player data carries no "Key" field, unlike a configuration; the exact text shows it.
    EXPECT_EQ(engine::JsonRecord::Dump(data.ToJson()), R"({"SaveTime":42,"Score":8})");
    auto readData = engine::JsonRecord::Parse<ChakraChampPlayerData>(R"({"savetime":43,"SCORE":2})");
    ASSERT_TRUE(readData.ok());
    EXPECT_EQ(readData.value().SaveTime, 43);
    EXPECT_EQ(readData.value().Score, 2);
}

TEST_F(LiveOpsRecordsTest, TheRecordsLiveUnderTheClassNameWithoutTheUserPrefix) {
    EXPECT_EQ(LiveOps<>::GetKey<ChakraChamp>(), "ChakraChamp");
    ChakraChamp op;
    EXPECT_EQ(op.Key, "ChakraChamp");
    // Loading a configuration stores it together with fresh player data, which is why both keys
    // are filled without a call to Save.
    op.LoadNewConfig(Config(1));
    EXPECT_NE(Stored("ChakraChampConfig"), "");
    EXPECT_NE(Stored("ChakraChampPlayerData"), "");
    EXPECT_EQ(KPlayerPrefs::GetString("ChakraChampConfig", ""), "") << "not under the user's prefix";

    // A new live op reads both back.
    op.PlayerData().Score = 11;
    op.PlayerData().Save();
    // Constructed after the save, it can only know version 1 and score 11 from the store.
    ChakraChamp again;
    ASSERT_TRUE(again.HasData());
    EXPECT_EQ(again.Config()->Version, 1);
    EXPECT_EQ(again.PlayerData().Score, 11);
}

TEST_F(LiveOpsRecordsTest, ADeliveredConfigurationIsTakenByTheAcceptanceRule) {
    const int32_t always = LiveOpsConfig::kAlwaysReplaceVersion;
    struct Case {
        const char* name;
        // Empty means that nothing is stored when the configuration is delivered.
        std::optional<ChakraChampConfig> stored;
        ChakraChampConfig delivered;
        const char* appVersion;
        int32_t completedLevels;
        bool accepted;
    };
    ChakraChampConfig runningDebug = Config(5, 0, 0, true);
    ChakraChampConfig endedDebug = runningDebug;
    endedDebug.HasEnded = true;
    // The first row passes with a negative version, a minimum version above the app's and level
    // 500 with none completed: with nothing stored, no check applies. Otherwise the delivered
    // version must be higher, so 6 replaces 5 but 5 does not. Both minimums are inclusive: 3.80.0
    // meets 3080000, and 10 completed levels meet level 10. A running debug configuration gives
    // way only to another debug one, even against the always-replace version; once it has ended,
    // the normal rule returns.
    const std::vector<Case> cases = {
        {"nothing stored: any versions and level", std::nullopt, Config(-4, 9999999, 500), "3.60.0", 0, true},
        {"stored 5, delivered 5", Config(5), Config(5), "3.60.0", 0, false},
        {"stored 5, delivered 6", Config(5), Config(6), "3.60.0", 0, true},
        {"stored 5, delivered 4", Config(5), Config(4), "3.60.0", 0, false},
        {"stored 5, always-replace", Config(5), Config(always), "3.60.0", 0, true},
        {"needs 3.80.0, runs 3.79.9", Config(1), Config(2, 3080000), "3.79.9", 0, false},
        {"needs 3.80.0, runs 3.80.0", Config(1), Config(2, 3080000), "3.80.0", 0, true},
        {"level above the completed ones", Config(1), Config(2, 0, 11), "3.60.0", 10, false},
        {"level reached", Config(1), Config(2, 0, 10), "3.60.0", 10, true},
        {"running debug, regular higher", runningDebug, Config(9), "3.60.0", 0, false},
        {"running debug, regular always-replace", runningDebug, Config(always), "3.60.0", 0, false},
        {"ended debug, regular higher", endedDebug, Config(9), "3.60.0", 0, true},
        {"running debug, debug higher", runningDebug, Config(6, 0, 0, true), "3.60.0", 0, true},
        {"running debug, debug equal", runningDebug, Config(5, 0, 0, true), "3.60.0", 0, false},
        {"running debug, debug always-replace", runningDebug, Config(always, 0, 0, true), "3.60.0", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the row before. An empty text counts as no configuration.
        KPlayerPrefs::SetString("ChakraChampConfig", "", true);
        VersionInfo::OverrideCurrentForTests(VersionInfo(c.appVersion));
        CompleteLevels(c.completedLevels);
        // Stored before the live op is constructed, because construction reads the store.
        if (c.stored) c.stored->SaveToPrefs();
        ChakraChamp op;
        // A marker: after the delivery, 0 shows that the player data was replaced and 5 that it
        // was left alone.
        op.PlayerData().Score = 5;
        // Asked before the delivery is loaded, because an accepted one becomes the stored copy.
        // With 5 stored and 6 delivered the answer is yes here, but afterwards it would be 6
        // against 6 and no.
        EXPECT_EQ(ChakraChamp::ShouldOverrideConfig(&c.delivered), c.accepted);
        const bool taken = op.TryLoadConfig(Text(c.delivered));
        EXPECT_EQ(taken, c.accepted);
        if (taken) {
            EXPECT_EQ(op.Config()->Version, c.delivered.Version);
            EXPECT_EQ(op.PlayerData().Score, 0) << "each acceptance starts fresh player data";
            EXPECT_GT(op.PlayerData().SaveTime, 0);
        } else {
            EXPECT_EQ(op.PlayerData().Score, 5);
            // Reading c.stored is valid here: each row that expects a refusal has a stored copy.
            EXPECT_EQ(Stored("ChakraChampConfig"), Text(*c.stored)) << "a refused one is not remembered";
        }
    }
    EXPECT_FALSE(ChakraChamp::ShouldOverrideConfig(nullptr));
}

TEST_F(LiveOpsRecordsTest, TheAlwaysReplaceVersionIsTakenEveryTimeAndTheStoredCopyDecides) {
    ChakraChamp op;
    ChakraChampConfig test = Config(LiveOpsConfig::kAlwaysReplaceVersion);
    // From the second round on, the stored version equals the delivered one, which the normal rule
    // would refuse. The score going from 7 back to 0 shows a real replacement each time.
    for (int round = 0; round < 3; ++round) {
        op.PlayerData().Score = 7;
        EXPECT_TRUE(op.TryLoadConfig(Text(test)));
        EXPECT_EQ(op.PlayerData().Score, 0);
    }
    // The store, not the object in memory, holds the copy compared against.
    op.LoadNewConfig(Config(3));
    ChakraChampConfig stored = Config(8);
    stored.SaveToPrefs();
    EXPECT_FALSE(op.TryLoadConfig(Text(Config(6))));
    EXPECT_TRUE(op.TryLoadConfig(Text(Config(9))));
}

TEST_F(LiveOpsRecordsTest, ActivityHoldsFromStartToEndInclusiveOnTheLocalClock) {
    // Puts local time three hours ahead of UTC. A check against UTC would see the moment of the
    // start as three hours too early and fail below.
    clock().SetLocalOffset(TimeSpan::FromHours(3));
    const DateTime now = TimeProvider::Current().Now();
    ChakraChamp op;
    ChakraChampConfig config = Config(1, 0, 4);
    config.Start = now;
    config.End = now.AddHours(2);
    op.LoadNewConfig(config);
    CompleteLevels(3);
    EXPECT_FALSE(op.IsActive()) << "below the entry level";
    EXPECT_FALSE(op.IsUserMinLevel());
    CompleteLevels(4);
    EXPECT_TRUE(op.IsActive()) << "exactly at the start";
    // Advance counts in seconds, so this lands exactly on End.
    clock().Advance(2 * 3600);
    EXPECT_TRUE(op.IsActive()) << "exactly at the end";
    clock().SetUtcNow(clock().UtcNow().AddTicks(1));
    EXPECT_FALSE(op.IsActive()) << "one tick after the end";
    // Steps back to about the middle of the window, where only the HasEnded flag set next can make
    // the live op inactive.
    clock().Advance(-3600);
    EXPECT_TRUE(op.IsActive());
    op.Config()->HasEnded = true;
    EXPECT_FALSE(op.IsActive()) << "ended inside the window";
    KPlayerPrefs::SetString("ChakraChampConfig", "", true);
    // A new object is needed: op still holds its configuration in memory, while this one reads the
    // emptied store.
    EXPECT_FALSE(ChakraChamp().IsActive()) << "no configuration";
}

TEST_F(LiveOpsRecordsTest, EndingIsStoredWithTheMomentOfTheEnd) {
    ChakraChamp op;
    ChakraChampConfig config = Config(1);
    config.Start = TimeProvider::Current().Now().AddDays(-1);
    config.End = TimeProvider::Current().Now().AddDays(1);
    op.LoadNewConfig(config);
    op.Config()->StartLiveOps();
    // Ten minutes set the moment of the end apart from the start and from the planned end a day
    // ahead, so the stored End can only come from the call below.
    clock().Advance(600);
    const DateTime endedAt = TimeProvider::Current().Now();
    op.Config()->EndLiveOps();
    auto stored = engine::JsonRecord::Parse<ChakraChampConfig>(Stored("ChakraChampConfig"));
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(stored.value().HasEnded);
    EXPECT_TRUE(stored.value().HasStarted);
    EXPECT_EQ(stored.value().End.Ticks(), endedAt.Ticks());
    // End now equals the present moment, and the window includes its end, so it is HasEnded that
    // makes this false.
    EXPECT_FALSE(op.IsActive());
}

TEST_F(LiveOpsRecordsTest, ASaveBeforeTheFetchIsRefusedAndReportedAndTheNextOneWritesTheChange) {
    ChakraChamp op;
    op.LoadNewConfig(Config(1));
    const std::string before = Stored("ChakraChampPlayerData");
    // Drops the requests made while loading the configuration, so the counts below belong to the
    // two saves alone.
    transport.requests.clear();
    service->FetchedPlayerData = false;
    // The refused save leaves the new score in memory, and the later save writes it without its
    // being set again.
    op.PlayerData().Score = 9;
    op.PlayerData().Save();
    Frames(2);
    EXPECT_EQ(Stored("ChakraChampPlayerData"), before);
    EXPECT_TRUE(Sent("SaveEventsPlayerDataMultiKey").empty());
    EXPECT_EQ(log.CountContaining(LiveOpsPlayerData::kNotFetchedError), 1);

    service->FetchedPlayerData = true;
    // Moves the clock so that the stamp of the second save differs from the one given when the
    // player data was created.
    clock().Advance(5);
    op.PlayerData().Save();
    Frames(2);
    // Can be read after the frames because the manual clock moves only when a test moves it.
    const int64_t stamped = TimeProvider::Current().Now().Ticks();
    EXPECT_EQ(op.PlayerData().SaveTime, stamped);
    auto stored = engine::JsonRecord::Parse<ChakraChampPlayerData>(Stored("ChakraChampPlayerData"));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value().Score, 9);
    const auto sent = Sent("SaveEventsPlayerDataMultiKey");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dataToSend["eventKey"], "ChakraChamp");
    ASSERT_TRUE(sent[0].dataToSend["playerData"].is_string());
    // The player data travels as JSON text inside a string, not as a nested object, and matches
    // the stored text character for character.
    EXPECT_EQ(sent[0].dataToSend["playerData"].get<std::string>(), Stored("ChakraChampPlayerData"));
    EXPECT_EQ(log.CountContaining(LiveOpsPlayerData::kNotFetchedError), 1);
}

TEST_F(LiveOpsRecordsTest, TheFetchAdoptsOnlyAStampedNewerBackendCopyOrAnyStampedOneWithOverwrite) {
    struct Case {
        const char* name;
        int64_t backendSaveTime;  // relative to the device copy's; 0 means never stamped
        bool overwrite;
        bool adopted;
    };
    const std::vector<Case> cases = {
        {"never stamped", 0, false, false},
        {"never stamped, overwrite", 0, true, false},
        {"equal", 1, false, false},
        {"equal, overwrite", 1, true, true},
        {"older, overwrite", -1, true, true},
        {"older", -1, false, false},
        {"newer", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChakraChamp op;
        op.LoadNewConfig(Config(1));
        op.PlayerData().Score = 1;
        op.PlayerData().Save();
        const int64_t device = op.PlayerData().SaveTime;
        // The table's values are shifted by one so that 0 can mean never stamped: 1 gives the
        // device's own stamp, 2 one tick later and -1 two ticks earlier.
        const int64_t backendTime = c.backendSaveTime == 0 ? 0 : device + c.backendSaveTime - 1;
        const std::string backendCopy = R"({"SaveTime":)" + std::to_string(backendTime) + R"(,"Score":50})";
        Frames(2);  // the device save's own request goes out
        transport.requests.clear();
        // The backend's copy is a JSON text held as a string within the reply, so it is escaped
        // once more when the reply is dumped.
        transport.AnswerAtOnce(
            false, engine::JsonRecord::Dump(engine::Json{{"Request", true}, {"PlayerData", backendCopy}}));
        bool finished = false;
        // The coroutine reaches its locals through the lambda, so the lambda and finished must
        // outlive it. The assertion after the frames confirms that it ended within this round.
        auto fetch = [&]() -> engine::Routine {
            co_await op.FetchPlayerData(c.overwrite);
            finished = true;
        };
        service->StartCoroutine(fetch());
        Frames(5);
        ASSERT_TRUE(finished);
        // Success means that the request was answered properly, not that the copy was adopted, so
        // rows that keep the device's data expect true as well.
        EXPECT_EQ(op.fetchEnds, std::vector<bool>{true});
        EXPECT_EQ(op.PlayerData().Score, c.adopted ? 50 : 1);
        const auto sentBack = Sent("SaveEventsPlayerDataMultiKey");
        if (c.adopted) {
            // Adoption does not stamp the data anew. A fresh stamp would make this device look
            // newer than the copy it has just taken.
            EXPECT_EQ(op.PlayerData().SaveTime, backendTime) << "stored and sent back unchanged";
            EXPECT_EQ(Stored("ChakraChampPlayerData"), engine::JsonRecord::Dump(op.PlayerData().ToJson()));
            ASSERT_EQ(sentBack.size(), 1u);
            EXPECT_EQ(sentBack[0].dataToSend["playerData"], Stored("ChakraChampPlayerData"));
        } else {
            EXPECT_TRUE(sentBack.empty());
        }
    }
}

TEST_F(LiveOpsRecordsTest, AFailedFetchKeepsTheDeviceCopyAndStillEnds) {
    ChakraChamp op;
    op.LoadNewConfig(Config(1));
    op.PlayerData().Score = 3;
    op.PlayerData().Save();
    // A transport error, a reply that denies the request, a text that is not JSON and an empty
    // text: each has to end the fetch as a failure.
    for (const auto& [error, reply] : std::vector<std::pair<bool, std::string>>{
             {true, "boom"}, {false, R"({"Request":false})"}, {false, "not json"}, {false, ""}}) {
        transport.AnswerAtOnce(error, reply);
        op.fetchEnds.clear();
        bool finished = false;
        auto fetch = [&]() -> engine::Routine {
            // Overwrite is on, so the comparison of stamps cannot be what protects the score here;
            // only the failed reply keeps the device's copy.
            co_await op.FetchPlayerData(true);
            finished = true;
        };
        service->StartCoroutine(fetch());
        Frames(5);
        EXPECT_TRUE(finished) << reply;
        EXPECT_EQ(op.fetchEnds, std::vector<bool>{false}) << reply;
        EXPECT_EQ(op.PlayerData().Score, 3);
    }
}

}  // namespace
