#include "ranking/ScavangerHunt.h"

#include <algorithm>

#include "map/quests/IQuestPinConditionMet.h"
#include "map/quests/QuestManager.h"

bool ScavangerHunt::IsLevelCompleted(int32_t level) const {
    const BaseQuestData* quest = QuestManager::Instance().ScavengerHuntActiveQuest();
    if (!quest) return false;
    const auto& played = quest->levelsPlayedForActiveQuest;
    return std::find(played.begin(), played.end(), level) != played.end();
}

const IQuestPinConditionMet* ScavangerHunt::PinCondition(QuestType type) {
    static const BallQuest balls;
    static const VizozudQuest vizozud;
    static const FlowerQuest flowers;
    static const PowerUpQuest powerups;
    switch (type) {
        case QuestType::Balls:
            return &balls;
        case QuestType::Vizozud:
            return &vizozud;
        case QuestType::Flowers:
            return &flowers;
        case QuestType::Powerups:
            return &powerups;
        default:
            return nullptr;
    }
}
