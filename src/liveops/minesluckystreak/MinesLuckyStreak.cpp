/*
 * Runs one live event from bus messages: level messages change the saved win streak, and map
 * messages start or end the event and build its buttons. A level start takes a snapshot of the
 * streak and notes whether the level counts. The win, fail, price and buy-back code then works
 * from those two values, so the start message has to come before the others. Click callbacks reach
 * the event through a shared cell that Dispose empties.
 */
#include "liveops/minesluckystreak/MinesLuckyStreak.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <utility>

#include "analytics/EvEventEnded.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressBoughtMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkinEvent.h"

using PopupType = KSingletonePopupController::PopupType;

// The handlers capture a bare this, so the subscriptions must not outlive the object; Dispose
// drops them.
MinesLuckyStreak::MinesLuckyStreak() : LiveOps(MinesLuckyStreakConfig::kLiveOpsKey) {
    CreateServices();
    auto& bus = CustomEventSystem::Notifier::Instance();
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapLoadedMessage>(
        [this](const CustomEventSystem::SceneMapLoadedMessage&) { OnSceneMapLoaded(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [this](const CustomEventSystem::SceneMapHUDEventIconMessage& m) { OnSceneMapEventIcon(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::QuestSidebarLoadedMessage>(
        [this](const CustomEventSystem::QuestSidebarLoadedMessage& m) { OnQuestSidebarLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelStartedMessage>(
        [this](const CustomEventSystem::LevelStartedMessage&) { OnLevelStarted(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelPassedMessage>(
        [this](const CustomEventSystem::LevelPassedMessage&) { OnLevelPassed(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelFailedMessage>(
        [this](const CustomEventSystem::LevelFailedMessage&) { OnLevelFailed(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage>(
        [this](const CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage&) { OnSaveProgressBought(); }));
}

// Inside a destructor the virtual call resolves to this class's own Dispose, which stops the
// handlers and the guarded callbacks before the members go.
MinesLuckyStreak::~MinesLuckyStreak() {
    Dispose();
}

MinesLuckyStreak* MinesLuckyStreak::Current() {
    const LiveOpsService* service = LiveOpsService::Instance();
    return service ? service->GetLiveOps<MinesLuckyStreak>() : nullptr;
}

// Writing null into the shared cell disarms each callback made by Guarded, even one still held by
// a button while this object is alive.
void MinesLuckyStreak::Dispose() {
    subscriptions_.clear();
    if (_mapUIService) _mapUIService->Dispose();
    *self_ = nullptr;
}

// Wraps a call for holders that may outlive the event. The weak pointer fails to lock once the
// object is destroyed, and the cell holds null after Dispose; in both cases the click does
// nothing.
std::function<void()> MinesLuckyStreak::Guarded(std::function<void(MinesLuckyStreak&)> call) const {
    std::weak_ptr<MinesLuckyStreak*> weak = self_;
    return [weak, call = std::move(call)] {
        auto self = weak.lock();
        if (self && *self) call(**self);
    };
}

// Builds the map service from the current config. End and MinLevel are handed over as arguments
// here, so a new config needs a new service. The old one is disposed before it is replaced; with
// no config, whatever service exists is left as it is.
void MinesLuckyStreak::CreateServices() {
    const MinesLuckyStreakConfig* config = Config();
    if (!config) return;
    if (_mapUIService) _mapUIService->Dispose();
    _mapUIService = std::make_unique<MapUIService>(std::type_index(typeid(MinesLuckyStreak)), config->End,
                                                   KSkinEvent::MinesLuckyStreak, config->MinLevel);
}

void MinesLuckyStreak::LoadNewConfig(MinesLuckyStreakConfig config) {
    // The base call comes first because CreateServices reads Config().
    LiveOps::LoadNewConfig(std::move(config));
    CreateServices();
}

void MinesLuckyStreak::OnFetchPlayerData(bool success) {
    if (success && Config()) CreateServices();
}

void MinesLuckyStreak::LogAnalyticsEndEvent() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    // Reports the highest streak reached, not the current one, which a fail may have set to 0;
    // without player data it reports 0.
    pipeline->LogEvent(FHAnalytics::EvEventEnded("MapNormal", Key, false, "", 0, 0, 0, pipeline->GetGroupId("", -1),
                                                 playerData_ ? playerData_->HighestWinStreak : 0));
}

// ---- Queries ----

bool MinesLuckyStreak::PlayerHasSomeMineStreak() const {
    return IsActive() && Config() && GetCurrentStreak() > 0 && _streakPlayableLevel;
}

// True only when this level raised the streak, so it is meaningful after OnLevelPassed has run.
// With a cap of 5, a win from 5 leaves 5 < 5 false and nothing shows.
bool MinesLuckyStreak::ShouldShowOnLevelWin() const {
    return IsActive() && _levelStartStreak < GetCurrentStreak() && _streakPlayableLevel;
}

bool MinesLuckyStreak::ShouldShowOnPlayPopup(int32_t levelNumber, bool isMasterLevel) const {
    if (!IsActive() || KArenaData::arenaPlaying) return false;
    if (isMasterLevel) return true;
    // Replays of older levels are refused. With 42 as the next playable level, 42 shows if the
    // scores count is 41, but not if it is 42.
    return levelNumber == KPlayer::GetNextPlayableLevelMainMap() && levelNumber != KPlayer::GetLevelScoresCount();
}

// The price is looked up by the streak at level start, as the current one is already 0 after a
// fail. With prices {5, 10, 15}, a streak of 2 costs 15; a streak of 4 is past the list and costs
// 4 * 2 = 8. A missing list uses the same doubling.
int32_t MinesLuckyStreak::GetBuyPrice() const {
    const int32_t streak = _levelStartStreak;
    const MinesLuckyStreakConfig* config = Config();
    if (config && config->BuyPrices && streak >= 0 && static_cast<size_t>(streak) < config->BuyPrices->size())
        return (*config->BuyPrices)[static_cast<size_t>(streak)];
    return streak * 2;
}

// ---- Level ----

void MinesLuckyStreak::OnLevelStarted() {
    // The streak must be kept here, before a pass or fail changes it.
    _levelStartStreak = GetCurrentStreak();
    // The conditional covers the whole && expression: outside the arena, the level after the last
    // completed one counts. With 41 completed, 42 counts, while a replay of 10 counts only if it
    // is a master level.
    _streakPlayableLevel = !KArenaData::arenaPlaying && KMetaData::CurrentLevel() == KMetaData::lastCompletedLevel + 1
                               ? true
                               : KMetaData::IsMasterLevel;
}

void MinesLuckyStreak::OnLevelPassed() {
    // At the cap nothing is raised or saved, so the streak never grows past MaxMineStreak here.
    if (!IsActive() || !_streakPlayableLevel || GetCurrentStreak() >= MaxMineStreak()) return;
    PlayerData().IncreaseWinStreak();
    PlayerData().Save();
}

void MinesLuckyStreak::OnLevelFailed() {
    if (!IsActive() || GetCurrentStreak() <= 0 || !_streakPlayableLevel) return;
    PlayerData().ResetWinStreak();
    PlayerData().Save();
}

void MinesLuckyStreak::OnSaveProgressBought() {
    // Sets the streak to one above its value at level start, held to the cap: with a cap of 5, 3
    // becomes 4 and 5 stays 5. The inner max keeps the upper bound at 0 or more, since std::clamp
    // needs its bounds in order.
    PlayerData().SetWinStreak(std::clamp(_levelStartStreak + 1, 0, std::max(0, MaxMineStreak())));
    PlayerData().Save();
}

// Queues the splash and suspends until the popup runs the callback it was given. With no streak or
// no popup controller it ends at once, so level start is not held up. Nothing after the wait
// touches this object.
engine::Routine MinesLuckyStreak::ShowLuckyStreakInLevelSplash() {
    if (!PlayerHasSomeMineStreak()) co_return;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) co_return;
    // The flag outlives the event: the popup may hide after a registry restart.
    auto finished = std::make_shared<bool>(false);
    popups->ShowPopupLater(PopupType::MinesLuckyStreakInLevelSplashPopup,
                           {std::function<void()>([finished] { *finished = true; }), GetCurrentStreak()});
    std::function<bool()> hidden = [finished] { return *finished; };
    co_await engine::WaitUntil(hidden);
}

// ---- Map ----

void MinesLuckyStreak::ShowEventStartPopup() {
    if (!Config()) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::MinesLuckyStreakStartEventPopup, {Config()->End});
}

void MinesLuckyStreak::StartEvent() {
    if (!Config()) return;
    ShowEventStartPopup();
    Config()->StartLiveOps();
    LogAnalyticsStartEvent();
}

void MinesLuckyStreak::EndIfNeeded() {
    const MinesLuckyStreakConfig* config = Config();
    if (!config || !config->HasStarted || config->HasEnded) return;
    // The end moment itself already counts as ended.
    if (TimeProvider::Current().UtcNow().Ticks() >= config->End.Ticks()) End();
}

// Ending is tried before starting, and IsActive is asked again because EndIfNeeded may just have
// ended the event. StartEvent then runs only for an event that has not started yet.
void MinesLuckyStreak::OnSceneMapLoaded() {
    if (!IsActive() || HasEnded()) return;
    EndIfNeeded();
    if (IsActive() && !HasStarted()) StartEvent();
}

void MinesLuckyStreak::OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message) {
    if (!IsActive() || !_mapUIService) return;
    _mapUIService->CreateMapButton(message.Root, message.Icon,
                                   Guarded([](MinesLuckyStreak& event) { event.ShowEventStartPopup(); }), "map_icon");
}

void MinesLuckyStreak::OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message) {
    if (!IsActive() || !_mapUIService) return;
    _mapUIService->CreateQuestElements(message.ElementTemplate, message.ElementRoot, message.IconTemplate,
                                       message.IconRoot, message.Toggle,
                                       Guarded([](MinesLuckyStreak& event) { event.ShowEventStartPopup(); }));
}

void MinesLuckyStreak::End() {
    if (!Config()) return;
    LiveOps::End();
    Config()->EndLiveOps();
    // Listeners are told last, after the base class and the config have both been put into their
    // ended state.
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(std::type_index(typeid(MinesLuckyStreak))));
}
