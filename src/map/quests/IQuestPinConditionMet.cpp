/*
 * Answers whether a quest can be advanced on a given level. The two-argument call loads the
 * level's record and its chapter's table, then passes both to the three-argument virtual, where
 * each quest kind applies its own test. The tests read only their arguments and keep no state. A
 * failed load is logged and answered with false, so a caller cannot tell it from a condition that
 * is not met.
 */
#include "map/quests/IQuestPinConditionMet.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/KChapters.h"

bool IQuestPinConditionMet::IsConditionMet(int32_t level, const BaseQuestData& quest) const {
    // Both loads return a result that holds either a value or an error, so each is checked before
    // it is dereferenced.
    auto record = KLevel::LoadLevel(level);
    if (!record) {
        engine::Log::Error("Task condition of level " + std::to_string(level) + ": " + record.error());
        return false;
    }
    auto table = KMetaData::DeserializeLevelsDataFromJSON(KChapters::GetChapterNumber(level), true);
    if (!table) {
        engine::Log::Error("Task condition of level " + std::to_string(level) + ": " + table.error());
        return false;
    }
    const auto entry = table->find(level);
    if (entry == table->end()) {
        engine::Log::Error("Task condition of level " + std::to_string(level) + ": not in its level table");
        return false;
    }
    // The three arguments select the pure virtual overload, so this runs the derived class's test.
    return IsConditionMet(*record, entry->second, quest);
}

bool BallQuest::IsConditionMet(const KLevel& record, const LevelData& data, const BaseQuestData& quest) const {
    const KBallType kind = quest.ballType;
    switch (kind) {
        case KBallType::any:
            return true;
        case KBallType::red:
        case KBallType::blue:
        case KBallType::green:
        case KBallType::yellow:
        case KBallType::purple:
        case KBallType::orange:
            // A plain colour counts only if the level's own ball list contains it.
            return std::find(record.typeOfballs.begin(), record.typeOfballs.end(), kind) != record.typeOfballs.end();
        case KBallType::firechakra_ball:
            // The bound is exclusive: level index 4 fails and 5 passes.
            return record.levelIndex > 4;
        case KBallType::skull_ball:
            return record.skullAverageShow > 0;
        case KBallType::ball_dragonFly:
            return data.levelType == LevelType::DRAGONFLY;
        default:
            return false;
    }
}

bool VizozudQuest::IsConditionMet(const KLevel&, const LevelData& data, const BaseQuestData&) const {
    return data.levelType == LevelType::VIZOZUD;
}

bool FlowerQuest::IsConditionMet(const KLevel& record, const LevelData&, const BaseQuestData&) const {
    return !record.flowerAppearanceTimeInLevel.empty();
}

bool PowerUpQuest::IsConditionMet(const KLevel& record, const LevelData&, const BaseQuestData&) const {
    // One positive value in any list is enough. Lists {0, 0} and {0, 0.5} give true because of the
    // 0.5, while an empty map or only zeros gives false.
    for (const auto& [name, values] : record.powerUpArray)
        if (std::any_of(values.begin(), values.end(), [](float v) { return v > 0; })) return true;
    return false;
}
