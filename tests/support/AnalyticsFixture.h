#pragma once

#include <string>
#include <vector>

#include "analytics/KAnalyticsController.h"
#include "analytics/KIAnalytics.h"
#include "engine/JsonRecord.h"
#include "support/PlayerStateFixture.h"

namespace testsupport {

// An analytics service that keeps every call it gets, in order.
class RecordingAnalytics : public KIAnalytics {
public:
    struct Call {
        std::string operation;
        AnalyticsParameters dictionary;
    };
    std::vector<Call>& calls;

    explicit RecordingAnalytics(std::vector<Call>& sink) : calls(sink) {}
    void SetUserProperties(const AnalyticsParameters& d) override {
        calls.push_back({"SetUserProperties", d});
    }
    void IncrementUserProperties(const std::string& name, int32_t value) override {
        calls.push_back({"IncrementUserProperties", AnalyticsParameters{{name, value}}});
    }
    void IncrementUserProperties(const std::string& name, double value) override {
        calls.push_back({"IncrementUserProperties", AnalyticsParameters{{name, value}}});
    }
    void SetUserID(const std::string& id) override {
        calls.push_back({"SetUserID", AnalyticsParameters{{"id", id}}});
    }
    bool IsCurrentPlatformSupported() override { return supported; }
    std::string GetAnalyticsName() override { return "Recording"; }

    bool supported = true;

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& d) override {
        calls.push_back({std::string(OperationName(operation)), d});
    }
};

// A player state with the privacy policy accepted, the analytics hub and pipeline running, and a
// recording service in the hub. Pipeline records sent are read back from the tracker's log.
class AnalyticsTest : public PlayerStateTest {
protected:
    AnalyticsTest();
    ~AnalyticsTest() override;

    // The operations the recording service got, in order.
    std::vector<std::string> Operations() const;
    // The calls of one operation.
    std::vector<RecordingAnalytics::Call> CallsOf(const std::string& operation) const;
    // The pipeline records sent: event name and data, in order.
    struct SentRecord {
        std::string name;
        engine::Json data;
    };
    std::vector<SentRecord> SentRecords() const;
    std::vector<SentRecord> SentRecords(const std::string& name) const;

    KAnalyticsController& hub() { return *KAnalyticsController::Instance(); }

    std::vector<RecordingAnalytics::Call> calls;
};

}  // namespace testsupport
