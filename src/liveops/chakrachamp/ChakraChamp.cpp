/*
 * Runs a race in which the player's full chakras are scored against bots. Messages drive it:
 * chakras are counted during a level, added to the saved score at the level's end, and shown when
 * the map loads. CreateServices builds the bot, popup, map and analytics services from the
 * configuration, and handlers take a missing _botService as a sign that the race is idle.
 * Benchmark rewards depend on the score alone, placing rewards on the rank among the bots. The
 * saved SawEvent and SawResults flags decide which popup a map load brings.
 */
#include "liveops/chakrachamp/ChakraChamp.h"

#include <string>
#include <typeindex>
#include <utility>

#include "analytics/EvReward.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/LevelDataProvider.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ActivateChakraChampCounterMessage.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/FirstEnteredInMapMessage.h"
#include "foundation/messages/FullChakraMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "ranking/KArenaData.h"

namespace {

using CustomEventSystem::Notifier;
using State = ChakraChampMainPopup::PopupState;

constexpr const char* kBenchmarkReason = "ChakraChampBenchmarkReward";
constexpr const char* kBenchmarkRewardType = "chakra_champ_threshold_";

// The screens where the player sees the race's results at once.
bool OnMapScreen() {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    return scene == "SceneMap" || scene == "HomescreenScene";
}

// Both parameters are taken by value so that the coroutine owns them while it waits; a reference
// to the caller's function could dangle by the time it is called.
engine::Routine AfterDelay(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

}  // namespace

// Subscribing happens whether or not the services could be built, which is why the handlers check
// for them.
ChakraChamp::ChakraChamp() : LiveOps(ChakraChampConfig::kLiveOpsKey) {
    // A stored configuration the services cannot be built from leaves the race idle; the
    // registry's start-up goes on.
    TryBuildServices([this] { CreateServices(); });
    Subscribe();
}

ChakraChamp::~ChakraChamp() {
    Dispose();
}

// The handlers capture this, so the subscriptions must not outlive the object; the destructor
// drops them through Dispose.
void ChakraChamp::Subscribe() {
    auto& bus = Notifier::Instance();
    subscriptions_.push_back(bus.Subscribe<FullChakraMessage>([this](const FullChakraMessage&) { OnFullChakra(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelPassedMessage>(
        [this](const CustomEventSystem::LevelPassedMessage& m) { OnLevelEnd(m.FirstTime, m.IsMasterLevel); }));
    // A failed level never counts as a first pass, so false is passed, and OnLevelEnd decides by
    // the level's number or its master flag.
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::LevelFailedMessage>(
        [this](const CustomEventSystem::LevelFailedMessage& m) { OnLevelEnd(false, m.isMasterLevel); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapLoadedMessage>(
        [this](const CustomEventSystem::SceneMapLoadedMessage&) { OnSceneMapLoaded(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [this](const CustomEventSystem::SceneMapHUDEventIconMessage& m) {
            if (!IsActive() || !_mapUIService) return;
            _mapUIService->CreateMapButton(m.Root, m.Icon, Guarded(&ChakraChamp::OnMapIconClick), "map_icon");
        }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::QuestSidebarLoadedMessage>(
        [this](const CustomEventSystem::QuestSidebarLoadedMessage& m) {
            if (!IsActive() || !_mapUIService) return;
            _mapUIService->CreateQuestElements(m.ElementTemplate, m.ElementRoot, m.IconTemplate, m.IconRoot, m.Toggle,
                                               Guarded(&ChakraChamp::OnMapIconClick));
        }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::FirstEnteredInMapMessage>(
        [this](const CustomEventSystem::FirstEnteredInMapMessage&) { OnFirstEnteredInMap(); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneGameLoadedMessage>(
        [this](const CustomEventSystem::SceneGameLoadedMessage&) { OnSceneGameLoaded(); }));
}

void ChakraChamp::Dispose() {
    subscriptions_.clear();
    if (_mapUIService) _mapUIService->Dispose();
    *self_ = nullptr;
}

void ChakraChamp::LoadNewConfig(ChakraChampConfig config) {
    LiveOps::LoadNewConfig(std::move(config));
    // A new race starts from nothing, also what a level in play has counted so far.
    _chakrasMadeInLevel = 0;
    _showMainPopupOnMapLoad = false;
    // The score is cleared before the services are built, because CreateServices hands it to the
    // new BotService.
    PlayerData().SetScore(0);
    BuildServices([this] { CreateServices(); });
}

// The bots were set up with the score known before the fetch, so the services are built again from
// the fetched data. A failed fetch leaves the present ones running.
void ChakraChamp::OnFetchPlayerData(bool success) {
    if (success) BuildServices([this] { CreateServices(); });
}

void ChakraChamp::ReleaseServices() {
    // The map service is disposed explicitly before its pointer is reset.
    if (_mapUIService) _mapUIService->Dispose();
    _mapUIService.reset();
    _popupManager.reset();
    _botService.reset();
    _analyticsService.reset();
}

void ChakraChamp::CreateServices() {
    // Never half built: a failure leaves none of the old or new services behind.
    ReleaseServices();
    // Without a configuration the services stay empty and the race is idle.
    const ChakraChampConfig* config = Config();
    if (!config) return;
    // Both are built as locals first, so if the BotService constructor throws, no analytics
    // service is left behind without its bots.
    auto analytics = std::make_unique<RankingEventAnalyticsService>(Key, config->Version);
    auto bots = std::make_unique<BotService>(config->Start, config->End, config->PlacingConfigs, config->BotConfigs,
                                             BotCount, PlayerData().Score(), Key);
    _analyticsService = std::move(analytics);
    _botService = std::move(bots);
    _mapUIService = std::make_unique<MapUIService>(std::type_index(typeid(ChakraChamp)), config->End,
                                                   KSkinEvent::ChakraChamp, config->MinLevel);
    _popupManager = std::make_unique<ChakraChampPopupManager>(*config);
}

// ---- Counting ----

void ChakraChamp::OnFullChakra() {
    if (!_botService) return;
    if (!IsActive() && PlayerData().SawResults) return;
    if (KArenaData::arenaPlaying) return;
    ++_chakrasMadeInLevel;
}

void ChakraChamp::OnLevelEnd(bool firstTime, bool isMasterLevel) {
    if (!IsActive() || !_botService) return;
    // With 41 levels completed, playing level 42 counts even if it is lost, while a replay of
    // level 30 does not. The firstTime flag covers a pass that has already raised the completed
    // count, when the comparison would no longer match.
    const bool counts = isMasterLevel || firstTime ||
                        KMetaData::CurrentLevel() == LevelDataProvider().CompletedLevelsCount() + 1;
    _showMainPopupOnMapLoad = false;
    if (counts) {
        // Kept so that the popup can count up from it: a score of 20 and 6 chakras save 26, and
        // the next map load animates from 20 to 26. A level without chakras asks for no popup.
        _previousScore = PlayerData().Score();
        _showMainPopupOnMapLoad = _chakrasMadeInLevel > 0;
        SaveScore(PlayerData().Score() + _chakrasMadeInLevel);
    }
    // Cleared also when the level did not count, so a replay's chakras cannot slip into the next
    // level's score.
    _chakrasMadeInLevel = 0;
}

void ChakraChamp::SaveScore(int32_t score) {
    PlayerData().SetScore(score);
    PlayerData().Save(true, false);
}

void ChakraChamp::ResetScore() {
    SaveScore(0);
}

// Adds to the score instead of replacing it: 5 on a stored 20 gives 25. Negative values are
// ignored.
void ChakraChamp::SetScoreDebug(int32_t score) {
    if (score < 0) return;
    SaveScore(PlayerData().Score() + score);
}

// ---- Map ----

void ChakraChamp::OnSceneMapLoaded() {
    if (!_botService) return;
    auto& data = PlayerData();
    if (IsActive()) {
        if (!HasStarted()) {
            // The race starts from zero, and this must come before the bots' progress is worked
            // out from the score below.
            SaveScore(0);
            _popupManager->ShowIntroPopup();
            data.SawEvent = true;
            data.Save(true, false);
            Config()->StartLiveOps();
            LogAnalyticsStartEvent();
            _botService->CalculateBotProgress(data.Score());
        } else if (!data.SawEvent) {
            ShowMainPopup(-1, -1, State::Normal);
            data.SawEvent = true;
            data.Save(true, false);
        } else if (_showMainPopupOnMapLoad) {
            _botService->CalculatePlacing(data.Score());
            ShowMainPopup(_previousScore, data.Score(), State::Normal);
            // Cleared so that coming back to the map without playing does not repeat the
            // animation.
            _showMainPopupOnMapLoad = false;
        }
        return;
    }
    if (Config() && !data.SawResults && data.SawEvent) ShowResults();
}

void ChakraChamp::OnFirstEnteredInMap() {
    if (!IsActive() || !_botService) return;
    _botService->CalculateBotProgress(PlayerData().Score());
    // A race not yet started is left to OnSceneMapLoaded, which shows the intro and starts it.
    if (HasStarted()) ShowMainPopup(-1, -1, State::Normal);
}

// The arena is excluded as it is in OnFullChakra, so the counter is not switched on where chakras
// do not count.
void ChakraChamp::OnSceneGameLoaded() {
    if (!IsActive() || !_botService || KArenaData::arenaPlaying) return;
    Notifier::Instance().Notify(CustomEventSystem::ActivateChakraChampCounterMessage{});
}

void ChakraChamp::OnMapIconClick() {
    if (!_botService) return;
    _botService->CalculatePlacing(PlayerData().Score());
    ShowMainPopup(-1, -1, State::Normal);
}

// Every way to the main popup ends here, so bots, placing and rewards are worked out from one and
// the same score. CollectPlacingRewards later reads the placing through Placing(). Callers with no
// score gain to show pass -1 for both animation counts.
void ChakraChamp::ShowMainPopup(int32_t animationCountFrom, int32_t animationCountTo, State state) {
    if (!_botService || !_popupManager) return;
    const int32_t score = PlayerData().Score();
    _botService->CalculateBotProgress(score);
    _botService->CalculatePlacing(score);
    std::function<void()> collect;
    // Only the end popup gets a collect action; in the other states the function stays empty.
    if (state == State::EndPopup) collect = Guarded(&ChakraChamp::CollectPlacingRewards);
    _popupManager->ShowMainPopup(score, _botService->BotProgress(), _botService->CalculatePlacingRewards(score),
                                 Config()->BenchmarkRewards, Guarded(&ChakraChamp::GiveBenchmarkRewards),
                                 animationCountFrom, animationCountTo, std::move(collect), state);
}

void ChakraChamp::ShowPlayPopup() {
    if (_popupManager) _popupManager->ShowPlayPopup();
}

// ---- Rewards ----

void ChakraChamp::GiveBenchmarkRewards(bool delay) {
    if (!delay) {
        GrantBenchmarkRewards();
        return;
    }
    auto* host = Util::CoroutineRunner::Instance();
    if (!host) return;
    host->StartCoroutine(AfterDelay(BenchmarkGrantDelaySeconds, Guarded(&ChakraChamp::GrantBenchmarkRewards)));
}

// Pays each threshold once, however often it is called. With thresholds of 10, 25 and 50 and a
// score of 30, the first call gathers the rewards of the first two in one popup; a second call at
// the same score finds nothing new and shows none.
void ChakraChamp::GrantBenchmarkRewards() {
    const ChakraChampConfig* config = Config();
    if (!config || config->BenchmarkRewards.empty() || !_popupManager) return;
    auto& data = PlayerData();
    const size_t count = config->BenchmarkRewards.size();
    // No claims are stored until the first grant, so the list starts with every threshold
    // unclaimed.
    if (!data.ClaimedBenchmarkRewards) {
        data.ClaimedBenchmarkRewards = std::vector<bool>(count, false);
        data.Save(true, false);
    }
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    std::vector<Reward> rewards;
    for (size_t i = 0; i < count; ++i) {
        const auto& threshold = config->BenchmarkRewards[i];
        if (data.Score() < threshold.RequiredScore || (*data.ClaimedBenchmarkRewards)[i]) continue;
        rewards.insert(rewards.end(), threshold.Rewards.begin(), threshold.Rewards.end());
        if (data.ClaimedBenchmarkRewards->size() != count) data.ClaimedBenchmarkRewards = std::vector<bool>(count, false);
        (*data.ClaimedBenchmarkRewards)[i] = true;
        // The claim is saved before the popup appears, so a repeated call cannot gather the same
        // threshold again.
        data.Save(true, false);
        // Thresholds are numbered from 1 in the event: index 0 is reported as
        // "chakra_champ_threshold_1". Without the analytics manager the rewards are still given.
        if (pipeline)
            pipeline->LogEvent(FHAnalytics::EvReward(kBenchmarkRewardType + std::to_string(i + 1), kBenchmarkReason,
                                                     pipeline->GetGroupId("", -1)));
    }
    if (!rewards.empty()) _popupManager->ShowRewardPopup(rewards, BenchmarkCause, BenchmarkRewardTitle);
}

void ChakraChamp::ShowResults() {
    if (!_botService || !_popupManager) return;
    // The main popup may still be open from the running race, so it is closed before the end popup
    // is shown.
    _popupManager->CloseMainPopup();
    ShowMainPopup(-1, -1, State::EndPopup);
    // Saved so that the next map load does not show the results again.
    PlayerData().SawResults = true;
    PlayerData().Save(true, false);
}

void ChakraChamp::CollectPlacingRewards() {
    if (!_botService || !_popupManager) return;
    _popupManager->CloseMainPopup();
    const int32_t placing = _botService->Placing();
    const std::vector<Reward> rewards = _botService->GetPlacingReward(placing).rewards;
    // A placing without rewards only closes the popup, and no reward is logged.
    if (rewards.empty()) return;
    _popupManager->ShowRewardPopup(rewards, "Get" + Key + "Placement", PlacingRewardTitle);
    // Needs no check of its own: CreateServices sets the analytics service just before the bot
    // service, and ReleaseServices drops both.
    _analyticsService->LogReward(placing);
}

// ---- End ----

void ChakraChamp::LogAnalyticsStartEvent() {
    if (_analyticsService) _analyticsService->LogStartEvent();
}

void ChakraChamp::LogAnalyticsEndEvent() {
    if (_analyticsService && _botService) _analyticsService->LogEndEvent(_botService->Placing(), PlayerData().Score());
}

// A player on the map sees the results at once; elsewhere SawResults stays unset and
// OnSceneMapLoaded shows them later. The results come first because ShowMainPopup still needs the
// configuration and the services, and the end message goes out last, after the event has been
// closed.
void ChakraChamp::End() {
    if (OnMapScreen() && HasPlayerData() && PlayerData().SawEvent) ShowResults();
    LiveOps::End();
    if (Config()) Config()->EndLiveOps();
    Notifier::Instance().Notify(ContentEndMessage(std::type_index(typeid(ChakraChamp))));
}
