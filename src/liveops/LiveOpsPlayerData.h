#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"

// The part of every live op's player progress that the framework reads: when it was last saved,
// which decides between the device's and the backend's copy. Stored as JSON under `Key()`.
class LiveOpsPlayerData {
public:
    static constexpr const char* Postfix = "PlayerData";
    static constexpr const char* kNotFetchedError =
        "Can't call LiveOpsPlayerData.Save() because player data hasn't been fetched yet!";
    // The backend and older stores spell member names in other letter cases.
    static constexpr bool JsonMemberNamesAnyCase = true;

    LiveOpsPlayerData() = default;
    explicit LiveOpsPlayerData(int64_t saveTime) : SaveTime(saveTime) {}
    virtual ~LiveOpsPlayerData() = default;

    // Local ticks of the last stamped save; 0 in a fresh record.
    int64_t SaveTime = 0;

    virtual std::string LiveOpsKey() const = 0;
    virtual engine::Json ToJson() const = 0;

    std::string Key() const { return GetKey(LiveOpsKey()); }
    static std::string GetKey(std::string_view liveOpsKey) { return std::string(liveOpsKey) + Postfix; }

    // Refused (and reported) until the registry has fetched every live op's player data, unless
    // `ignoreNotFetchedException`.
    void Save(bool updateSaveTime = true, bool ignoreNotFetchedException = false);

protected:
    template <class F>
    void BaseFields(F& f) {
        f.field("SaveTime", SaveTime);
    }
};
