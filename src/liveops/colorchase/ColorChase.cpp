#include "liveops/colorchase/ColorChase.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>
#include <utility>

#include "analytics/EvReward.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ActivateColorChaseCounterMessage.h"
#include "foundation/messages/ColorChaseStreakMessage.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/DeactivateColorChaseCounterMessage.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "foundation/messages/PopupLevelPlayOpenedMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "foundation/messages/UpdateColorChaseCounterMessage.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/PlayerPrefInt.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkinEvent.h"

using CustomEventSystem::Notifier;
using PopupType = KSingletonePopupController::PopupType;

namespace {

PlayerPrefVariables::PlayerPrefInt LastMarbleCountPref() {
    return PlayerPrefVariables::PlayerPrefInt(KPlayerPrefs::COLOR_CHASE_LAST_MARBLE_COUNT, 0);
}

engine::Routine AfterDelay(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

}  // namespace

// ---- Player data ----

void ColorChasePlayerData::SetMarblesCollected(int32_t total) {
    marblesCollected_ = total;
    LastMarbleCountPref().Set(total);
}

int32_t ColorChasePlayerData::LastMarbleCount() {
    return LastMarbleCountPref().Get();
}

void ColorChasePlayerData::InitializeClaimedBenchmarkRewards(int32_t count) {
    ClaimedBenchmarkRewards = std::vector<bool>(static_cast<size_t>(std::max(0, count)), false);
    Save(true, false);
}

void ColorChasePlayerData::RegisterBenchmarkRewardClaim(int32_t index, int32_t count) {
    if (!ClaimedBenchmarkRewards || ClaimedBenchmarkRewards->size() != static_cast<size_t>(std::max(0, count)))
        InitializeClaimedBenchmarkRewards(count);
    if (index >= 0 && static_cast<size_t>(index) < ClaimedBenchmarkRewards->size())
        (*ClaimedBenchmarkRewards)[static_cast<size_t>(index)] = true;
    Save(true, false);
}

void ColorChasePlayerData::SetColorToCollectAndSave(KBallType colour) {
    ColorToCollect = colour;
    Save(true, false);
}

void ColorChasePlayerData::RegisteredSawResultsAndSave() {
    SawResults = true;
    Save(true, false);
}

// ---- The event ----

ColorChase::ColorChase() : LiveOps(ColorChaseConfig::kLiveOpsKey) {
    TryBuildServices([this] { CreateServices(); });
    auto& bus = Notifier::Instance();
    using namespace CustomEventSystem;
    subscriptions_.push_back(bus.Subscribe<LevelPassedMessage>(
        [this](const LevelPassedMessage& m) { OnLevelPassedOrFailed(true, m.FirstTime, m.IsMasterLevel); }));
    subscriptions_.push_back(bus.Subscribe<LevelFailedMessage>(
        [this](const LevelFailedMessage& m) { OnLevelPassedOrFailed(false, false, m.isMasterLevel); }));
    subscriptions_.push_back(bus.Subscribe<LevelStartedMessage>([this](const LevelStartedMessage& m) {
        if (!IsActive() || KArenaData::arenaPlaying) return;
        KMain* main = KMain::Instance();
        AdjustLevelMarbleColors(m.ballTypes, main ? main->random : engine::Random::Global());
    }));
    subscriptions_.push_back(bus.Subscribe<MarbleDestroyedMessage>(
        [this](const MarbleDestroyedMessage& m) { OnMarbleDestroyed(m.MarbleType); }));
    subscriptions_.push_back(
        bus.Subscribe<SceneMapLoadedMessage>([this](const SceneMapLoadedMessage&) { OnSceneMapLoaded(); }));
    subscriptions_.push_back(
        bus.Subscribe<SceneGameLoadedMessage>([this](const SceneGameLoadedMessage&) { OnSceneGameLoaded(); }));
    subscriptions_.push_back(bus.Subscribe<QuestSidebarLoadedMessage>(
        [this](const QuestSidebarLoadedMessage& m) { OnQuestSidebarLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<FirstEnteredInMapMessage>([this](const FirstEnteredInMapMessage&) {
        if (IsActive() && _botService) _botService->CalculateBotProgress(PlayerData().MarblesCollected());
    }));
    subscriptions_.push_back(bus.Subscribe<SceneMapHUDEventIconMessage>(
        [this](const SceneMapHUDEventIconMessage& m) { OnSceneMapEventIcon(m); }));
    subscriptions_.push_back(bus.Subscribe<PopupLevelPlayOpenedMessage>([this](const PopupLevelPlayOpenedMessage&) {
        Notifier::Instance().Notify(ColorChaseStreakMessage(PlayerData().WinStreak));
    }));
}

ColorChase::~ColorChase() {
    Dispose();
}

ColorChase* ColorChase::Current() {
    const LiveOpsService* service = LiveOpsService::Instance();
    return service ? service->GetLiveOps<ColorChase>() : nullptr;
}

void ColorChase::Dispose() {
    subscriptions_.clear();
    if (_mapUIService) _mapUIService->Dispose();
    *self_ = nullptr;
}

std::function<void()> ColorChase::Guarded(std::function<void(ColorChase&)> call) const {
    std::weak_ptr<ColorChase*> weak = self_;
    return [weak, call = std::move(call)] {
        auto self = weak.lock();
        if (self && *self) call(**self);
    };
}

float ColorChase::ProgressCurve(float x) {
    return std::log10(9 * x + 1);
}

std::vector<PlacingRewardsConfig> ColorChase::PlacingRewardsToConfig(const std::vector<std::vector<Reward>>& rewards) {
    std::vector<PlacingRewardsConfig> out;
    for (size_t i = 0; i < rewards.size(); ++i) out.emplace_back(static_cast<int32_t>(i + 1), rewards[i]);
    return out;
}

void ColorChase::CreateServices() {
    const ColorChaseConfig* config = Config();
    if (!config) return;
    auto analytics = std::make_unique<RankingEventAnalyticsService>(Key, config->Version);
    // Throws for a bot list of the wrong size; the map presence is then left as it was.
    auto bots = std::make_unique<BotService>(config->Start, config->End, PlacingRewardsToConfig(config->PlacingRewards),
                                             config->BotConfigs, BotCount, PlayerData().MarblesCollected(), Key);
    _analyticsService = std::move(analytics);
    _botService = std::move(bots);
    if (_mapUIService) _mapUIService->Dispose();
    _mapUIService = std::make_unique<MapUIService>(std::type_index(typeid(ColorChase)), config->End,
                                                   KSkinEvent::ColorChase, config->MinLevel);
}

void ColorChase::LoadNewConfig(ColorChaseConfig config) {
    LiveOps::LoadNewConfig(std::move(config));
    BuildServices([this] { CreateServices(); });
    if (Config()->BenchmarkRewards)
        PlayerData().InitializeClaimedBenchmarkRewards(static_cast<int32_t>(Config()->BenchmarkRewards->size()));
}

void ColorChase::OnFetchPlayerData(bool success) {
    if (success && Config()) BuildServices([this] { CreateServices(); });
}

void ColorChase::LogAnalyticsStartEvent() {
    if (_analyticsService) _analyticsService->LogStartEvent();
}

void ColorChase::LogAnalyticsEndEvent() {
    if (_analyticsService && _botService)
        _analyticsService->LogEndEvent(_botService->Placing(), ColorChasePlayerData::LastMarbleCount());
}

void ColorChase::StartEvent() {
    if (!Config()) return;
    if (!Config()->HasStarted) Config()->StartLiveOps();
    LogAnalyticsStartEvent();
    if (_botService) _botService->CalculateBotProgress(PlayerData().MarblesCollected());
}

// ---- Level ----

void ColorChase::AdjustLevelMarbleColors(std::vector<KBallType>& ballTypesInLevel, engine::Random& random) {
    const KBallType colour = PlayerData().ColorToCollect;
    if (colour == KBallType::any || ballTypesInLevel.empty()) return;
    if (std::find(ballTypesInLevel.begin(), ballTypesInLevel.end(), colour) != ballTypesInLevel.end()) return;
    ballTypesInLevel[static_cast<size_t>(random.Range(0, static_cast<int32_t>(ballTypesInLevel.size())))] = colour;
}

void ColorChase::OnMarbleDestroyed(KBallType type) {
    if (KArenaData::arenaPlaying) return;
    if (!IsActive() && PlayerData().SawResults) return;
    if (type != PlayerData().ColorToCollect || type == KBallType::any) return;
    ++_destroyedMarblesInLevel;
    Notifier::Instance().Notify(CustomEventSystem::UpdateColorChaseCounterMessage(_destroyedMarblesInLevel));
}

void ColorChase::OnLevelPassedOrFailed(bool passed, bool firstTime, bool isMasterLevel) {
    if (!IsActive()) return;
    ColorChasePlayerData& data = PlayerData();
    const bool counts = (passed && firstTime) || KMetaData::CurrentLevel() == KPlayer::GetLevelScoresCount() + 1 ||
                        isMasterLevel;
    if (counts) {
        if (passed) {
            if (data.WinStreak < Config()->MaxWinStreak) data.IncreaseWinStreak();
            _destroyedMarblesInLevel *= data.WinStreak;
        } else {
            data.ResetWinStreak();
        }
    }
    _previousMarbleCount = data.MarblesCollected();
    data.RegisterCollectedMarbles(_destroyedMarblesInLevel);
    _showMainPopupOnMapLoad = _destroyedMarblesInLevel > 0;
    _destroyedMarblesInLevel = 0;
    data.Save(true, false);
}

// ---- Map ----

void ColorChase::OnSceneMapLoaded() {
    _inLevel = false;
    ColorChasePlayerData& data = PlayerData();
    _isColorSelected = data.ColorToCollect != KBallType::any;
    if (Config() && !IsActive() && !data.SawResults && _isColorSelected) ShowResults();
    if (!IsActive()) return;
    if (!_isColorSelected) {
        ShowTutorialAndPickColorPopup();
    } else if (_showMainPopupOnMapLoad) {
        ShowMainPopup(_previousMarbleCount, data.MarblesCollected());
        _showMainPopupOnMapLoad = false;
    }
    if (!HasStarted()) StartEvent();
}

void ColorChase::OnSceneGameLoaded() {
    _inLevel = true;
    auto& bus = Notifier::Instance();
    if (!IsActive() || KArenaData::arenaPlaying)
        bus.Notify(CustomEventSystem::DeactivateColorChaseCounterMessage{});
    else
        bus.Notify(CustomEventSystem::ActivateColorChaseCounterMessage(PlayerData().ColorToCollect));
}

void ColorChase::OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message) {
    if (!IsActive() || !_mapUIService) return;
    _mapUIService->CreateMapButton(message.Root, message.Icon, Guarded([](ColorChase& e) { e.ShowMainPopup(); }),
                                   "map_icon");
}

void ColorChase::OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message) {
    if (!IsActive() || !_mapUIService) return;
    _mapUIService->CreateQuestElements(message.ElementTemplate, message.ElementRoot, message.IconTemplate,
                                       message.IconRoot, message.Toggle,
                                       Guarded([](ColorChase& e) { e.ShowMainPopup(); }));
}

// ---- Popups ----

void ColorChase::PickColorToCollect(KBallType colour) {
    PlayerData().SetColorToCollectAndSave(colour);
    ShowMainPopup();
}

void ColorChase::ShowTutorialAndPickColorPopup() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::PopupColorChaseTutorial,
                               {std::function<void()>(Guarded([](ColorChase& e) { e.ShowColorPickPopup(); }))});
}

void ColorChase::ShowColorPickPopup() {
    std::function<void(KBallType)> pick = [weak = std::weak_ptr<ColorChase*>(self_)](KBallType colour) {
        auto self = weak.lock();
        if (self && *self) (*self)->PickColorToCollect(colour);
    };
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNext(PopupType::PopupColorChasePickColor, {pick});
}

void ColorChase::ShowTutorialPopupOver() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(PopupType::PopupColorChaseTutorial);
}

std::vector<std::any> ColorChase::MainPopupParameters(int32_t from, int32_t to, bool atEnd) {
    const ColorChaseConfig& config = *Config();
    const ColorChasePlayerData& data = PlayerData();
    std::vector<std::any> params(MainPopupParamCount);
    params[ParamColor] = static_cast<int32_t>(data.ColorToCollect);
    params[ParamTotal] = data.MarblesCollected();
    params[ParamMaxMarbleCount] = config.MaxMarbleCount;
    params[ParamEnd] = config.End;
    params[ParamBenchmarks] = config.BenchmarkRewards.value_or(std::vector<ColorChaseConfig::BenchmarkReward>{});
    params[ParamPlacing] = _botService ? _botService->Placing() : 0;
    params[ParamPlacingRewards] = config.PlacingRewards;
    params[ParamBotProgress] = _botService ? _botService->BotProgress() : std::vector<int32_t>{};
    params[ParamAnimationFrom] = from;
    params[ParamAnimationTo] = to;
    params[ParamInfoAction] = std::function<void()>(&ColorChase::ShowTutorialPopupOver);
    params[ParamClaimAction] =
        atEnd ? std::function<void()>(Guarded([](ColorChase& e) { e.CollectPlacingRewards(); })) : std::function<void()>();
    std::function<void(bool)> benchmarks = [weak = std::weak_ptr<ColorChase*>(self_)](bool delay) {
        auto self = weak.lock();
        if (self && *self) (*self)->GiveBenchmarkRewards(delay);
    };
    params[ParamBenchmarkCallback] = benchmarks;
    return params;
}

void ColorChase::QueueMainPopup(std::vector<std::any> params) {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::PopupColorChaseMain, std::move(params));
}

void ColorChase::ShowMainPopup() {
    ShowMainPopup(-1, -1);
}

void ColorChase::ShowMainPopup(int32_t animationCountFrom, int32_t animationCountTo) {
    if (!Config() || !_botService) return;
    _botService->CalculatePlacing(PlayerData().MarblesCollected());
    QueueMainPopup(MainPopupParameters(animationCountFrom, animationCountTo, false));
}

void ColorChase::ShowMainPopupOnEnd() {
    if (!Config() || !_botService) return;
    _botService->CalculatePlacing(PlayerData().MarblesCollected());
    QueueMainPopup(MainPopupParameters(-1, -1, true));
    PlayerData().RegisteredSawResultsAndSave();
}

void ColorChase::ShowResults() {
    if (!_botService) return;
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(PopupType::PopupColorChaseMain);
    _botService->CalculateBotProgress(PlayerData().MarblesCollected());
    ShowMainPopupOnEnd();
}

void ColorChase::CollectPlacingRewards() {
    auto* popups = KSingletonePopupController::Instance();
    if (popups) popups->ClosePopupByType(PopupType::PopupColorChaseMain);
    if (!_botService) return;
    const int32_t placing = _botService->Placing();
    const std::vector<Reward> rewards = _botService->GetPlacingReward(placing).rewards;
    if (rewards.empty()) return;
    if (popups)
        popups->ShowPopupLater(PopupType::PopupDeepLinkReward,
                               {rewards, true, std::string("GetColorChasePlacement"), std::string("color_chase_congratulations")});
    if (_analyticsService) _analyticsService->LogReward(placing);
}

void ColorChase::GiveBenchmarkRewards(bool delay) {
    if (!delay) {
        GrantBenchmarkRewards();
        return;
    }
    auto* host = Util::CoroutineRunner::Instance();
    if (!host) return;
    host->StartCoroutine(AfterDelay(BenchmarkGrantDelaySeconds, Guarded([](ColorChase& e) { e.GrantBenchmarkRewards(); })));
}

void ColorChase::GrantBenchmarkRewards() {
    const ColorChaseConfig* config = Config();
    if (!config || !config->BenchmarkRewards) return;
    ColorChasePlayerData& data = PlayerData();
    const auto& benchmarks = *config->BenchmarkRewards;
    const auto count = static_cast<int32_t>(benchmarks.size());
    if (!data.ClaimedBenchmarkRewards) data.InitializeClaimedBenchmarkRewards(count);
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    std::vector<Reward> rewards;
    for (int32_t i = 0; i < count; ++i) {
        const auto& benchmark = benchmarks[static_cast<size_t>(i)];
        const auto& claimed = *data.ClaimedBenchmarkRewards;
        const bool taken = static_cast<size_t>(i) < claimed.size() && claimed[static_cast<size_t>(i)];
        if (data.MarblesCollected() < benchmark.RequiredMarbles || taken) continue;
        rewards.insert(rewards.end(), benchmark.Rewards.begin(), benchmark.Rewards.end());
        data.RegisterBenchmarkRewardClaim(i, count);
        if (pipeline)
            pipeline->LogEvent(FHAnalytics::EvReward(BenchmarkRewardType + std::to_string(i + 1), BenchmarkReason,
                                                     pipeline->GetGroupId("", -1)));
    }
    if (rewards.empty()) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                             {rewards, true, std::string("GetColorChaseThreshold"), std::string("well_done")}, false);
}

// ---- Developer operations ----

void ColorChase::TestRegisterMarbles(int32_t n) {
    if (n == 0) return;
    if (_inLevel) {
        _destroyedMarblesInLevel += n;
        Notifier::Instance().Notify(CustomEventSystem::UpdateColorChaseCounterMessage(_destroyedMarblesInLevel));
    } else {
        PlayerData().RegisterCollectedMarbles(n);
    }
}

void ColorChase::TestWinStreak(int32_t n) {
    PlayerData().SetWinStreak(std::clamp(n, 0, std::max(0, Config() ? Config()->MaxWinStreak : 0)));
    PlayerData().Save(true, false);
}

// ---- End ----

void ColorChase::End() {
    if (!Config()) return;
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    // The home screen is the map's other face: both post the map arrival.
    const bool onMap = scene == "SceneMap" || scene == "HomescreenScene";
    if (onMap && PlayerData().ColorToCollect != KBallType::any)
        ShowResults();
    LiveOps::End();
    Config()->EndLiveOps();
    Notifier::Instance().Notify(ContentEndMessage(std::type_index(typeid(ColorChase))));
}
