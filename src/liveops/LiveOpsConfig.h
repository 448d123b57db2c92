#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"

// The part of every live op's configuration that the framework reads: its window, entry level,
// versions and whether it has started or ended. Stored as JSON under `Key()` in the key-value
// store, not prefixed with the user id.
class LiveOpsConfig {
public:
    static constexpr const char* Postfix = "Config";
    // A version that replaces whatever is stored.
    static constexpr int32_t kAlwaysReplaceVersion = INT32_MIN;
    // The backend and older stores spell member names in other letter cases.
    static constexpr bool JsonMemberNamesAnyCase = true;

    virtual ~LiveOpsConfig() = default;

    int32_t MinLevel = 0;
    engine::DateTime Start = engine::DateTime::MinValue;
    engine::DateTime End = engine::DateTime::MinValue;
    int32_t Version = 0;
    // In the form of VersionInfo::ToInt.
    int32_t MinVersion = 0;
    bool IsDebug = false;
    bool HasStarted = false;
    bool HasEnded = false;

    // The key of the live op this configuration belongs to (its class name).
    virtual std::string LiveOpsKey() const = 0;
    virtual engine::Json ToJson() const = 0;

    std::string Key() const { return GetKey(LiveOpsKey()); }
    static std::string GetKey(std::string_view liveOpsKey) { return std::string(liveOpsKey) + Postfix; }

    void SaveToPrefs() const;
    // Once; a started live op stays started.
    void StartLiveOps();
    void SetCustomEndTime(engine::DateTime end);
    void EndLiveOps();

protected:
    template <class F>
    void BaseFields(F& f) {
        f.writeOnly("Key", Key());
        f.field("MinLevel", MinLevel);
        f.field("Start", Start);
        f.field("End", End);
        f.field("Version", Version);
        f.field("MinVersion", MinVersion);
        f.field("IsDebug", IsDebug);
        f.field("HasStarted", HasStarted);
        f.field("HasEnded", HasEnded);
    }
};
