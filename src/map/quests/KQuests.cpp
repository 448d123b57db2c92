#include "map/quests/KQuests.h"

#include <algorithm>

#include "analytics/EvQuestCompleted.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelStatsForQuest.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/scene/KPlayerAvatar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/Quest.h"

namespace {

using QuestType = KQuests::QuestType;
using QuestCondition = KQuests::QuestCondition;
using RewardType = KQuests::RewardType;

constexpr const char* kSendLivesTitle = "quest6";

Quest Make(std::string title, QuestType type, int32_t required, int32_t completed, int32_t reward,
           engine::DateTime start, QuestCondition condition, KBallType primary = KBallType::any) {
    return Quest(std::move(title), "", "", required, completed, reward, RewardType::POTIONS, type, start, false, primary,
                 KBallType::any, condition);
}

Quest SendLivesQuest(engine::DateTime now) {
    return Make(kSendLivesTitle, QuestType::SENDLIVES, 5, 0, 300, now.AddSeconds(3), QuestCondition::NORMAL);
}

int32_t Progress(const Quest& quest, const LevelStatsForQuest* stats, bool levelCompleted) {
    const int32_t level = KMain::Instance() ? KMain::Instance()->currentLevel.levelIndex : KMetaData::CurrentLevel();
    switch (quest.questType) {
        case QuestType::LEVELS:
            // Not an addition: the quest counts up to the highest level beaten.
            return levelCompleted ? std::max(quest.completedCount, level) - quest.completedCount : 0;
        default:
            break;
    }
    if (!stats) return 0;
    switch (quest.questType) {
        case QuestType::BALLS:
            return quest.ballPrimary == KBallType::any ? static_cast<int32_t>(stats->allDestroyedBalls.size())
                                                       : stats->GetNumberOf(quest.ballPrimary);
        case QuestType::BOOSTERS: {
            // A tutorial level hands out its boosters: they do not count.
            if (KGameSettingsTables::tutorialLevels().count(level)) return 0;
            if (quest.ballPrimary != KBallType::any) return stats->GetNumberOf(quest.ballPrimary);
            return stats->GetNumberOf(KBallType::thunder_ball) + stats->GetNumberOf(KBallType::fire_ball) +
                   stats->GetNumberOf(KBallType::light_ball);
        }
        case QuestType::FLOWERS:
            return stats->collectedFlowers;
        case QuestType::COMBOS:
            return stats->GetNumberOf(quest.ballPrimary);
        case QuestType::VIZOZUD:
            return levelCompleted ? stats->vizozudStandsDestroyed : 0;
        case QuestType::DESTROYEDWITH:
            return stats->GetNumberOf(quest.ballPrimary, quest.ballSecondary);
        case QuestType::STARS:
            return levelCompleted ? stats->newStarsWon : 0;
        default:
            return 0;
    }
}

}  // namespace

const char* KQuests::QuestTypeName(QuestType type) {
    static const char* const names[] = {"BALLS",    "LEVELS",  "GARDEN", "SPECIAL",       "STARS",
                                        "BOOSTERS", "FLOWERS", "COMBOS", "VIZOZUD",       "DESTROYEDWITH",
                                        "INVITEFRIENDS", "SENDLIVES", "TRIBES"};
    const auto index = static_cast<size_t>(type);
    return index < std::size(names) ? names[index] : "UNKNOWN";
}

std::vector<Quest> KQuests::GetQuestList() {
    const int32_t unlock = UserJourneyConfig::Current().QuestLevelUnlockIndex();
    const int32_t scored = KPlayer::GetLevelScoresCount();
    const engine::DateTime now = TimeProvider::Current().Now();
    std::vector<Quest> list;
    if (scored < unlock + 1) {
        list.push_back(Make(KLocalization::Get("quest_training1"), QuestType::LEVELS, unlock + 1, unlock, 100,
                            now.AddSeconds(1), QuestCondition::SPECIAL));
        list.push_back(Make(KLocalization::Get("quest_training2"), QuestType::GARDEN, 1, 0, 300, now.AddSeconds(2),
                            QuestCondition::SPECIAL));
        list.push_back(Make(KLocalization::Get("quest_training3"), QuestType::DESTROYEDWITH, 20, 0, 100,
                            now.AddSeconds(3), QuestCondition::SPECIAL, KBallType::firechakra_ball));
    }
    return AddDefaultQuests(list);
}

std::vector<Quest>& KQuests::AddDefaultQuests(std::vector<Quest>& list) {
    const engine::DateTime now = TimeProvider::Current().Now();
    const struct {
        const char* title;
        QuestType type;
        int32_t reward;
        double startSeconds;
    } defaults[] = {
        {"quest3", QuestType::BALLS, 300, 1},          {"quest1", QuestType::VIZOZUD, 200, 300 * 60},
        {"quest4", QuestType::COMBOS, 400, 600 * 60},  {"quest1", QuestType::BOOSTERS, 100, 5 * 60},
        {"quest2", QuestType::FLOWERS, 200, 5 * 60},   {"quest3", QuestType::LEVELS, 300, 1},
        {"quest1", QuestType::GARDEN, 100, 2},         {"quest3", QuestType::DESTROYEDWITH, 300, 3},
    };
    for (const auto& d : defaults)
        list.push_back(Make(d.title, d.type, 1, 0, d.reward, now.AddSeconds(d.startSeconds), QuestCondition::NORMAL));
    list.push_back(SendLivesQuest(now));
    return list;
}

void KQuests::AddFacebookQuests(std::vector<Quest>& list, bool check) {
    if (check && std::any_of(list.begin(), list.end(), [](const Quest& q) { return q.title == kSendLivesTitle; }))
        return;
    list.push_back(SendLivesQuest(TimeProvider::Current().Now()));
}

void KQuests::CheckIfCompletedQuests(LevelStatsForQuest* stats, bool levelCompleted) {
    if (stats) stats->CleanUp();
    if (KPlayer::quests) {
        AddFacebookQuests(*KPlayer::quests, true);
    } else {
        // Quests open past their unlock level.
        if (UserJourneyConfig::Current().QuestLevelUnlockIndex() >= KPlayer::GetLevelScoresCount()) return;
        KPlayer::quests = GetQuestList();
    }
    for (Quest& quest : *KPlayer::quests) {
        if (!quest.isActive) continue;
        quest.completedCount += Progress(quest, stats, levelCompleted);
        if (quest.completedCount < quest.requiredCount) continue;
        quest.completedCount = quest.requiredCount;
        if (auto* hub = KAnalyticsController::Instance()) hub->EvQuestComplete(QuestTypeName(quest.questType));
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvQuestCompleted(quest.title, "Regular", quest.startedOnLevel,
                                                             KMetaData::CurrentLevel(), pipeline->GetGroupId("", -1)));
        KSceneMap::openAutomaticQuestPopup = true;
        KPlayerAvatar::skipOpenPopup = true;
    }
}
