#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsController.h"
#include "support/AnalyticsFixture.h"

namespace testsupport {

// One call of the hub and what every sink gets from it.
struct EventRow {
    std::string name;
    std::function<void(KAnalyticsController&)> call;
    // The sink operations, in order; empty: nothing reaches any sink.
    std::vector<std::string> sent;
    // The operation whose map is compared; the last of `sent` when empty.
    std::string checked = {};
    // The map starts with the default parameters...
    bool defaults = true;
    // ...and then holds exactly these keys, with these kinds and values, in this order.
    std::vector<AnalyticsParameters::Entry> keys = {};
    // Milestone counters and how much each rises.
    std::vector<std::pair<GoogleAdsEvent, int32_t>> counted = {};
    // The funnel steps logged to the pipeline.
    std::vector<std::string> funnel = {};
};

// A second recording service joins the hub, so each row also shows that every sink gets the
// same calls with the same maps.
class EventTableTest : public AnalyticsTest {
protected:
    EventTableTest() { hub().AddAnalytics(std::make_unique<RecordingAnalytics>(second)); }

    void Run(const std::vector<EventRow>& rows) {
        for (const EventRow& row : rows) {
            SCOPED_TRACE(row.name);
            calls.clear();
            second.clear();
            std::vector<int32_t> before;
            for (const auto& [milestone, rise] : row.counted)
                before.push_back(GoogleAdsEventController::Count(milestone));
            const size_t funnelBefore = SentRecords("funnel").size();

            row.call(hub());

            EXPECT_EQ(Operations(), row.sent);
            ASSERT_EQ(second.size(), calls.size());
            for (size_t i = 0; i < calls.size(); ++i) {
                EXPECT_EQ(second[i].operation, calls[i].operation);
                EXPECT_TRUE(second[i].dictionary.Entries() == calls[i].dictionary.Entries())
                    << calls[i].operation;
            }
            if (!row.sent.empty()) ExpectMap(row);
            for (size_t i = 0; i < row.counted.size(); ++i)
                EXPECT_EQ(GoogleAdsEventController::Count(row.counted[i].first),
                          before[i] + row.counted[i].second)
                    << "milestone " << static_cast<int>(row.counted[i].first);
            std::vector<std::string> steps;
            const auto funnel = SentRecords("funnel");
            for (size_t i = funnelBefore; i < funnel.size(); ++i)
                steps.push_back(funnel[i].data.value("step", ""));
            EXPECT_EQ(steps, row.funnel);
        }
    }

    std::vector<RecordingAnalytics::Call> second;

private:
    void ExpectMap(const EventRow& row) {
        const std::string& operation = row.checked.empty() ? row.sent.back() : row.checked;
        const auto found = CallsOf(operation);
        ASSERT_FALSE(found.empty()) << operation;
        const AnalyticsParameters& map = found.front().dictionary;
        std::vector<std::string> keys;
        if (row.defaults) keys = KAnalyticsController::DefaultParms().Keys();
        for (const auto& [key, value] : row.keys) keys.push_back(key);
        EXPECT_EQ(map.Keys(), keys) << map.ToText();
        for (const auto& [key, value] : row.keys) {
            const AnalyticsParameters::Value* got = map.Find(key);
            if (!got) continue;
            EXPECT_TRUE(*got == value)
                << key << ": " << AnalyticsParameters::ValueText(*got) << " of kind " << got->index()
                << ", expected " << AnalyticsParameters::ValueText(value) << " of kind " << value.index();
        }
    }
};

}  // namespace testsupport
