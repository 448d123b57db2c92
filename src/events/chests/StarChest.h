#pragma once

#include <optional>
#include <string>

#include "events/chests/ChestRecordStore.h"
#include "events/chests/SCData.h"
#include "foundation/Singleton.h"

// The star chest event: collect a number of level stars before its timer ends. Configured by the
// backend, or made on the device for a new player's journey. Main thread only.
class StarChest : public Singleton<StarChest> {
public:
    // The cached record, else the stored one; nothing when none is stored.
    std::optional<SCData> GetEventData();
    // Makes the record current: cached and stored.
    void SetEventData(const SCData& data);
    // A record in JSON from the server (or one built here); kept only when it passes the version
    // rule. Text that does not read leaves the stored record as it was.
    void SetEventData(const std::string& json);

    bool IsActive();
    bool IsUserJourney();
    // The new player's chest: twenty stars for unlimited lives, and gold for a player who has not
    // had the first chest's gold before.
    void SetUserJourney();

    // Drops the cache, so the next read takes the store's record.
    static void ResetForTests();

private:
    friend class Singleton<StarChest>;
    StarChest();

    ChestRecordStore<SCData> record_;
};
