/*
 * Runs a streak race against simulated opponents by turning game messages into score changes,
 * popups and saved state. Level results change the current score and decide whether the next map
 * load shows the main popup, which is where score changes are animated. The same map load starts
 * the event on first sight and shows its results once it is over. The services are rebuilt as a
 * set whenever the config or the player data changes, so the handlers check Ready() before using
 * them. Popup and map button callbacks go through Guarded, because they can fire after this object
 * is gone.
 */
#include "liveops/flowerdash/FlowerDash.h"

#include <cmath>
#include <typeindex>
#include <utility>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "foundation/Extensions.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/UserUniqueId.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/ui/KSkinEvent.h"

namespace {

using PopupState = FlowerDashMainPopup::PopupState;

// Replaces the first occurrence of each mark, {0} before {1}, and leaves the text unchanged where
// a mark is missing. With version 3 and user id "abc", BotSeedFormat becomes
// "flower_dash_bot_config_3_abc".
std::string PlaceholderFormat(std::string format, const std::string& a, const std::string& b) {
    auto put = [&format](const std::string& mark, const std::string& value) {
        const size_t at = format.find(mark);
        if (at != std::string::npos) format.replace(at, mark.size(), value);
    };
    put("{0}", a);
    put("{1}", b);
    return format;
}

}  // namespace

FlowerDash::FlowerDash()
    : LiveOps(FlowerDashConfig::kLiveOpsKey), _silhouetteActive(KPlayerPrefs::FLOWER_DASH_SILHOUETTE_ACTIVE) {
    // Comes before the services are built, because CreateServices hands the best score to
    // BotService.
    if (HasPlayerData()) PlayerData().AdoptRecordBestScore();
    TryBuildServices([this] { CreateServices(); });
    auto& bus = CustomEventSystem::Notifier::Instance();
    // The handlers capture a raw this, so the subscriptions must not outlive the object; Dispose
    // clears them.
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelPassedMessage>(
        [this](const CustomEventSystem::LevelPassedMessage& m) { OnLevelEnd(true, m.FirstTime, m.IsMasterLevel); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelFailedMessage>(
        [this](const CustomEventSystem::LevelFailedMessage& m) { OnLevelEnd(false, false, m.isMasterLevel); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapLoadedMessage>(
        [this](const CustomEventSystem::SceneMapLoadedMessage&) { OnSceneMapLoaded(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [this](const CustomEventSystem::SceneMapHUDEventIconMessage& m) { OnSceneMapEventIcon(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::QuestSidebarLoadedMessage>(
        [this](const CustomEventSystem::QuestSidebarLoadedMessage& m) { OnQuestSidebarLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::FirstEnteredInMapMessage>(
        [this](const CustomEventSystem::FirstEnteredInMapMessage&) { OnFirstEnteredInMap(); }));
}

FlowerDash::~FlowerDash() {
    // Inside a destructor the virtual call resolves to this class's own Dispose, so an override in
    // a derived class would not run here.
    Dispose();
}

// Dropping the subscriptions stops further messages, and nulling the shared cell turns callbacks
// already handed out by Guarded into no-ops, even while the object itself still exists.
void FlowerDash::Dispose() {
    subscriptions_.clear();
    if (_mapUIService) _mapUIService->Dispose();
    *self_ = nullptr;
}

// The callback holds a weak reference to a cell containing this, not to the event itself. lock()
// fails once the event is destroyed, and the null check covers an event that is disposed but not
// yet destroyed.
std::function<void()> FlowerDash::Guarded(std::function<void(FlowerDash&)> call) const {
    std::weak_ptr<FlowerDash*> weak = self_;
    return [weak, call = std::move(call)] {
        auto self = weak.lock();
        if (self && *self) call(**self);
    };
}

// ---- Services ----

float FlowerDash::ProgressCurve(float x) {
    // Rises steeply at first and flattens towards the top, so low scores still show visible
    // growth: 0 gives 0, 0.1 gives about 0.28, 0.5 about 0.74 and 1 gives exactly 1. The logarithm
    // needs x above -1/9.
    return std::log10(9 * x + 1);
}

std::vector<BotConfig> FlowerDash::ShuffledBotConfigs(const FlowerDashConfig& config) {
    std::vector<BotConfig> bots = config.BotConfigs;
    // The seed joins the config version and the user id, so rebuilding the services keeps each
    // opponent in its place, while a new version deals a new order. The shuffle works on a copy
    // and leaves the config as it was.
    Extensions::Shuffle(bots, std::optional<std::string>(
                                  PlaceholderFormat(BotSeedFormat, std::to_string(config.Version), UserUniqueId::Get())));
    return bots;
}

void FlowerDash::ResetServices() {
    // The map service is told to dispose before its pointer is released. On the first build every
    // pointer is still null, which this method accepts.
    if (_mapUIService) _mapUIService->Dispose();
    _mapUIService.reset();
    _popupManager.reset();
    _botService.reset();
    _analyticsService.reset();
    _previousPlacingsPlayerPref.reset();
}

void FlowerDash::CreateServices() {
    // A half-built set never stays: a bot list of the wrong size leaves no service at all.
    ResetServices();
    const FlowerDashConfig* config = Config();
    if (!config) return;
    // The version is part of the key, so a new version starts from "[]" and does not inherit
    // placings from an earlier race.
    _previousPlacingsPlayerPref = std::make_unique<PlayerPrefVariables::PlayerPrefString>(
        Key + std::to_string(config->Version) + "PreviousPlacings", "[]");
    // Both services are held in locals until BotService is constructed; if its constructor throws,
    // the members stay null and Ready() stays false.
    auto analytics = std::make_unique<RankingEventAnalyticsService>(Key, config->Version);
    auto bots = std::make_unique<BotService>(config->Start, config->End, config->PlacingConfigs,
                                             ShuffledBotConfigs(*config), BotCount, PlayerData().BestScore(), Key);
    _analyticsService = std::move(analytics);
    _botService = std::move(bots);
    _mapUIService = std::make_unique<MapUIService>(std::type_index(typeid(FlowerDash)), config->End,
                                                   KSkinEvent::FlowerDash, config->MinLevel);
    _popupManager = std::make_unique<FlowerDashPopupManager>(*config);
}

void FlowerDash::LoadNewConfig(FlowerDashConfig config) {
    // The base class takes the config first, because CreateServices reads it back through
    // Config().
    LiveOps::LoadNewConfig(std::move(config));
    BuildServices([this] { CreateServices(); });
}

void FlowerDash::OnFetchPlayerData(bool success) {
    // Runs even after a failed fetch, whereas the rebuild needs both a successful fetch and a
    // config. The order matters, since the new BotService starts from the best score.
    if (HasPlayerData()) PlayerData().AdoptRecordBestScore();
    if (success && Config()) BuildServices([this] { CreateServices(); });
}

void FlowerDash::LogAnalyticsStartEvent() {
    if (_analyticsService) _analyticsService->LogStartEvent();
}

void FlowerDash::LogAnalyticsEndEvent() {
    if (_analyticsService && _botService)
        _analyticsService->LogEndEvent(_botService->Placing(), PlayerData().BestScore());
}

// ---- Debug and buttons ----

void FlowerDash::IncrementCurrentScore() {
    PlayerData().IncrementCurrentScore();
}

void FlowerDash::ResetScore() {
    PlayerData().ResetScore();
}

void FlowerDash::ShowPlayPopup() {
    if (_popupManager) _popupManager->ShowPlayPopup();
}

// ---- Level ends ----

void FlowerDash::OnLevelEnd(bool passed, bool firstTime, bool isMasterLevel) {
    if (!Ready() || !IsActive()) return;
    FlowerDashPlayerData& data = PlayerData();
    // Taken before the score changes, so the map popup can animate from old to new: a pass at 4
    // animates 4 to 5, a fail 4 to 0.
    _previousScore = data.CurrentScore;
    _showMainPopupOnMapLoad = false;
    // A result counts if it is a first pass, a master level or the level just after the last
    // scored one. With 120 level scores, level 121 counts, while replaying level 57 leaves the
    // streak alone and shows no popup.
    if (!firstTime && KMetaData::CurrentLevel() != KPlayer::GetLevelScoresCount() + 1 && !isMasterLevel) {
        data.Save();
        return;
    }
    if (passed) {
        _showMainPopupOnMapLoad = true;
        data.IncrementCurrentScore();
    } else {
        // Must read the score before the reset below; a fail at 0 changes nothing worth showing.
        _showMainPopupOnMapLoad = data.CurrentScore > 0;
        data.ResetScore();
    }
    data.Save();
}

// ---- Map ----

void FlowerDash::OnSceneMapLoaded() {
    if (!Ready()) return;
    FlowerDashPlayerData& data = PlayerData();
    if (IsActive()) {
        if (HasStarted()) {
            if (data.SawEvent) {
                if (_showMainPopupOnMapLoad) {
                    ShowMainPopup(PopupState::Normal, _previousScore, data.CurrentScore);
                    // Cleared so that a later map load without a new level result does not replay
                    // the growth.
                    _showMainPopupOnMapLoad = false;
                }
            } else {
                ShowMainPopup(PopupState::Normal);
                data.MarkSawEvent();
            }
            return;
        }
        // First sight of an event that has not started: the best score and silhouette flag are
        // cleared before the start is recorded, and the opponents are then calculated against the
        // cleared score.
        data.ResetBestScore();
        _silhouetteActive.Set(false);
        _popupManager->ShowIntroPopup();
        data.MarkSawEvent();
        Config()->StartLiveOps();
        LogAnalyticsStartEvent();
        _botService->CalculateBotProgress(data.BestScore());
        return;
    }
    // The event is no longer active. Results appear once, and just for players who saw the event.
    if (Config() && !data.SawResults && data.SawEvent) ShowResults();
}

void FlowerDash::OnFirstEnteredInMap() {
    if (!Ready() || !IsActive()) return;
    _botService->CalculateBotProgress(PlayerData().BestScore());
    // Before the start no main popup appears here; OnSceneMapLoaded introduces the event instead.
    if (HasStarted()) ShowMainPopup(PopupState::Normal);
}

void FlowerDash::OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message) {
    // Ready() does not cover the map service, hence the separate check.
    if (!Ready() || !IsActive() || !_mapUIService) return;
    _mapUIService->CreateMapButton(message.Root, message.Icon,
                                   Guarded([](FlowerDash& race) { race.ShowMainPopup(PopupState::Normal); }),
                                   "map_icon");
}

void FlowerDash::OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message) {
    if (!Ready() || !IsActive() || !_mapUIService) return;
    _mapUIService->CreateQuestElements(message.ElementTemplate, message.ElementRoot, message.IconTemplate,
                                       message.IconRoot, message.Toggle,
                                       Guarded([](FlowerDash& race) { race.ShowMainPopup(PopupState::Normal); }));
}

// ---- Popups ----

std::vector<int32_t> FlowerDash::PreviousPlacings() const {
    // A missing preference, the default "[]" and unreadable text all give an empty list, so
    // callers need no error handling.
    if (!_previousPlacingsPlayerPref) return {};
    const std::string text = _previousPlacingsPlayerPref->Get();
    auto parsed = engine::JsonRecord::Parse<std::vector<int32_t>>(text);
    if (!parsed.ok()) {
        engine::Log::Error(Key + " previous placings unreadable, shown as none: " + parsed.error());
        return {};
    }
    return std::move(parsed).value();
}

void FlowerDash::ShowMainPopup(PopupState state, int32_t animationFrom, int32_t animationTo) {
    if (!Ready()) return;
    const int32_t best = PlayerData().BestScore();
    // Progress comes first, then the placing, then the lanes, so all three reflect the same best
    // score.
    _botService->CalculateBotProgress(best);
    _botService->CalculatePlacing(best);
    std::vector<PlacingRewardsConfig> lanes = _botService->CalculatePlacingRewardsAddingPlayerToIndex(PlayerIndex, best);
    _popupManager->ShowMainPopup(PlayerData().CurrentScore, best, _botService->BotProgress(), lanes,
                                 PreviousPlacings(), _silhouetteActive.Get(), animationFrom, animationTo,
                                 Guarded([](FlowerDash& race) { race.CollectPlacingRewards(); }), state);
    // Saved after the popup has received PreviousPlacings(); storing earlier would hand it the new
    // placings as the old ones.
    std::vector<int32_t> placings;
    for (const PlacingRewardsConfig& lane : lanes) placings.push_back(lane.placing);
    _previousPlacingsPlayerPref->Set(engine::JsonRecord::ToText(placings));
}

void FlowerDash::ShowResults() {
    if (!Ready()) return;
    _popupManager->CloseMainPopup();
    const int32_t best = PlayerData().BestScore();
    _botService->CalculateBotProgress(best);
    _botService->CalculatePlacing(best);
    ShowMainPopup(PopupState::EndPopup);
    // Marked on showing, not on collecting, so the next map load does not open the results again.
    PlayerData().MarkSawResults();
}

void FlowerDash::CollectPlacingRewards() {
    if (!Ready()) return;
    _popupManager->CloseMainPopup();
    const int32_t placing = _botService->Placing();
    const PlacingRewardsConfig reward = _botService->GetPlacingReward(placing);
    // A placing without rewards just closes the popup, with no reward popup and no reward logged.
    if (reward.rewards.empty()) return;
    _popupManager->ShowRewardPopup(reward.rewards, "Get" + Key + "Placement", RewardTitleKey);
    if (_analyticsService) _analyticsService->LogReward(placing);
}

// ---- End ----

void FlowerDash::End() {
    if (!Config()) return;
    // Away from the map the results are left for OnSceneMapLoaded. On the map they come before the
    // end event is logged, so the placing has been recalculated by then.
    if (Ready() && KSceneLoading::IsActiveScene("SceneMap") && PlayerData().SawEvent) ShowResults();
    LogAnalyticsEndEvent();
    Config()->EndLiveOps();
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(std::type_index(typeid(FlowerDash))));
}
