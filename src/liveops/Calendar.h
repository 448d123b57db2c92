#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/JsonRecord.h"
#include "foundation/Reward.h"
#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsConfig.h"

namespace CustomEventSystem {
struct LevelPassedMessage;
struct SceneMapLoadedMessage;
struct SceneMapHUDEventIconMessage;
struct QuestSidebarLoadedMessage;
}  // namespace CustomEventSystem
class CalendarButton;
class QuestsSidebarIcon;

// One day of the calendar event.
struct CalendarRewardsUnlockData {
    bool IsRewardCollected = false;
    bool IsRewardAvailable = false;
    bool IsRewardShown = false;
    bool LevelCompleted = false;
    // Midnight that begins the day, as local ticks.
    int64_t RewardStartTime = 0;
    // A SkinItem reward is an item of the makeover skin `SkinId`; its amount is the item id.
    std::vector<Reward> RewardItems;
    std::string SkinId;
    int32_t _index = 0;

    engine::DateTime RewardStart() const { return engine::DateTime(RewardStartTime, engine::DateTimeKind::Local); }
    engine::DateTime RewardEndTime() const { return RewardStart().AddDays(1); }
    // On the local clock.
    bool RewardTimePassed() const;
    bool IsInCurrentDay() const;
    // Passed without a win and not bought back.
    bool IsMissed() const { return !IsRewardCollected && RewardTimePassed() && !IsRewardAvailable; }
    bool HasSkinItem() const;

    // The day `index` of a calendar that started at `timeStarted`: it begins at that date's
    // midnight plus `index` days.
    void Init(int32_t index, const std::string& skinId, engine::DateTime timeStarted);
    // Grants the present, marks it collected and saves the calendar the registry holds.
    void ClaimReward();

    template <class F>
    void JsonFields(F& f) {
        f.field("IsRewardCollected", IsRewardCollected);
        f.field("IsRewardAvailable", IsRewardAvailable);
        f.field("IsRewardShown", IsRewardShown);
        f.field("LevelCompleted", LevelCompleted);
        f.field("RewardStartTime", RewardStartTime);
        f.field("RewardItems", RewardItems);
        f.field("SkinId", SkinId);
        f.field("_index", _index);
    }
};

// The days as the calendar's views see them: the calendar's own list for as long as that list
// lives (a new configuration replaces it), then nothing.
class CalendarDays {
public:
    CalendarDays() = default;
    CalendarDays(std::weak_ptr<const void> owner, std::vector<CalendarRewardsUnlockData>* days)
        : owner_(std::move(owner)), days_(days) {}

    std::vector<CalendarRewardsUnlockData>* get() const { return owner_.expired() ? nullptr : days_; }
    size_t size() const { return get() ? days_->size() : 0; }
    // None past the end or once the list is gone.
    CalendarRewardsUnlockData* at(size_t index) const {
        auto* days = get();
        return days && index < days->size() ? &(*days)[index] : nullptr;
    }

private:
    std::weak_ptr<const void> owner_;
    std::vector<CalendarRewardsUnlockData>* days_ = nullptr;
};

// The calendar's configuration, which also carries the player's progress in its days.
class CalendarConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "Calendar";

    std::vector<CalendarRewardsUnlockData> RewardsData;
    std::string SkinId;

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
        f.field("RewardsData", RewardsData);
        f.field("SkinId", SkinId);
    }
};

// The calendar event: a present a day for a fixed number of days. A qualifying win on a day
// makes that day's present available; a missed day can be bought back for gold. The progress
// lives in the saved configuration.
class Calendar : public LiveOps<CalendarConfig> {
public:
    static constexpr int32_t PopupMain = 155;
    static constexpr int32_t PopupInfo = 156;
    // Once every level is completed, wins from this level on count.
    static constexpr int32_t kReplayLevelFloor = 500;

    Calendar();
    ~Calendar() override;

    // The days, in day order; empty without a configuration.
    const std::vector<CalendarRewardsUnlockData>& RewardsData() const;
    CalendarDays Days();
    bool IsStarted() const { return HasStarted(); }

    // Whole local days from the start's date to today's; 0 on the first day.
    int32_t CurrentDay() const;
    // The level the calendar proposes to play.
    int32_t NextLevel() const;
    // Collected days among day 0 to the current day.
    int32_t GetNoOfRewUnlocked() const;
    bool AllRewardsCollected() const;

    void Save();
    void CheckStatus() { CheckEventStatus(); }
    void CheckEventStatus();
    void StartEvent();
    void End() override;
    void Dispose() override;
    void LoadNewConfig(CalendarConfig config) override;

    // The calendar popup, or the next level when the player is below the entry level.
    void OnMapIconClick();

    void OnLevelPass(const CustomEventSystem::LevelPassedMessage& message);
    void OnSceneMapLoaded(const CustomEventSystem::SceneMapLoadedMessage& message);
    void OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message);
    void OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message);

    CalendarButton* icon() const;
    QuestsSidebarIcon* sidebarIcon() const;
    engine::GameObject* sidebarElement() const { return sidebarElement_.get(); }

private:
    void LevelPassed();
    void QueueMainPopup();
    // A callback that runs on this calendar while it lives.
    std::function<void()> Guarded(void (Calendar::*member)());

    // The objects of the map button and the sidebar icon.
    engine::Handle<engine::GameObject> _icon;
    engine::Handle<engine::GameObject> _questSidebarIcon;
    engine::Handle<engine::GameObject> sidebarElement_;
    // Expires with each list of days the views may hold.
    std::shared_ptr<int> daysOwner_ = std::make_shared<int>(0);
    std::shared_ptr<Calendar*> self_ = std::make_shared<Calendar*>(this);
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};
