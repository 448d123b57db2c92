/*
 * Keeps two lists of quest records, the quests in progress and the hunt's board, and stores them
 * through the player's preferences. Taking on a hunt task copies it from the board into the active
 * list, so later progress counts on the copy while the board entry keeps its slot number. A won
 * level adds its statistics to the active quests, and switching or completing a hunt task removes
 * the active copy. Analytics calls are skipped when their receivers do not exist, without
 * affecting the quests.
 */
#include "map/quests/QuestManager.h"

#include <algorithm>
#include <utility>

#include "analytics/EvQuestCompleted.h"
#include "analytics/EvQuestInteraction.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"

namespace {

constexpr const char* kHuntGameMode = "SpooktacularHunt";

std::string GroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

template <class Record>
void LogRecord(Record record) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) pipeline->LogEvent(std::move(record));
}

KAnalyticsController* Hub() {
    return KAnalyticsController::Instance();
}

}  // namespace

QuestManager::QuestManager() {
    Reload();
}

// Only a missing stored board leads to a new one; a stored list is taken as it is, even an empty
// one. Building a board stores just the board, so the active list, cleared here at first, is not
// written over before it is read below.
void QuestManager::Reload() {
    activeQuests.clear();
    if (auto stored = KPlayerPrefs::GetScavangerHuntQuests()) {
        scavangerHuntQuests = std::move(*stored);
    } else {
        scavangerHuntQuests.clear();
        MapScavengerQuests();
    }
    activeQuests = KPlayerPrefs::GetActiveQuests();
}

// The pointer leads into activeQuests, so adding or removing a quest can leave it dangling.
// Callers here finish reading it, or copy what they need, before they change the list.
BaseQuestData* QuestManager::ScavengerHuntActiveQuest() {
    for (BaseQuestData& quest : activeQuests)
        if (quest.isForScavengerHunt) return &quest;
    return nullptr;
}

const BaseQuestData* QuestManager::ScavengerHuntActiveQuest() const {
    return const_cast<QuestManager*>(this)->ScavengerHuntActiveQuest();
}

int32_t QuestManager::ShSwitchCurrency() {
    return KPlayerPrefs::GetScavangerHuntSwitchCurrency();
}

// Works in three steps: choose the quests, shuffle them, then move the first Easy ones to the
// front. The result depends on the order of `all` as well as on the id, because the draws pick
// positions in that list.
engine::Result<std::vector<BaseQuestData>> QuestManager::BuildScavengerBoard(std::vector<BaseQuestData> all,
                                                                             int32_t eventId) {
    using Board = std::vector<BaseQuestData>;
    if (static_cast<int32_t>(all.size()) < SHTaskCount)
        return engine::Result<Board>::Fail("the quest assets hold " + std::to_string(all.size()) + " quests, " +
                                           std::to_string(SHTaskCount) + " are needed");
    // The cast through 32 unsigned bits keeps a negative id from being sign-extended: -1 seeds
    // with 4294967295.
    engine::Random random(static_cast<uint64_t>(static_cast<uint32_t>(eventId)));

    Board chosen;
    // Repeating quests are taken first and without a draw; the loop below fills only the places
    // left. With 4 repeating quests, 11 others are drawn. The stable partition keeps both groups
    // in their given order, which the repeatable draws rely on.
    auto repeating = std::stable_partition(all.begin(), all.end(), [](const BaseQuestData& q) { return q.isRepeating; });
    chosen.assign(std::make_move_iterator(all.begin()), std::make_move_iterator(repeating));
    // The repeating quests have been moved from, so their empty shells must go before the draw can
    // pick one.
    all.erase(all.begin(), repeating);
    while (static_cast<int32_t>(chosen.size()) < SHTaskCount && !all.empty()) {
        const int32_t pick = random.Range(0, static_cast<int32_t>(all.size()));
        chosen.push_back(std::move(all[static_cast<size_t>(pick)]));
        // Removing the drawn quest keeps it from being picked twice, and shrinks the range of the
        // next draw.
        all.erase(all.begin() + pick);
    }

    std::vector<std::pair<int32_t, BaseQuestData>> keyed;
    keyed.reserve(chosen.size());
    // The shuffle gives each quest a small random key and sorts by it. Equal keys are common with
    // so few values; the stable sort then keeps the order of choosing, so the board comes out the
    // same each time.
    for (BaseQuestData& quest : chosen) keyed.emplace_back(random.Range(0, 10), std::move(quest));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Board board;
    board.reserve(keyed.size());
    for (auto& entry : keyed)
        if (entry.second.difficulty == QuestDifficulty::Easy &&
            static_cast<int32_t>(board.size()) < SHEasyTaskCount) {
            board.push_back(std::move(entry.second));
            // Drawn keys are not negative, so -1 marks a quest already moved to the board, and the
            // last loop skips it. Further Easy quests beyond the first two keep their shuffled
            // places.
            entry.first = -1;
        }
    if (static_cast<int32_t>(board.size()) < SHEasyTaskCount)
        return engine::Result<Board>::Fail("the chosen quests hold fewer than " + std::to_string(SHEasyTaskCount) +
                                           " Easy ones");
    for (auto& entry : keyed)
        if (entry.first >= 0) board.push_back(std::move(entry.second));
    return board;
}

// Without a ranking event the board is built for id 0. The new tasks replace the old board as a
// whole, including its slot numbers; the active list is not touched.
bool QuestManager::MapScavengerQuests() {
    const std::shared_ptr<KReCore>& event = KPlayer::RankingEvent;
    auto board = BuildScavengerBoard(BaseQuestData::LoadAll(), event ? event->EventID : 0);
    if (!board) {
        engine::Log::Error("The scavenger hunt's board cannot be built: " + board.error());
        scavangerHuntQuests.clear();
        return false;
    }
    scavangerHuntQuests = std::move(*board);
    SaveBoard();
    return true;
}

void QuestManager::RemoveScavengerHuntQuests() {
    std::erase_if(activeQuests, [](const BaseQuestData& q) { return q.isForScavengerHunt; });
}

// A slot that already has a task gets the same one again, with its count and start time reset.
// Otherwise the first task still at questIndex -1 is bound to it, so on a fresh board the first
// two slots opened receive the Easy tasks, whatever their numbers.
void QuestManager::ActivateSHQuest(int32_t index) {
    auto slot = std::find_if(scavangerHuntQuests.begin(), scavangerHuntQuests.end(),
                             [index](const BaseQuestData& q) { return q.questIndex == index; });
    if (slot == scavangerHuntQuests.end()) {
        slot = std::find_if(scavangerHuntQuests.begin(), scavangerHuntQuests.end(),
                            [](const BaseQuestData& q) { return q.questIndex == -1; });
        if (slot == scavangerHuntQuests.end()) {
            engine::Log::Error("No scavenger-hunt task is free for slot " + std::to_string(index));
            return;
        }
        slot->questIndex = index;
    }
    BaseQuestData& task = *slot;
    task.completedCount = 0;
    task.isForScavengerHunt = true;
    task.startTime = TimeProvider::Current().UtcNow().Ticks();
    // Dropping the earlier hunt task first keeps at most one active. `task` refers to the board,
    // not to the active list, so it stays valid here.
    RemoveScavengerHuntQuests();
    task.startedOnLevel = KPlayer::GetLevelScoresCount();
    // This is a copy: what is counted on it from now on does not reach the board entry.
    activeQuests.push_back(task);

    if (auto* hub = Hub()) hub->SHTaskEventStarted(task.name);
    LogRecord(EvQuestInteraction(task.name, "Activated", GroupId()));
    SaveBoard();
    SaveQuests();
}

void QuestManager::SwitchScavengerHuntQuest(bool spend) {
    if (const BaseQuestData* task = ScavengerHuntActiveQuest()) {
        // The name is copied because the removal below destroys the quest that `task` points to.
        const std::string name = task->name;
        KDebug::LogError("Switched task name: " + name);
        if (auto* hub = Hub()) hub->SHTaskEventChanged(name);
        LogRecord(EvQuestInteraction(name, "Switch Quest", GroupId()));
        RemoveScavengerHuntQuests();
        // The currency is charged only if a task was really dropped; with no active hunt task,
        // `spend` has no effect.
        if (spend) KPlayerPrefs::SetScavangerHuntSwitchCurrency(ShSwitchCurrency() - 1);
    }
    SaveQuests();
}

void QuestManager::CompleteScavengerHuntQuest() {
    if (const BaseQuestData* task = ScavengerHuntActiveQuest()) {
        const std::shared_ptr<KReCore>& event = KPlayer::RankingEvent;
        // Both reports must come before the removal, since they read the task from the active
        // list. The second argument tells whether bonus time was left, and the position falls back
        // to 0 without an event.
        if (auto* hub = Hub())
            hub->SHTaskEventCompleted(task->name, task->GetRemainingBonusTime() > engine::TimeSpan::Zero,
                                      event ? event->LastPlayerPosition : 0,
                                      static_cast<int32_t>(task->levelsPlayedForActiveQuest.size()),
                                      task->oldLevelsPassed);
        LogRecord(FHAnalytics::EvQuestCompleted(task->name, kHuntGameMode, task->startedOnLevel,
                                                KMetaData::CurrentLevel(), GroupId()));
        RemoveScavengerHuntQuests();
    }
    SaveQuests();
}

void QuestManager::ClearSH() {
    CompleteScavengerHuntQuest();
    scavangerHuntQuests.clear();
    // Storing the empty board first matters when the new one cannot be built: that failure stores
    // nothing, and the finished hunt's tasks would otherwise return on the next load.
    SaveBoard();
    MapScavengerQuests();
}

void QuestManager::LevelQuestUpdate(bool levelCompleted) {
    if (!levelCompleted) return;
    const int32_t level = KMetaData::CurrentLevel();
    for (BaseQuestData& quest : activeQuests) {
        const auto& played = quest.levelsPlayedForActiveQuest;
        // A hunt task gains from a level only once, while other quests gain from replays too. The
        // check needs the list as it was before this level, so the level is added to it only
        // further down. If level 12 is won twice, the second win adds nothing to the task.
        if (quest.isForScavengerHunt && std::find(played.begin(), played.end(), level) != played.end()) continue;
        quest.completedCount += CalculateQuestProgress(quest);
    }
    if (BaseQuestData* task = ScavengerHuntActiveQuest()) {
        const auto& scores = KPlayer::GetLevelScores();
        const std::shared_ptr<KReCore>& event = KPlayer::RankingEvent;
        // Counts a level that has a score but that the event does not hold as completed; without
        // an event, having a score is enough.
        if (scores.find(level) != scores.end() && !(event && event->IsLevelCompleted(level))) {
            KDebug::LogError("OldLevelWithScrollPassed");
            ++task->oldLevelsPassed;
        }
        auto& played = task->levelsPlayedForActiveQuest;
        // A replay is counted once, so the task's level count stays a count of levels.
        if (std::find(played.begin(), played.end(), level) == played.end()) played.push_back(level);
    }
    SaveQuests();
}

// Quest kinds without a case add nothing here; joining a tribe, for instance, is counted by
// TribesJoinedUpdate. The statistics are cleaned up before each reading.
int32_t QuestManager::CalculateQuestProgress(const BaseQuestData& quest) {
    KMain* main = KMain::Instance();
    LevelStatsForQuest* stats = main ? main->stats.get() : nullptr;
    if (!stats) return 0;
    stats->CleanUp();
    switch (quest.questType) {
        case QuestType::Balls:
            return quest.ballType == KBallType::any ? static_cast<int32_t>(stats->allDestroyedBalls.size())
                                                    : stats->GetNumberOf(quest.ballType);
        case QuestType::Levels:
            return 1;
        case QuestType::Stars:
            return stats->levelStars;
        case QuestType::Flowers:
            return stats->collectedFlowers;
        case QuestType::DoubleCombos:
            return stats->doubleCombosCount;
        case QuestType::TripleCombos:
            return stats->tripleCombosCount;
        case QuestType::Vizozud:
            return stats->vizozudStandsDestroyed;
        case QuestType::MakeGaps:
            return stats->gapsMade;
        case QuestType::Powerups:
            return stats->GetAllPoweupsDestroyedCount();
        default:
            return 0;
    }
}

void QuestManager::TribesJoinedUpdate() {
    for (BaseQuestData& quest : activeQuests)
        if (quest.questType == QuestType::JoinTribe) {
            // Set rather than added, so repeated calls leave the count at 1. Only the first such
            // quest is updated.
            quest.completedCount = 1;
            KPlayerPrefs::SetQuestJoinTribesPassed(true);
            SaveQuests();
            return;
        }
}

void QuestManager::SyncCompleteQuests(const std::string& completed) {
    size_t k = 0;
    // With "0101", board task 0 goes to slot 2 and task 1 to slot 4. `k` grows no faster than `p`,
    // so it stays inside the board, and writing the bound as p + 1 avoids an unsigned wrap when
    // the board is empty.
    for (size_t p = 0; p < completed.size() && p + 1 < scavangerHuntQuests.size(); ++p) {
        if (completed[p] != '1') continue;
        BaseQuestData& task = scavangerHuntQuests[k];
        task.completedCount = task.requiredCount;
        task.questIndex = static_cast<int32_t>(p) + 1;
        ++k;
    }
    SaveBoard();
    SaveQuests();
}

void QuestManager::SaveQuests() const {
    KPlayerPrefs::SetActiveQuests(activeQuests);
}

void QuestManager::SaveBoard() const {
    KPlayerPrefs::SetScavangerHuntQuests(scavangerHuntQuests);
}
