// The tracker's event store: storing 1,000 events of a realistic payload size and reading them
// back in the sender's order, 100 at a time, deleting each batch as the collector takes it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "analytics/ExtendedEventStore.h"
#include "engine/Base64.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEvents = 1000;

fs::path Folder() { return fs::temp_directory_path() / ("marble-bench-events-" + std::to_string(::getpid())); }

// About the size of a pipeline record with its two encoded envelopes.
engine::Json Payload(int i) {
    return engine::Json{{"e", "ue"},
                        {"ue_px", engine::Base64::Encode(std::string(260, 'u'))},
                        {"cx", engine::Base64::Encode(std::string(320, 'c'))},
                        {"eid", "4b0c2b9e-7f4e-4d7a-9c1e-" + std::to_string(100000000000 + i)},
                        {"dtm", "1705320000123"},
                        {"p", "pc"}};
}

void StoreThenReadBack(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(Folder());
        {
            FHAnalytics::ExtendedEventStore store(Folder().string());
            state.ResumeTiming();
            for (int i = 0; i < kEvents; ++i) store.AddEvent(Payload(i), i % 10 == 0 ? 100 : 0);
            int64_t read = 0;
            for (auto rows = store.GetEvents(100); !rows.empty(); rows = store.GetEvents(100)) {
                std::vector<std::string> ids;
                for (const auto& row : rows) ids.push_back(row.rowId);
                read += static_cast<int64_t>(rows.size());
                store.DeleteEvents(ids);
            }
            benchmark::DoNotOptimize(read);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    fs::remove_all(Folder());
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(StoreThenReadBack)->Unit(benchmark::kMillisecond);

// What every tracked event costs the store before it is sent: the last name, the index and the row.
void TrackOneEvent(benchmark::State& state) {
    fs::remove_all(Folder());
    FHAnalytics::ExtendedEventStore store(Folder().string());
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.ExchangeLastAddedEvent("funnel"));
        benchmark::DoNotOptimize(store.TakeEventIndex());
        store.AddEvent(Payload(i++), 0);
    }
    fs::remove_all(Folder());
}
BENCHMARK(TrackOneEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
