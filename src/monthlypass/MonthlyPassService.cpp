/*
 * Decides which form of the monthly pass runs, and rebuilds it when a configuration, a sign-in, a
 * network change or a refresh message calls for it. A delivered configuration goes through
 * LoadConfig, then the store is created, then TryInitialize starts InitializeRoutine, which tears
 * down the sub-services and builds either the UI alone or the full set. Runs can overlap because
 * the routine waits for the player data and the quests, so a generation counter lets the latest
 * one win. The waiting code relies on shared and weak pointers to the service, so a shared_ptr
 * must own it before an initialisation starts.
 */
#include "monthlypass/MonthlyPassService.h"

#include <stdexcept>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "events/skins/SeasonUpdatedMessage.h"
#include "events/skins/SeasonalSkinService.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "foundation/messages/FacebookSignInMessage.h"
#include "monthlypass/MonthlyPassAnalyticsTracker.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassMilestoneService.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"

namespace MonthlyPass::Logic {

namespace ces = CustomEventSystem;

namespace {

// None for an empty text; text that does not read throws.
std::shared_ptr<const MonthlyPassConfig> ReadConfig(const std::string& text, const char* what) {
    if (text.empty()) return nullptr;
    auto parsed = engine::JsonRecord::Parse<MonthlyPassConfig>(text);
    if (!parsed.ok())
        throw std::runtime_error(std::string("Unreadable ") + what + " MonthlyPassConfig: " + parsed.error());
    // Shared and const: replacing _config later leaves earlier holders with their old
    // configuration intact.
    return std::make_shared<const MonthlyPassConfig>(std::move(parsed).value());
}

}  // namespace

// The handlers capture this bare, so the subscriptions are kept as members and dropped in Dispose,
// which the destructor also calls.
MonthlyPassService::MonthlyPassService() {
    auto& bus = ces::Notifier::Instance();
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassEnableOfflineModeMessage>([this](const auto&) {
        // Closed first, while the UI controller that DisposeServices is about to clear can still
        // do it.
        CloseMainPopup();
        DisposeServices();
        TryInitialize();
    }));
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassRefreshMessage>([this](const ces::MonthlyPassRefreshMessage& m) {
        TryInitialize(m.KeepPreviousProgress, m.ForceUpdateQuestStates, m.ForceUpdateXpBarStates);
    }));
    _subscriptions.push_back(bus.Subscribe<ces::FacebookSignInMessage>([this](const auto&) { TryInitialize(); }));
    _subscriptions.push_back(bus.Subscribe<ces::InternetConnectivityChangedMessage>([this](const auto&) {
        // Network changes count only after a first initialisation has ended with true, the reduced
        // form included, and are ignored during onboarding, which a rebuild would cut off by
        // disposing its controller.
        if (_firstInitializationComplete && !(_uiController && _uiController->OnboardingFlowInProgress)) TryInitialize();
    }));
}

MonthlyPassService::~MonthlyPassService() { Dispose(); }

void MonthlyPassService::SetQuestService(std::unique_ptr<MonthlyPassQuestService> questService) {
    _questService = std::move(questService);
}

bool MonthlyPassService::Offline() const {
    return !_config || !InternetConnectivity::Check();
}

bool MonthlyPassService::Locked() const {
    // The player's next level is the number of level scores plus one. With MinLevel 20, 18 scores
    // give 19 and the pass is locked; 19 scores give 20 and it is open.
    return _config && KPlayer::GetLevelScoresCount() + 1 < _config->MinLevel;
}

const MonthlyPassSeasonConfig* MonthlyPassService::CurrentSeasonConfig() const {
    if (!_isInitialized || !_config) return nullptr;
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    // The start is inclusive and the end exclusive, so where one season ends at the instant the
    // next starts, that instant belongs to the next. If seasons overlap, the first in the list
    // wins.
    for (const auto& season : _config->SeasonsConfig.Seasons)
        if (season.StartTime <= now && now < season.EndTime) return &season;
    return nullptr;
}

int32_t MonthlyPassService::CurrentSeasonNumber() const {
    const auto* season = CurrentSeasonConfig();
    return season ? season->SeasonNumber : 1;
}

engine::DateTime MonthlyPassService::EndTime() const {
    const auto* season = CurrentSeasonConfig();
    return season ? season->EndTime : engine::DateTime::MaxValue;
}

bool MonthlyPassService::IsCurrentSeasonSeen() const {
    // Without a store or fetched data the season counts as unseen. With LastSeasonSeen 4, season 5
    // is unseen and season 4 is seen.
    return _dao && _dao->Data() && _dao->Data()->LastSeasonSeen >= CurrentSeasonNumber();
}

bool MonthlyPassService::LoadConfig(const std::string& remoteConfigJson) {
    auto stored = ReadConfig(KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_CONFIG), "stored");
    auto remote = ReadConfig(remoteConfigJson, "delivered");
    // With version 3 stored, a delivered 4 is taken and a delivered 3 is ignored, provided the
    // game version reaches MinGameVersion. The raw text is stored, so the next start parses the
    // same JSON again.
    if (remote && VersionInfo::Current().ToInt() >= remote->MinGameVersion &&
        (!stored || stored->Version < remote->Version)) {
        _config = remote;
        KPlayerPrefs::SetString(KPlayerPrefs::MONTHLY_PASS_CONFIG, remoteConfigJson);
    }
    // The stored configuration fills in only where none is in force; it does not replace one
    // already taken.
    if (!_config && stored) _config = stored;
    return _config != nullptr;
}

void MonthlyPassService::LoadConfigAndInitialize(const std::string& remoteConfigJson) {
    try {
        if (!LoadConfig(remoteConfigJson)) return;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return;
    }
    // The reply may come after the service was dropped, so the continuation holds a weak pointer
    // and also checks _disposed, since a disposed service can still be alive in other hands.
    std::weak_ptr<MonthlyPassService> weak = weak_from_this();
    auto created = MonthlyPassDao::CreateInstance(shared_from_this());
    created.ContinueWith([weak](const engine::Task<std::shared_ptr<MonthlyPassDao>>& task) {
        auto self = weak.lock();
        if (!self || self->_disposed) return;
        if (!task.IsSuccessful()) {
            engine::Log::Warning("The monthly pass store did not answer: " + task.ErrorMessage());
            return;
        }
        // An empty result leaves _dao as it was and starts no initialisation here; a later run of
        // InitializeRoutine makes a store itself if there is none.
        if (!task.Result()) return;
        self->_dao = task.Result();
        self->TryInitialize();
    });
}

void MonthlyPassService::CloseMainPopup() {
    if (_uiController)
        _uiController->CloseMainPopup();
    else if (auto* popups = KSingletonePopupController::Instance())
        popups->ClosePopupByType(KSingletonePopupController::PopupType::MonthlyPassMainPopup);
}

void MonthlyPassService::DisposeServices() {
    // The fields are cleared too: nothing may reach a disposed service through them.
    if (_milestoneService) _milestoneService->Dispose();
    if (_questService) _questService->Dispose();
    if (_uiController) _uiController->Dispose();
    // All three are disposed before the first is freed, so the getters still return live objects
    // during each Dispose call.
    _milestoneService.reset();
    _questService.reset();
    _uiController.reset();
}

void MonthlyPassService::InitializeUIOnly() {
    // Cleared first so that the old controller is destroyed before the new one is constructed; a
    // plain assignment would do it the other way round.
    _uiController.reset();
    _uiController = std::make_unique<MonthlyPassUIController>(*this, false);
    ces::Notifier::Instance().Notify(ces::MonthlyPassForceCreateUI{});
}

engine::Task<bool> MonthlyPassService::Initialize(bool keepPreviousProgress) {
    engine::TaskCompletionSource<bool> done;
    // Counted before the routine starts, because the reduced paths can finish without waiting for
    // anything. The continuation takes the count back on success, false and error alike.
    ++_running;
    std::weak_ptr<MonthlyPassService> weak = weak_from_this();
    done.task().ContinueWith([weak](const engine::Task<bool>&) {
        if (auto self = weak.lock()) --self->_running;
    });
    // Each run gets its own number. If runs 5 and 6 overlap, run 5 finds _generation at 6 when it
    // resumes and ends with false.
    engine::Routines::Start(InitializeRoutine(keepPreviousProgress, ++_generation, done));
    return done.task();
}

engine::Routine MonthlyPassService::InitializeRoutine(bool keepPreviousProgress, uint64_t generation,
                                                     engine::TaskCompletionSource<bool> done) {
    // Held for the whole run: the registry may drop the service while the network answers.
    auto self = shared_from_this();
    try {
        if (_uiController) _uiController->CloseMainPopup();
        DisposeServices();
        // Cleared before the first wait, so the season queries answer as uninitialised while the
        // pass is being rebuilt. The reduced forms below leave it false although they end with
        // true.
        _isInitialized = false;

        if (!_config || !InternetConnectivity::Check()) {
            InitializeUIOnly();
            done.SetResult(true);
            co_return;
        }
        // Empty text means nothing was delivered: the stored configuration is read again, and the
        // one in force stays.
        if (!LoadConfig("")) {
            done.SetResult(false);
            co_return;
        }
        if (Locked()) {
            InitializeUIOnly();
            done.SetResult(true);
            co_return;
        }
        // A delivery whose first fetch failed left no store: make one now rather than failing
        // every initialisation until the next delivery.
        if (!_dao) _dao = std::make_shared<MonthlyPassDao>(self);
        // Progress is kept only if there is some in hand; asking to keep it with no data loaded
        // still fetches.
        if (!keepPreviousProgress || !_dao->Data()) {
            auto fetch = _dao->FetchData();
            auto data = co_await fetch;
            if (!data) {
                done.SetResult(false);
                co_return;
            }
        }
        // Checked after the fetch so that an overtaken or disposed run does not go on to create
        // quests.
        if (_disposed || generation != _generation) {
            done.SetResult(false);
            co_return;
        }
        auto created = MonthlyPassQuestService::CreateInstance(*this);
        auto quests = co_await created;
        // Overtaken by a later initialisation: that one owns the pass now.
        if (_disposed || generation != _generation) {
            // These quests were not yet handed to _questService, so DisposeServices cannot reach
            // them and they are disposed here.
            if (quests) quests->Dispose();
            done.SetResult(false);
            co_return;
        }
        if (!quests) {
            done.SetResult(false);
            co_return;
        }
        _questService = quests;
        _milestoneService = std::make_unique<MonthlyPassMilestoneService>(*this);
        _uiController = std::make_unique<MonthlyPassUIController>(*this, keepPreviousProgress);
        _analyticsTracker = std::make_unique<MonthlyPassAnalyticsTracker>();
        // Must come before the skins are created: CurrentSeasonNumber answers 1 until this is
        // true, so season 5 would get the skins of season 1.
        _isInitialized = true;
        _seasonalSkinService = std::make_shared<::SeasonalSkinService>(CurrentSeasonNumber());
        // Installed first, so the seasonal slots find the new service when the message arrives.
        ces::Notifier::Instance().Notify(ces::SeasonUpdatedMessage{});

        ces::Notifier::Instance().Notify(ces::MonthlyPassForceCreateUI{});
        // Started as a routine of its own, so this initialisation ends without waiting for the
        // onboarding.
        engine::Routines::Start(TryStartNewSeasonFlow());
        done.SetResult(true);
    } catch (...) {
        // Ends the task as faulted instead of letting the exception leave the routine;
        // TryInitialize logs it and InitializeAsync reports it as not completed.
        done.SetError(std::current_exception());
    }
}

void MonthlyPassService::InitializeAsync(std::function<void(bool, bool)> callback, bool keepPreviousProgress) {
    Initialize(keepPreviousProgress).ContinueWith([callback](const engine::Task<bool>& task) {
        // A run that ends with false reports (true, false), a faulted one (false, false). Result
        // is read only after success has been checked.
        if (callback) callback(task.IsSuccessful(), task.IsSuccessful() && task.Result());
    });
}

void MonthlyPassService::TryInitialize(bool keepPreviousProgress, bool forceUpdateQuestStates,
                                       bool forceUpdateXpBarStates) {
    std::weak_ptr<MonthlyPassService> weak = weak_from_this();
    Initialize(keepPreviousProgress)
        .ContinueWith([weak, forceUpdateQuestStates, forceUpdateXpBarStates](const engine::Task<bool>& task) {
            if (task.IsFaulted()) {
                engine::Log::Error("Unhandled exception when running RestartAsync! " + task.ErrorMessage());
                return;
            }
            if (!task.Result()) {
                engine::Log::Error("Initialize returned false!");
                return;
            }
            auto self = weak.lock();
            if (!self || self->_disposed) return;
            // Reached by the full and the reduced forms alike, since both end with true; from here
            // on, network changes start new runs.
            self->_firstInitializationComplete = true;
            auto& bus = ces::Notifier::Instance();
            if (forceUpdateQuestStates) bus.Notify(ces::MonthlyPassForceUpdateQuestsStateMessage{});
            if (forceUpdateXpBarStates) bus.Notify(ces::MonthlyPassForceUpdateXpBarStateMessage{});
        });
}

// Quests and milestones are renewed before the messages go out, so views that redraw on them read
// the new state. Without a configuration or player data the milestone service stays null.
void MonthlyPassService::Refresh() {
    if (_questService && _dao && _dao->Data()) _questService->ReadQuestsFromPlayerData();
    if (_milestoneService) _milestoneService->Dispose();
    _milestoneService.reset();
    if (_config && _dao && _dao->Data()) _milestoneService = std::make_unique<MonthlyPassMilestoneService>(*this);
    auto& bus = ces::Notifier::Instance();
    bus.Notify(ces::MonthlyPassForceUpdateQuestsStateMessage{});
    bus.Notify(ces::MonthlyPassForceUpdateXpBarStateMessage{});
    bus.Notify(ces::MonthlyPassRefreshCreaturesMessage{});
}

// Records what IsCurrentSeasonSeen compares against. Outside an initialised season the number
// recorded is 1.
void MonthlyPassService::MarkCurrentSeasonSeen() {
    if (_dao) _dao->SetLastSeasonSeenAsync(CurrentSeasonNumber());
}

void MonthlyPassService::TrackSeasonChanged() {
    // Between two seasons there is no season to report.
    const auto* season = CurrentSeasonConfig();
    if (_analyticsTracker && season) _analyticsTracker->SeasonChanged(season->SeasonNumber, season->SkinSeason);
}

engine::Routine MonthlyPassService::TryStartNewSeasonFlow() {
    auto self = shared_from_this();
    // In a gap between seasons there is nothing to introduce.
    if ((_uiController && _uiController->OnboardingFlowInProgress) || !_isInitialized || !CurrentSeasonConfig() ||
        IsCurrentSeasonSeen() || !KSceneLoading::IsActiveScene("HomescreenScene"))
        co_return;
    // The reset is not awaited: Refresh follows at once, and a failed request is logged without
    // stopping the introduction.
    _dao->ResetDataAsync([](bool success) {
        if (!success) engine::Log::Error("ResetData web request failed!");
    });
    Refresh();
    TrackSeasonChanged();
    if (!_uiController) co_return;
    auto onboarding = _uiController->ShowOnboarding();
    co_await std::move(onboarding);
}

void MonthlyPassService::Dispose() {
    if (_disposed) return;
    // Set before the teardown, so a routine or reply that resumes later sees it and builds
    // nothing. The configuration, store, tracker and skins are kept until the service itself is
    // destroyed.
    _disposed = true;
    DisposeServices();
    _subscriptions.clear();
}

}  // namespace MonthlyPass::Logic
