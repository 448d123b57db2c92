#pragma once

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"

struct sqlite3;

namespace FHAnalytics {

// The main tracker's queue of events not yet delivered, and a few per-install values it keeps
// across runs, in one SQLite file of the data folder. Safe to use from any thread: one
// reader-writer lock over both tables; every value is bound as a parameter.
//
// A file SQLite cannot use as this store (damaged, foreign) is moved aside with a log line and
// an empty store starts in its place. Any other storage failure is one line in the tracker's log
// and the neutral answer (empty text, 0, false).
class ExtendedEventStore {
public:
    static constexpr const char* kFileName = "snowplow_events_lite.db";

    struct EventsMetaData {
        std::string Id;
        std::string ValueString;
        int32_t ValueInt = 0;
    };

    // One stored event as the sender reads it.
    struct EventRow {
        std::string rowId;
        engine::Json payload;
    };

    // Opens (or creates) `folder`/snowplow_events_lite.db. Throws std::runtime_error when the
    // store cannot work at all, e.g. "Event Store: Failed to create metadata table: ...".
    explicit ExtendedEventStore(const std::string& folder);
    ~ExtendedEventStore();
    ExtendedEventStore(const ExtendedEventStore&) = delete;
    ExtendedEventStore& operator=(const ExtendedEventStore&) = delete;

    const std::string& path() const { return path_; }

    // Stores a new event: a fresh Id, CreatedAt = now (UTC ticks) unless given, the payload's JSON
    // text.
    bool AddEvent(const engine::Json& payload, int32_t priority, int64_t createdAt = 0);
    // Highest priority first, then oldest first (stored order within one moment).
    std::vector<EventRow> GetEvents(int range) const;
    bool DeleteEvents(const std::vector<std::string>& rowIds);
    int64_t GetEventCount() const;
    // Writes a changed payload back; false when the row is gone.
    bool UpdateEvent(const EventRow& eventRow);

    std::string GetCacheUserId() const;
    bool UpdateUserId(const std::string& userID);
    std::string GetInstallationId() const;
    bool UpdateInstallationId(const std::string& installationId);
    // Milliseconds since 1970 of the install's first session; 0 when unknown.
    int64_t GetRegistrationTime() const;
    bool SetRegistrationTime(int64_t registrationTime);
    std::string GetLastAddedEvent() const;
    bool UpdateLastAddedEvent(const std::string& eventName);
    int32_t GetEventIndex() const;
    bool UpdateEventIndex();
    int32_t GetLastTransactionId() const;
    bool UpdateLastTransactionId();

    // The read and the advance of each counter in one locked step, so that two threads never
    // take the same number. -1 when the store fails.
    int32_t TakeEventIndex();
    int32_t TakeLastTransactionId();
    // Stores `eventName` as the last event and answers the one it replaces.
    std::string ExchangeLastAddedEvent(const std::string& eventName);

private:
    void Open();
    bool OpenFile(std::string& why);
    bool CheckFile(std::string& why, bool& damaged);
    void CreateTables();
    void MoveAside(const std::string& why);
    void CloseDb();

    std::optional<EventsMetaData> FindData(const std::string& key) const;
    bool WriteData(const EventsMetaData& data);
    int32_t AdvanceCounter(const char* key);
    std::string GetText(const char* key) const;
    bool SetText(const char* key, const std::string& value);
    void Failure(const std::string& operation) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    mutable std::shared_mutex lock_;
};

}  // namespace FHAnalytics
