#include "support/AnalyticsFixture.h"

#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsFirebase.h"
#include "events/skins/PlayerSkinData.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/KGameSettings.h"
#include "player/KPlayerPrefs.h"

namespace testsupport {

AnalyticsTest::AnalyticsTest() {
    // The mobile backend's queues and cache belong to the process: each test is a fresh one.
    KAnalyticsFirebase::ResetForTests();
    KAnalyticsAppsFlyer::isInitCompleted = false;
    PlayerSkinData::ResetForTests();
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    // The records sent are read back from the tracker's log.
    KGameSettings::SetGametunerLoggingEnabled(true);
    KAnalyticsController::Instance()->AddAnalytics(std::make_unique<RecordingAnalytics>(calls));
    // Running at once, without the start-up's wait and unique id (PipelineStartupTest has those).
    FHAnalytics::SnowPlowAnalyticsManager::Instance()->InitWithoutUniqueIdForTests(false);
}

AnalyticsTest::~AnalyticsTest() {
    FHAnalytics::SnowPlowAnalyticsManager::ResetForTests();
    KAnalyticsFirebase::ResetForTests();
    KAnalyticsAppsFlyer::isInitCompleted = false;
    PlayerSkinData::ResetForTests();
}

std::vector<std::string> AnalyticsTest::Operations() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.operation);
    return names;
}

std::vector<RecordingAnalytics::Call> AnalyticsTest::CallsOf(const std::string& operation) const {
    std::vector<RecordingAnalytics::Call> found;
    for (const auto& call : calls)
        if (call.operation == operation) found.push_back(call);
    return found;
}

std::vector<AnalyticsTest::SentRecord> AnalyticsTest::SentRecords() const {
    // The tracker's line for every event it tracks: "Tracker: tracked <name> <version> priority <n>
    // <json>". Its own session events are left out.
    const std::string prefix = "Tracker: tracked ";
    std::vector<SentRecord> records;
    for (const auto& entry : log.Entries()) {
        if (entry.message.rfind(prefix, 0) != 0) continue;
        const std::string rest = entry.message.substr(prefix.size());
        const size_t nameEnd = rest.find(' ');
        const size_t json = rest.find('{');
        if (nameEnd == std::string::npos || json == std::string::npos) continue;
        const std::string name = rest.substr(0, nameEnd);
        if (name == "registration" || name == "login" || name == "logout") continue;
        auto data = engine::JsonRecord::ParseText(rest.substr(json));
        records.push_back({name, data ? *data : engine::Json()});
    }
    return records;
}

std::vector<AnalyticsTest::SentRecord> AnalyticsTest::SentRecords(const std::string& name) const {
    std::vector<SentRecord> found;
    for (auto& record : SentRecords())
        if (record.name == name) found.push_back(record);
    return found;
}

}  // namespace testsupport
