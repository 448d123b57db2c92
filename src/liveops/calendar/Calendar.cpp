/*
 * Runs a daily reward event: winning a qualifying level makes that day's reward claimable, and the
 * event closes at its end time or when a win finds every day collected. Messages from the notifier
 * drive it: loading the map starts the event, ends it or queues its popup, a passed level marks
 * today's entry, and the HUD messages build the map button and the sidebar entries. The days live
 * in config_->RewardsData and popups work on them through Days(), so a claim changes the same
 * entries the event reads. Save() writes them to prefs after such a change. Dispose() drops the
 * subscriptions and disarms the click callbacks.
 */
#include "liveops/Calendar.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Toggle.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/EventSidebarIconMessage.h"
#include "foundation/messages/EventStartMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "foundation/messages/SidebarContentEndMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/calendar/CalendarTemplates.h"
#include "liveops/calendar/CalendarViews.h"
#include "map/hud/KQuestSidebarElement.h"
#include "map/hud/QuestsSidebarIcon.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkinEvent.h"
#include "shop/KShopController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// The day windows, the day number and the end check below all read the time here, so they cannot
// disagree about which day it is.
engine::DateTime LocalNow() {
    return TimeProvider::Current().Now();
}

// Days from one date to another, times of day ignored.
int32_t DaysBetween(engine::DateTime from, engine::DateTime to) {
    // Both sides are cut to midnight first: from 23:30 on one day to 00:10 on the next gives 1,
    // not 0. The result is negative when `to` is the earlier date.
    return static_cast<int32_t>((to.Date().Ticks() - from.Date().Ticks()) / engine::TimeSpan::TicksPerDay);
}

}  // namespace

// ---- A day ----

bool CalendarRewardsUnlockData::RewardTimePassed() const {
    return RewardEndTime() < LocalNow();
}

// The start belongs to the window and the end does not, so an instant that ends one day and starts
// the next is in one of them only.
bool CalendarRewardsUnlockData::IsInCurrentDay() const {
    const engine::DateTime now = LocalNow();
    return RewardStart() <= now && now < RewardEndTime();
}

// False for a day without rewards. PopupCalendarMain::ClaimReward uses it to choose the extra skin
// step.
bool CalendarRewardsUnlockData::HasSkinItem() const {
    return std::any_of(RewardItems.begin(), RewardItems.end(),
                       [](const Reward& r) { return r.type == RewardType::SkinItem; });
}

// Sets the day's identity and start only; the completed, available and collected flags stay as
// they are.
void CalendarRewardsUnlockData::Init(int32_t index, const std::string& skinId, engine::DateTime timeStarted) {
    SkinId = skinId;
    _index = index;
    // Days start at midnight whatever the hour of the event: a start on the 10th at 15:30 puts
    // index 2 at 00:00 on the 12th.
    RewardStartTime = timeStarted.Date().AddDays(index).Ticks();
}

// Does not test whether the day was already collected; PopupCalendarMain::ClaimReward does so
// before it calls this.
void CalendarRewardsUnlockData::ClaimReward() {
    // Marked before the grant: a second press while the gold syncs cannot claim it twice.
    IsRewardCollected = true;
    // OnSceneMapLoaded queues the calendar while any day is available, so a claimed day has to
    // leave that state.
    IsRewardAvailable = false;
    KShopController::ClaimRewards(RewardItems, "Calendar", "calendar", SkinId, {});
    // Saves both flags through the event that owns the days. Without a service or a calendar they
    // change in memory only.
    if (auto* service = LiveOpsService::Instance())
        if (::Calendar* calendar = service->Calendar()) calendar->Save();
    if (auto* analytics = KAnalyticsController::Instance()) analytics->CalendarRewardGot(_index, false);
}

// ---- The event ----

Calendar::Calendar() : LiveOps(CalendarConfig::kLiveOpsKey) {
    // Comes before the subscriptions because their handlers and the popups they queue need the
    // templates by name.
    CalendarTemplates::Register();
    auto& bus = CustomEventSystem::Notifier::Instance();
    // The handlers capture a raw `this`, so subscriptions_ must not outlive the object; Dispose()
    // clears it.
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelPassedMessage>(
        [this](const CustomEventSystem::LevelPassedMessage& m) { OnLevelPass(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapLoadedMessage>(
        [this](const CustomEventSystem::SceneMapLoadedMessage& m) { OnSceneMapLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [this](const CustomEventSystem::SceneMapHUDEventIconMessage& m) { OnSceneMapEventIcon(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::QuestSidebarLoadedMessage>(
        [this](const CustomEventSystem::QuestSidebarLoadedMessage& m) { OnQuestSidebarLoaded(m); }));
}

Calendar::~Calendar() {
    Dispose();
}

// Runs from the destructor and may also be called earlier: clearing an empty list and nulling the
// pointer again change nothing.
void Calendar::Dispose() {
    subscriptions_.clear();
    *self_ = nullptr;
}

// Wraps a member call for buttons that can outlive the event. The callback holds self_ weakly and
// checks it twice: the lock fails once the Calendar is gone, and the inner pointer is null after
// Dispose(). In both cases a click does nothing.
std::function<void()> Calendar::Guarded(void (Calendar::*member)()) {
    std::weak_ptr<Calendar*> weak = self_;
    return [weak, member] {
        auto self = weak.lock();
        if (self && *self) ((*self)->*member)();
    };
}

void Calendar::LoadNewConfig(CalendarConfig config) {
    LiveOps::LoadNewConfig(std::move(config));
    // Views still showing the old days must not write into the new ones.
    daysOwner_ = std::make_shared<int>(0);
}

// Returns a reference, so the case without a configuration needs an object that stays alive: the
// static empty list.
const std::vector<CalendarRewardsUnlockData>& Calendar::RewardsData() const {
    static const std::vector<CalendarRewardsUnlockData> none;
    return config_ ? config_->RewardsData : none;
}

// Looked up through the handle on each call, since the map's HUD can go away with its scene;
// callers must expect null.
CalendarButton* Calendar::icon() const {
    engine::GameObject* object = _icon.get();
    return object ? object->GetComponent<CalendarButton>() : nullptr;
}

QuestsSidebarIcon* Calendar::sidebarIcon() const {
    engine::GameObject* object = _questSidebarIcon.get();
    return object ? object->GetComponent<QuestsSidebarIcon>() : nullptr;
}

// The view points into config_->RewardsData rather than at a copy and is tied to daysOwner_, which
// LoadNewConfig replaces.
CalendarDays Calendar::Days() {
    if (!config_) return {};
    return CalendarDays(daysOwner_, &config_->RewardsData);
}

// Zero-based and not clamped: negative before the start date, and equal to the number of days or
// more once they have run out. Callers check the range.
int32_t Calendar::CurrentDay() const {
    return DaysBetween(StartTime(), LocalNow());
}

// With 57 of 200 levels scored this gives 58. Once all are scored it walks through the last levels
// instead, one step for each day won.
int32_t Calendar::NextLevel() const {
    const int32_t scored = KPlayer::GetLevelScoresCount();
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    if (scored < all) return scored + 1;
    const auto won = std::count_if(RewardsData().begin(), RewardsData().end(),
                                   [](const CalendarRewardsUnlockData& d) { return d.LevelCompleted; });
    // With 200 levels and 3 days won this is 200 - 40 + 3 = 163. The cap of 40 keeps the result
    // from passing the last level.
    return all - 40 + static_cast<int32_t>(std::min<std::ptrdiff_t>(won, 40));
}

// Counts collected days up to and including today; a day that is available but not yet claimed
// does not count.
int32_t Calendar::GetNoOfRewUnlocked() const {
    const auto& days = RewardsData();
    // Today can lie past the last day, so the index is capped. An empty list or a date before the
    // start makes it negative, and the loop then does not run.
    const int32_t last = std::min(CurrentDay(), static_cast<int32_t>(days.size()) - 1);
    int32_t collected = 0;
    for (int32_t i = 0; i <= last; ++i)
        if (days[static_cast<size_t>(i)].IsRewardCollected) ++collected;
    return collected;
}

// Cannot be true before the last day is reached, because the count stops at today. The empty test
// keeps 0 == 0 from passing as complete.
bool Calendar::AllRewardsCollected() const {
    return !RewardsData().empty() && GetNoOfRewUnlocked() == static_cast<int32_t>(RewardsData().size());
}

void Calendar::Save() {
    if (config_) config_->SaveToPrefs();
}

// Ends an event that is running past its end time; nothing here polls, so it takes effect when the
// map is loaded.
void Calendar::CheckEventStatus() {
    if (HasStarted() && !HasEnded() && LocalNow() >= EndTime()) End();
}

// The level number is worked out now and travels with the popup, while the days are a live view:
// changes made before it is shown are still seen.
void Calendar::QueueMainPopup() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::PopupCalendarMain, {Days(), NextLevel()});
}

// Queues the info popup ahead of the calendar, so the explanation comes first. The days get their
// dates further down, which the queued calendar sees through its view.
void Calendar::StartEvent() {
    if (!config_) return;
    LogAnalyticsStartEvent();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(PopupType::PopupCalendarInfo);
    QueueMainPopup();
    config_->StartLiveOps();
    auto& days = config_->RewardsData;
    for (size_t i = 0; i < days.size(); ++i) days[i].Init(static_cast<int32_t>(i), config_->SkinId, config_->Start);
    // One day longer than its days, whatever end the configuration brought.
    config_->SetCustomEndTime(config_->Start.Date().AddDays(static_cast<double>(days.size()) + 1));
    // A button or sidebar icon made before the start was given the earlier end time, so both are
    // refreshed after the custom end is set.
    if (CalendarButton* button = icon()) button->SetTime(EndTime());
    if (QuestsSidebarIcon* slide = sidebarIcon()) slide->SetTime(EndTime());
    CustomEventSystem::Notifier::Instance().Notify(EventStartMessage{});
}

// Reached from the clock check and from the last win. The HasEnded() test keeps the end messages
// from going out twice.
void Calendar::End() {
    if (!config_ || HasEnded()) return;
    LiveOps::End();
    config_->EndLiveOps();
    // The button and row stay in the map's HUD otherwise until the scene is left.
    if (engine::GameObject* button = _icon.get()) button->SetActive(false);
    if (engine::GameObject* row = sidebarElement_.get()) row->SetActive(false);
    auto& bus = CustomEventSystem::Notifier::Instance();
    // Sent only if the sidebar icon still exists, as the message carries its handle.
    if (_questSidebarIcon.get()) bus.Notify(SidebarContentEndMessage(_questSidebarIcon));
    bus.Notify(ContentEndMessage(std::type_index(typeid(Calendar))));
}

// ---- Wins ----

void Calendar::OnLevelPass(const CustomEventSystem::LevelPassedMessage& message) {
    // Arena wins do not count, nor do wins outside the running event.
    if (!IsActive() || message.IsArena || !HasStarted() || HasEnded()) return;
    const bool everyLevelCompleted = KPlayer::GetLevelScoresCount() >= KMetaData::GetNumberOfAllLevels();
    // While levels remain, only a first pass counts. A player who has them all could never qualify
    // that way, so replays from kReplayLevelFloor upwards count instead.
    const bool qualifies = everyLevelCompleted ? message.LevelNumber >= kReplayLevelFloor : message.FirstTime;
    if (qualifies) LevelPassed();
}

void Calendar::LevelPassed() {
    if (!IsActive()) return;
    const int32_t day = CurrentDay();
    auto& days = config_->RewardsData;
    // With 7 days the valid indices are 0 to 6. The extra day that StartEvent adds has index 7, so
    // a win on it unlocks nothing and leaves time for claiming only.
    if (day < 0 || day >= static_cast<int32_t>(days.size())) return;
    CalendarRewardsUnlockData& today = days[static_cast<size_t>(day)];
    // One win a day is enough. A second win must not set IsRewardAvailable again, or a reward
    // already claimed today would be offered once more.
    if (!today.LevelCompleted) {
        today.LevelCompleted = true;
        today.IsRewardAvailable = true;
    }
    Save();
    // Claiming does not end the event itself; the next qualifying win within the days does, once
    // all are collected.
    if (AllRewardsCollected()) End();
}

// ---- Map ----

void Calendar::OnSceneMapLoaded(const CustomEventSystem::SceneMapLoadedMessage& message) {
    if (!IsActive()) return;
    // Checked before anything is queued, so an event that ran out while the map was closed ends
    // here and shows no popup.
    CheckEventStatus();
    if (HasEnded()) return;
    // StartEvent queues the calendar itself; going on from here could queue it a second time.
    if (!HasStarted()) {
        StartEvent();
        return;
    }
    const auto& days = RewardsData();
    const bool available = std::any_of(days.begin(), days.end(),
                                       [](const CalendarRewardsUnlockData& d) { return d.IsRewardAvailable; });
    // An unclaimed reward brings the calendar up on each map load, otherwise it shows only when
    // timesOpened is 1.
    if (available || message.timesOpened == 1) QueueMainPopup();
}

void Calendar::OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message) {
    engine::GameObject* root = message.Root.get();
    if (!IsActive() || !root) return;
    auto skin = KPlayer::GetSkin(KSkinEvent::Calendar);
    const std::string name = skin ? skin->GetTemplate("map_icon") : std::string();
    engine::GameObject* made = name.empty() ? nullptr : engine::Templates::Instantiate(name, root);
    CalendarButton* button = made ? made->GetComponent<CalendarButton>() : nullptr;
    // The template name comes from the skin, so it may be empty, unknown or lead to an object
    // without a CalendarButton. Such an object is destroyed, not left in the HUD without a
    // function.
    if (!button) {
        engine::Log::Warning("The Calendar skin has no map button under 'map_icon'");
        if (made) engine::GameObject::Destroy(made);
        return;
    }
    _icon = made->handle();
    // The click goes through Guarded because the button belongs to the map's HUD and not to this
    // object.
    button->Initialize(root, MinLevel(), EndTime(), Guarded(&Calendar::OnMapIconClick));
}

// Builds two independent parts, the row and the sliding icon; a missing root or template for one
// does not stop the other. Without a skin they get null images and an empty title.
void Calendar::OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message) {
    if (!IsActive()) return;
    auto skin = KPlayer::GetSkin(KSkinEvent::Calendar);
    engine::GameObject* elementRoot = message.ElementRoot.get();
    if (elementRoot && engine::Templates::Has(message.ElementTemplate)) {
        engine::GameObject* made = engine::Templates::Instantiate(message.ElementTemplate, elementRoot);
        if (auto* row = made ? made->GetComponent<KQuestSidebarElement>() : nullptr) {
            row->Initialize(skin ? skin->GetImage("unlocked") : nullptr, skin ? skin->GetImage("locked") : nullptr,
                            skin ? skin->GetText("title") : std::string(), Guarded(&Calendar::OnMapIconClick));
            sidebarElement_ = made->handle();
        }
    }
    engine::GameObject* iconRoot = message.IconRoot.get();
    if (!iconRoot || !engine::Templates::Has(message.IconTemplate)) return;
    engine::GameObject* made = engine::Templates::Instantiate(message.IconTemplate, iconRoot);
    auto* slide = made ? made->GetComponent<QuestsSidebarIcon>() : nullptr;
    if (!slide) return;
    _questSidebarIcon = made->handle();
    engine::GameObject* toggle = message.Toggle.get();
    slide->Initialize(MinLevel(), EndTime(), skin ? skin->GetImage("Icon") : nullptr,
                      toggle ? toggle->GetComponent<engine::Toggle>() : nullptr);
    // Announced last, when the icon is initialized and its handle is stored.
    CustomEventSystem::Notifier::Instance().Notify(EventSidebarIconMessage(made->handle()));
}

// Shared by the map button and the sidebar row. Below the minimum level it leads to the next level
// to play instead of the calendar.
void Calendar::OnMapIconClick() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (IsUserMinLevel()) {
        popups->ShowPopupNow(PopupType::PopupCalendarMain, {Days(), NextLevel()});
        return;
    }
    const int32_t level = KPlayer::GetLevelScoresCount() + 1;
    // The current level is set before the play popup opens with the same number.
    KMetaData::CurrentLevel(level);
    popups->ShowPopupNow(PopupType::PopupLevelPlay, {level});
}
