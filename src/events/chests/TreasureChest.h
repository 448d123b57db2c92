#pragma once

#include <optional>
#include <string>

#include "engine/TimeSpan.h"
#include "events/chests/ChestRecordStore.h"
#include "events/chests/TCData.h"
#include "foundation/Singleton.h"

// The treasure chest event: three chests that open as the player passes further levels.
// Configured by the backend, or made on the device for a new player's journey. Main thread only.
class TreasureChest : public Singleton<TreasureChest> {
public:
    // The cached record, else the stored one; nothing when none is stored.
    std::optional<TCData> GetEventData();
    // Makes the record current: cached and stored.
    void SetEventData(const TCData& data);
    // A record in JSON from the server (or one built here). Kept when it passes the version rule
    // and its window is open; one that begins later is only announced to the events sidebar.
    void SetEventData(const std::string& json);

    bool IsActive();
    bool IsUserJourney();
    // The passed-level count from which the chests are offered: 3 for a new player's journey or
    // below 3 passed levels, else 25.
    int32_t GetMinlevel();
    // The new player's three chests of unlimited lives, the later two with gold for a player who
    // has not had the first chest's gold before.
    void SetUserJourney();
    // A record running since yesterday for two more days, versioned 1 (debug menu).
    void SetTestEventData();
    // The levels still to pass to the last chest; 0 without a record or chests.
    int32_t GetMaxLevels();
    // Now less the end: negative while the event runs; zero without a window.
    engine::TimeSpan EndsIn();
    // What is left of the window; the smallest span once it has ended or without a window.
    engine::TimeSpan GetTimeLeft();
    // Starts an event that waits in its window: its chests' goals become scored-level counts, its
    // time runs from now and showFlag is set. False when nothing started.
    bool ShowPopupForTheFirstTime();
    // Ends the event: the smallest window, time -100, stored; the chests stay as they are.
    void ResetEvent();

    // The event has just started: the map shows its splash and keeps its chests hidden meanwhile.
    bool showFlag = false;

    // Drops the cache, so the next read takes the store's record.
    static void ResetForTests();

private:
    friend class Singleton<TreasureChest>;
    TreasureChest();

    ChestRecordStore<TCData> record_;
};
