#pragma once

#include <optional>
#include <string>

#include "events/chests/CCData.h"
#include "events/chests/ChestRecordStore.h"
#include "foundation/Singleton.h"

// The charmed chest event: pass a number of levels before its timer ends. Configured by the
// backend, or made on the device for a new player's journey. Main thread only.
class CharmedChest : public Singleton<CharmedChest> {
public:
    // The cached record, else the stored one; nothing when none is stored.
    std::optional<CCData> GetEventData();
    // Makes the record current: cached and stored.
    void SetEventData(const CCData& data);
    // A record in JSON from the server (or one built here); kept only when it passes the version
    // rule. Text that does not read leaves the stored record as it was.
    void SetEventData(const std::string& json);

    bool IsActive();
    bool IsUserJourney();
    // The new player's chest: ten levels for a shockwave and half an hour of unlimited lives.
    void SetUserJourney();

    // Drops the cache, so the next read takes the store's record.
    static void ResetForTests();

private:
    friend class Singleton<CharmedChest>;
    CharmedChest();

    ChestRecordStore<CCData> record_;
};
