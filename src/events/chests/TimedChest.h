#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "events/chests/ChestRecordStore.h"
#include "foundation/Reward.h"
#include "shell/popups/KSingletonePopupController.h"

namespace engine {
class GameObject;
}

// What the charmed chest and the star chest share: one record with a window, a timer that starts
// at the first splash, and a user-journey form without a window. Main thread only.
template <class Data>
class TimedChest {
public:
    // The cached record, else the stored one; nothing when none is stored.
    std::optional<Data> GetEventData() { return record_.Get(); }
    // Makes the record current: cached and stored.
    void SetEventData(const Data& data) { record_.Set(data); }
    // A record in JSON from the server (or one built here); kept only when it passes the version
    // rule. Text that does not read leaves the stored record as it was.
    void SetEventData(const std::string& json);

    bool IsActive();
    // The map's form: also false when the goal can no longer be reached in the game's levels,
    // and true once the goal is met, whatever the window says.
    bool IsActive(const std::optional<Data>& data);
    bool IsUserJourney();
    // Now less the end: negative while the chest runs. Zero without a record.
    engine::TimeSpan EndsIn();
    // The passed-level count from which the chest is offered: 11 without a record, for a
    // user-journey chest and below 11 passed levels, else the record's own level.
    int32_t GetMinlevel();
    // Whether the chest has started: its splash was shown, which zeroes its duration.
    static bool IsSplashPopupShown(const std::optional<Data>& data);
    // Starts a chest due to start on first sight: its timer runs from now and its splash is
    // queued. A user-journey chest starts with its companion under their joint splash. True when
    // a splash was queued.
    bool ShowSplashPopup();
    // Ends the chest: its window and duration become the smallest values (so its splash no longer
    // reads as shown) and its progress -10000; the record is stored. Nothing without a record.
    void ResetEvent();
    // Grants the reward, saves the player, hides the chest's button (when given) and its
    // sidebar entry, and resets the chest.
    void ClaimReward(const Data& data, engine::GameObject* chestButton);

protected:
    struct Kind {
        const char* recordName;  // for the log
        const char*
            serverLogName;      // the log's name of the server intake; none: unreadable text goes unlogged
        const char* eventName;  // the pipeline's name of the event
        KSingletonePopupController::PopupType splash;
        typename ChestRecordStore<Data>::Getter get;
        typename ChestRecordStore<Data>::Setter set;
    };
    explicit TimedChest(const Kind& kind);
    virtual ~TimedChest() = default;

    // The chest's own part of its start, before the record is stored.
    virtual void OnStart(Data& /*data*/, int32_t /*scoredLevels*/) {}
    virtual void ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) = 0;
    virtual void ReportEnd(const Data& data, int32_t seconds) = 0;
    virtual int32_t Progress(const Data& data) const = 0;
    virtual int32_t Goal(const Data& data) const = 0;
    virtual bool NotEnoughToStart(int32_t goal) const = 0;
    virtual std::vector<Reward> RewardsToGrant(const Data& data) = 0;
    virtual void HideSidebarEntry() = 0;

    ChestRecordStore<Data> record_;

private:
    Kind kind_;
};
