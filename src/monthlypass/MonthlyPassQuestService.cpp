/*
 * Draws, restores and saves a set of quests and turns their completed tiers into XP.
 * CreateInstance runs Initialize, which sets up the quest system over the player record, starts a
 * poll for the next reset and then draws or restores quests before it subscribes to game messages.
 * Loading a level copies the quest states, reaching the home screen saves them, and a failed save
 * puts the copies back. Continuations of draws, saves and XP grants check a shared alive flag that
 * Dispose clears, since they can finish after the service is gone.
 */
#include "monthlypass/MonthlyPassQuestService.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/HomescreenLoadedMessage.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "monthlypass/MonthlyPassAnalyticsTracker.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassMilestoneService.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassUIController.h"

namespace MonthlyPass::Logic {

namespace ces = CustomEventSystem;

namespace {

// Used in this order while IsCurrentSeasonSeen is false. The length has to equal NumberOfQuests,
// because ReadQuestsFromPlayerData redraws when the saved list has another size.
constexpr std::array<const char*, 3> kIntroductionTypes = {"PlayLevelsQuest", "Make1ChainComboQuest",
                                                           "DestroyRedMarblesQuest"};

// An installed factory wins; otherwise the current UTC ticks are the seed, so two draws within the
// same tick would start from the same sequence.
engine::Random NewRandom() {
    if (MonthlyPassQuestService::RandomFactory) return MonthlyPassQuestService::RandomFactory();
    return engine::Random(static_cast<uint64_t>(TimeProvider::Current().UtcNow().Ticks()));
}

// Quests the views read must follow the record the tier engine writes into.
std::shared_ptr<QuestSystemData> QuestStates(MonthlyPassDao* dao) {
    if (!dao || !dao->Data()) return nullptr;
    // The aliasing constructor points at the member but shares ownership of the whole record, so
    // the record lives as long as this pointer does. A copy of the member would cut the quests off
    // from what gets saved.
    return std::shared_ptr<QuestSystemData>(dao->Data(), &dao->Data()->QuestSystemData);
}

}  // namespace

MonthlyPassQuestService::MonthlyPassQuestService(MonthlyPassService& service,
                                                 std::unique_ptr<QuestSystemService> questService)
    : _service(service), _questService(std::move(questService)) {}

MonthlyPassQuestService::~MonthlyPassQuestService() { Dispose(); }

MonthlyPassDao* MonthlyPassQuestService::Dao() const { return _service.Dao().get(); }
MonthlyPassUIController* MonthlyPassQuestService::UIController() const { return _service.UIController(); }

const QuestTierXpRewards& MonthlyPassQuestService::TierXpRewards() const {
    return _service.Config()->QuestSystemConfig.TierXpRewards;
}

engine::DateTime MonthlyPassQuestService::ResetTime() const { return _service.Config()->QuestResetTime; }

// The old quests are disposed before the new list moves in, so the new list must not contain any
// of the old quest objects.
void MonthlyPassQuestService::SetQuests(std::vector<std::shared_ptr<Quest>> quests) {
    for (const auto& quest : _quests)
        if (quest) quest->Dispose();
    _quests = std::move(quests);
}

engine::Task<std::shared_ptr<MonthlyPassQuestService>> MonthlyPassQuestService::CreateInstance(
    MonthlyPassService& service) {
    auto created = std::make_shared<MonthlyPassQuestService>(service);
    engine::TaskCompletionSource<std::shared_ptr<MonthlyPassQuestService>> done;
    // Capturing the shared pointer keeps the service alive until Initialize finishes, even though
    // nobody else owns it yet.
    created->Initialize().ContinueWith([created, done](const engine::Task<bool>& init) {
        if (init.IsFaulted()) {
            created->Dispose();
            done.SetError(init.Error());
            return;
        }
        // Initialize has already started the reset poll and may have subscribed by now, so a
        // service that is not handed out has to be disposed to stop both.
        if (!init.Result()) created->Dispose();
        done.SetResult(init.Result() ? created : nullptr);
    });
    return done.task();
}

engine::Task<bool> MonthlyPassQuestService::Initialize() {
    const MonthlyPassConfig& config = *_service.Config();
    _questService = std::make_unique<QuestSystemService>(config.QuestSystemConfig, QuestStates(Dao()));

    const engine::DateTime now = TimeProvider::Current().Now();
    const engine::TimeSpan r = config.QuestResetTime.TimeOfDay();
    const engine::DateTime today = now.Date();
    const engine::DateTime yesterdayReset = today.AddDays(-1) + r;
    const engine::DateTime todayReset = today + r;
    const engine::DateTime tomorrowReset = today.AddDays(1) + r;
    // With a reset at 06:00, 05:00 on the 10th gives the 10th at 06:00, and 07:00 gives the 11th
    // at 06:00. Exactly 06:00 already counts as past, so it gives the 11th too.
    const engine::DateTime nextReset = now < todayReset ? todayReset : tomorrowReset;

    _checkForNewQuests.Stop();
    _nextReset = nextReset;
    _checkForNewQuests = engine::Routines::Start(CheckForNewQuests(nextReset));

    // Kept as a function because it must wait until the quests exist: the restore path calls it at
    // once, the draw path only after the draw has ended and the service is still alive.
    auto subscribe = [this] {
        auto& bus = ces::Notifier::Instance();
        _subscriptions.push_back(bus.Subscribe<ces::SceneGameLoadedMessage>([this](const auto&) {
            // Stores values built from the quests, not the shared pointers, so progress made
            // during the level does not change them.
            _questStatesBeforeLastLevel.clear();
            for (const auto& quest : _quests) _questStatesBeforeLastLevel.emplace_back(*quest);
        }));
        _subscriptions.push_back(
            bus.Subscribe<ces::HomescreenLoadedMessage>([this](const auto&) { SaveQuestProgress(); }));
        _subscriptions.push_back(bus.Subscribe<ces::QuestTierCompleteMessage>(
            [this](const ces::QuestTierCompleteMessage& m) { OnQuestTierComplete(m.Quest, m.CompletedTier); }));
    };

    const engine::DateTime last = Dao()->Data()->LastQuestResetTime;
    // A draw is due when a reset lies between the last one and now. With a reset at 06:00 and now
    // the 10th at 07:00, a last draw on the 10th at 05:00 is outdated. At 05:00 on the 10th, one
    // from the 9th at 08:00 still holds, because today's reset has not come and yesterday's was
    // before it.
    if (last <= yesterdayReset || (last <= todayReset && now >= todayReset)) {
        engine::TaskCompletionSource<bool> done;
        auto alive = _alive;
        GenerateNewQuests().ContinueWith([alive, done, subscribe](const engine::Task<bool>& draw) {
            if (draw.IsFaulted()) {
                done.SetError(draw.Error());
                return;
            }
            if (*alive) subscribe();
            done.SetResult(draw.Result());
        });
        return done.task();
    }
    ReadQuestsFromPlayerData();
    subscribe();
    return engine::Task<bool>::FromResult(true);
}

engine::Routine MonthlyPassQuestService::CheckForNewQuests(engine::DateTime nextReset) {
    // The routine holds its own reference to the flag, so the check after each wait works without
    // touching the service.
    auto alive = _alive;
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        if (!*alive) co_return;
        if (TimeProvider::Current().Now() > nextReset) {
            // Posts one refresh and ends; the poll for the following reset starts with the next
            // Initialize.
            ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshMessage(true, true, false));
            co_return;
        }
    }
}

// Returns null when the pool has no quest of the saved type, and both callers leave such an entry
// out of the list they build.
std::shared_ptr<Quest> MonthlyPassQuestService::CreateFromState(const QuestData& state) const {
    const QuestConfig* config = GetQuestConfigByType(state.Type);
    return config ? QuestSystemService::CreateQuestFromPlayerData(*config, state) : nullptr;
}

engine::Task<bool> MonthlyPassQuestService::GenerateNewQuests() {
    MonthlyPassData& data = *Dao()->Data();
    // The record is emptied before the draw. If the draw throws, it stays empty and the reset time
    // is not updated, so the next start draws again.
    data.QuestSystemData.CurrentQuests.clear();
    std::vector<std::shared_ptr<Quest>> quests;
    try {
        if (_service.IsCurrentSeasonSeen()) {
            SetQuests({});
            engine::Random random = NewRandom();
            // The first quest comes from E or F with equal chance; the other two come from A to D
            // below.
            std::vector<QuestGroup> groups{random.Next(2) == 0 ? QuestGroup::E : QuestGroup::F};
            std::vector<std::pair<double, QuestGroup>> keyed;
            // Gives each group a random key and sorts by it, which picks two different groups
            // without a retry loop. Keys of 0.7, 0.2, 0.9 and 0.4 for A to D choose B and D. A
            // seeded generator repeats its result only while the order of these random calls stays
            // the same.
            for (QuestGroup g : {QuestGroup::A, QuestGroup::B, QuestGroup::C, QuestGroup::D})
                keyed.emplace_back(random.NextDouble(), g);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            groups.push_back(keyed[0].second);
            groups.push_back(keyed[1].second);
            for (QuestGroup group : groups) {
                auto quest = _questService->GenerateQuestFromGroup(group);
                if (!quest)
                    throw MonthlyPassNotEnoughQuestsException(
                        "Couldn't generate enough quests! Config has too few quests defined for each category! "
                        "Couldn't find a quest from group " +
                        QuestGroupName(group));
                quests.push_back(quest);
            }
        } else {
            for (const char* type : kIntroductionTypes) {
                auto quest = _questService->CreateQuestFromType(type);
                // The pool must hold the introduction: a missing kind would leave the draw short.
                if (!quest)
                    throw MonthlyPassNotEnoughQuestsException(
                        std::string("Couldn't generate the introduction quests! Config has no quest of type ") + type);
                quests.push_back(quest);
            }
        }
    } catch (...) {
        SetQuests({});
        // Hands the exception on inside the task, so callers deal with a short pool in the same
        // continuation as a failed save.
        return engine::Task<bool>::FromError(std::current_exception());
    }
    // Has to come before the move below, which empties the local list.
    for (const auto& quest : quests) data.QuestSystemData.AddQuest(*quest);
    SetQuests(std::move(quests));
    // Stamped only once the draw is complete and before the save, so the new quests and their
    // reset time are written together.
    data.UpdateLastQuestResetTime();
    return Dao()->SaveData();
}

void MonthlyPassQuestService::ReadQuestsFromPlayerData() {
    const auto& states = Dao()->Data()->QuestSystemData.CurrentQuests;
    // An empty list, as left by a failed draw, or one of another size is not restored in part; it
    // goes to a full new draw.
    if (states.size() == static_cast<size_t>(NumberOfQuests)) {
        std::vector<std::shared_ptr<Quest>> quests;
        for (const QuestData& state : states)
            if (auto quest = CreateFromState(state)) quests.push_back(std::move(quest));
        // A saved kind the pool no longer holds cannot be rebuilt: draw anew below.
        if (quests.size() == states.size()) {
            SetQuests(std::move(quests));
            return;
        }
        engine::Log::Warning("Monthly pass: a saved quest is no longer in the pool; drawing new quests");
    }
    auto alive = _alive;
    // This draw is not awaited: the method returns while the save may still be pending, and
    // Initialize reports success regardless. A failure therefore reaches the player as a popup,
    // and the flag is tested before any member is used.
    GenerateNewQuests().ContinueWith([this, alive](const engine::Task<bool>& draw) {
        if (!*alive) return;
        if (draw.IsFaulted()) engine::Log::Error("Monthly pass quest draw: " + draw.ErrorMessage());
        if (!draw.IsSuccessful() || !draw.Result()) {
            if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_failed_to_log_quest_progress");
        }
    });
}

void MonthlyPassQuestService::OnQuestTierComplete(Quest& quest, QuestTier completedTier) {
    auto* milestones = _service.MilestoneService();
    if (!milestones) return;
    // The values are copied out here because the quest reference may no longer be valid when the
    // callback runs.
    const int32_t xp = TierXpRewards()[completedTier];
    const std::string type(quest.Type());
    const QuestGroup group = quest.Group();
    auto alive = _alive;
    milestones->AddXp(
        xp,
        [this, alive, type, group, completedTier, xp](bool success) {
            if (!success || !*alive) return;
            auto* tracker = _service.AnalyticsTracker();
            // Both services are fetched again, as they may have changed while the XP was being
            // stored. The milestone number reported is thus the one after the grant.
            auto* milestoneService = _service.MilestoneService();
            if (tracker && milestoneService)
                tracker->QuestTierComplete(type, group, completedTier, xp,
                                           milestoneService->LastUnlockedMilestoneNumber());
        },
        false);
}

void MonthlyPassQuestService::SaveQuestProgress() {
    auto alive = _alive;
    Dao()->SaveDataAsync([this, alive](bool completed, bool saved) {
        // Both flags have to be true for the save to count; any other result rolls the quests
        // back.
        if (!*alive || (completed && saved)) return;
        // The quests go back to where they stood when the level started, and keep counting.
        auto states = QuestStates(Dao());
        // With no level loaded since the service started there are no copies, and the quests stay
        // as they are. The copies are kept after a rollback, so a second failure returns to the
        // same point.
        if (states && !_questStatesBeforeLastLevel.empty()) {
            states->CurrentQuests = _questStatesBeforeLastLevel;
            std::vector<std::shared_ptr<Quest>> quests;
            for (const QuestData& state : _questStatesBeforeLastLevel)
                if (auto quest = CreateFromState(state)) quests.push_back(std::move(quest));
            SetQuests(std::move(quests));
        }
        if (auto* ui = UIController()) ui->ShowErrorPopup("monthly_pass_failed_to_log_quest_progress");
    });
}

const QuestConfig* MonthlyPassQuestService::GetQuestConfigByType(std::string_view type) const {
    const auto& pool = _service.Config()->QuestSystemConfig.Pool;
    auto found = std::find_if(pool.begin(), pool.end(), [&](const QuestConfig& c) { return c.Type == type; });
    return found == pool.end() ? nullptr : &*found;
}

// The goal belongs to the tier the quest is in now. An unknown type gives 0, which
// GetNormalizedQuestProgress turns into an empty bar instead of a division by zero; progress 6 of
// goal 8 gives 0.75 there.
int32_t MonthlyPassQuestService::GetNextGoal(const QuestData& questData) const {
    const QuestConfig* config = GetQuestConfigByType(questData.Type);
    return config ? config->TierGoals[questData.Tier] : 0;
}

float MonthlyPassQuestService::GetNormalizedQuestProgress(const QuestData& questData) const {
    const int32_t goal = GetNextGoal(questData);
    return goal > 0 ? static_cast<float>(questData.Progress) / static_cast<float>(goal) : 0.f;
}

std::string MonthlyPassQuestService::GetQuestDescription(const QuestData& questData) const {
    for (const auto& quest : _quests)
        if (quest->Type() == questData.Type) return quest->GetDisplayText(questData.Tier);
    return {};
}

// Compares a caller's copy with the running quest of the same type. A type that is not among the
// current quests counts as not outdated.
bool MonthlyPassQuestService::IsQuestStateOutdated(const QuestData& questData) const {
    for (const auto& quest : _quests)
        if (quest->Type() == questData.Type)
            return quest->Progress() != questData.Progress || quest->Tier() != questData.Tier;
    return false;
}

bool MonthlyPassQuestService::IsQuestCompleted(const QuestData& questData) const {
    // Reaching the goal of a lower tier is not enough: with a gold goal of 30, only the gold tier
    // at exactly 30 passes.
    for (const auto& quest : _quests)
        if (quest->Type() == questData.Type)
            return questData.Tier == QuestTier::Gold && questData.Progress == quest->TierGoals()[QuestTier::Gold];
    return false;
}

void MonthlyPassQuestService::SetQuestsByType(const std::vector<std::string>& types) {
    if (types.size() != static_cast<size_t>(NumberOfQuests)) {
        engine::Log::Error("Number of input quests needs to be " + std::to_string(NumberOfQuests) + "!");
        return;
    }
    std::vector<std::shared_ptr<Quest>> quests;
    for (const std::string& type : types) {
        auto quest = _questService ? _questService->CreateQuestFromType(type) : nullptr;
        // Returning here leaves everything as it was, because the record and the current list are
        // changed only after all types have been found.
        if (!quest) {
            engine::Log::Error("Monthly pass: no quest of type " + type + " in the pool");
            return;
        }
        quests.push_back(std::move(quest));
    }
    // The record and the list are both replaced before the notification, so listeners that read
    // either one see the new quests.
    if (auto states = QuestStates(Dao())) {
        states->CurrentQuests.clear();
        states->AddQuests(quests);
    }
    SetQuests(std::move(quests));
    ces::Notifier::Instance().Notify(ces::MonthlyPassForceUpdateQuestsStateMessage{});
}

void MonthlyPassQuestService::AddProgressToQuests(const std::vector<int32_t>& values) {
    if (values.size() != static_cast<size_t>(NumberOfQuests)) {
        engine::Log::Error("Number of input quests needs to be " + std::to_string(NumberOfQuests) + "!");
        return;
    }
    // A tier handler may replace the list while this runs.
    const auto quests = _quests;
    // Values and quests pair up by position. The size check covers only the values, so the loop
    // also stops at the end of a shorter quest list.
    for (size_t i = 0; i < quests.size() && i < values.size(); ++i) {
        if (values[i] >= 0) {
            quests[i]->LogProgress(values[i]);
            continue;
        }
        // A negative value takes progress back (the debug tools undo a failed upload so); the
        // game's own counting never goes down, so this is not LogProgress.
        Quest& quest = *quests[i];
        // Progress 3 with a value of -5 gives 0. The tier is left alone here, and the change is
        // announced by hand on the next line.
        quest.SetProgress(std::max(0, quest.Progress() + values[i]));
        ces::Notifier::Instance().Notify(ces::QuestProgressChangedMessage(quest));
    }
}

void MonthlyPassQuestService::Dispose() {
    *_alive = false;
    // Pending callbacks hold the old flag, which now reads false, while work started after this
    // gets a fresh one. The destructor calls Dispose as well, so it can run twice on one object.
    _alive = std::make_shared<bool>(true);
    _checkForNewQuests.Stop();
    SetQuests({});
    if (_questService) _questService->Dispose();
    _subscriptions.clear();
}

}  // namespace MonthlyPass::Logic
