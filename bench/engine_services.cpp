// The engine services on their hot paths: the key-value store's writes and flush, and JSON
// records of the size of a saved player record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Measures the key-value store and the JSON records in isolation from the game. The store
// benchmark writes 1000 keys a round into a scratch folder, with or without a flush; the JSON ones
// build one large record up front and time only its conversion to text, its full load, or the
// parse of the text alone. The folder's name carries the process id, which separates concurrent
// processes but not two folders alive in one process: the second would wipe the first.
class BenchFolder {
public:
    BenchFolder() : path_(fs::temp_directory_path() / ("marble-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~BenchFolder() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// The keys differ only after the same 25 leading characters, so comparing two of them has to get
// past that prefix first.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("12345678901234PLAYER_KEY_" + std::to_string(i));
    return keys;
}

// Half integers, half texts, new values every round.
void WriteRound(engine::KeyValueStore& store, const std::vector<std::string>& keys, int round) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // The choice hangs on the key's index, not on the round, so a key keeps its type for the
        // whole run: of 1000 keys, 500 hold integers and 500 hold texts.
        if (i % 2 == 0) {
            store.SetInt(keys[i], round);
        } else {
            store.SetString(keys[i], "value of round " + std::to_string(round));
        }
    }
}

// `flush`: 0 writes only (memory), 1 writes and flushes to disk.
void BM_StoreWrite1000(benchmark::State& state) {
    BenchFolder folder;
    // Declared after the folder and so destroyed before it: the files go only once the store is
    // gone.
    engine::KeyValueStore store(folder.str());
    auto keys = Keys(1000);
    int round = 0;
    for (auto _ : state) {
        WriteRound(store, keys, ++round);
        if (state.range(0) == 1 && !store.Save()) state.SkipWithError("flush failed");
    }
    // The 1000 must match the count given to Keys, or the items per second come out wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StoreWrite1000)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// LargeRecord fills this by position, points first and stars second. Both are int32_t, so swapping
// the members would still compile and silently swap the values.
struct Score {
    int32_t pointsCollected = 0;
    int32_t starsCollected = 0;
    template <class F>
    void JsonFields(F& f) {
        f.field("pointsCollected", pointsCollected);
        f.field("starsCollected", starsCollected);
    }
};

// Also filled by position in LargeRecord, so the order of the members matters there. The order in
// JsonFields is a separate list.
struct Upgrade {
    std::string name;
    int32_t upgradePrice = 0;
    engine::TimeSpan upgradeTime;
    engine::DateTime endTime = engine::DateTime::MaxValue;
    std::vector<std::string> choices;
    template <class F>
    void JsonFields(F& f) {
        f.field("name", name);
        f.field("upgradePrice", upgradePrice);
        f.field("upgradeTime", upgradeTime);
        f.field("endTime", endTime);
        f.field("choices", choices);
    }
};

// Mixes the shapes a record can hold: plain values, a list of numbers, a map with integer keys, a
// list of nested records and a map of texts. The one JsonFields list serves both ToText and Parse,
// so a member left out of it is neither saved nor loaded.
struct SavedRecord {
    std::string fbID = "0";
    int32_t lives = 5;
    float ratio = 0.75f;
    std::vector<int32_t> boosters{1, 2, 3};
    std::map<int32_t, Score> levelScores;
    std::vector<Upgrade> upgrades;
    std::map<std::string, std::string> bans;
    template <class F>
    void JsonFields(F& f) {
        f.field("fbID", fbID);
        f.field("lives", lives);
        f.field("ratio", ratio);
        f.field("boosters", boosters);
        f.field("levelScores", levelScores);
        f.field("upgrades", upgrades);
        f.field("bans", bans);
    }
};

// About 50 KB of JSON: a long-time player's level scores, garden upgrades and friend bans.
SavedRecord LargeRecord() {
    SavedRecord r;
    // Level 200 gets 7400 % 5000 = 2400 points and 200 % 4 = 0 stars; stars stay within 0 to 3.
    for (int level = 1; level <= 900; ++level) r.levelScores[level] = {level * 37 % 5000, level % 4};
    for (int i = 0; i < 60; ++i) {
        // The day, 1 + i % 28, stays within 1 to 28: i = 59 gives day 4.
        r.upgrades.push_back({"upgrade" + std::to_string(i),
                              i * 10,
                              engine::TimeSpan(0, i, 30, 0),
                              engine::DateTime(2024, 5, 1 + i % 28, 10, 0, 0),
                              {"red", "blue", "gold"}});
    }
    // The factor spreads the names from "friend0" to "friend942361"; all 120 are distinct, so no
    // entry overwrites another.
    for (int i = 0; i < 120; ++i) r.bans["friend" + std::to_string(i * 7919)] = "5/17/2024 3:04:05 PM";
    return r;
}

void BM_JsonSave50KB(benchmark::State& state) {
    SavedRecord record = LargeRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::JsonRecord::ToText(record);
        // The record does not change between rounds, so the last size holds for every iteration
        // and can be multiplied by their number below.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonSave50KB)->Unit(benchmark::kMicrosecond);

void BM_JsonLoad50KB(benchmark::State& state) {
    std::string text = engine::JsonRecord::ToText(LargeRecord());
    for (auto _ : state) {
        // The record is destroyed at the end of each pass, so freeing its maps and lists is timed
        // along with the load.
        auto record = engine::JsonRecord::Parse<SavedRecord>(text);
        if (!record) state.SkipWithError(record.error().c_str());
        benchmark::DoNotOptimize(record);
    }
    state.counters["json_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonLoad50KB)->Unit(benchmark::kMicrosecond);

// The text-to-value half of the load alone.
void BM_JsonParseText50KB(benchmark::State& state) {
    std::string text = engine::JsonRecord::ToText(LargeRecord());
    for (auto _ : state) {
        auto json = engine::JsonRecord::ParseText(text);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseText50KB)->Unit(benchmark::kMicrosecond);

}  // namespace
