#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "engine/TimeSpan.h"
#include "foundation/Reward.h"
#include "gameplay/KBallType.h"

// What a data-defined quest counts. The numbers are stored, so they keep their gaps.
enum class QuestType : int32_t {
    Balls = 0,
    Levels = 1,
    Garden = 2,
    Stars = 4,
    Boosters = 5,
    Flowers = 6,
    DoubleCombos = 7,
    TripleCombos = 8,
    Vizozud = 9,
    InviteFriends = 10,
    SendLives = 11,
    JoinTribe = 12,
    MakeGaps = 13,
    Powerups = 14,
};

enum class QuestDifficulty : int32_t { None = 0, Easy = 1, Medium = 2, Hard = 3 };

// One quest defined as an asset of the resource folder "Quests" (its file name is its name),
// with the progress the player has made on it. The same record is stored in the active list and
// on the scavenger hunt's board.
class BaseQuestData {
public:
    static constexpr const char* kFolder = "Quests";
    static constexpr const char* kTutorialFolder = "Quests/QuestTutorials/";

    std::string name;
    QuestType questType = QuestType::Balls;
    int32_t requiredCount = 0;
    bool isRepeating = false;
    std::vector<Reward> rewards;
    int32_t startedOnLevel = 0;
    QuestDifficulty difficulty = QuestDifficulty::None;
    bool isForScavengerHunt = false;
    int32_t questIndex = -1;
    int32_t completedCount = 0;
    int64_t startTime = -1;
    std::vector<int32_t> levelsPlayedForActiveQuest;
    int32_t oldLevelsPassed = 0;
    float timeForBonusReward = 0;
    KBallType ballType = KBallType::any;

    int32_t BaseReward() const;
    int32_t BonusReward() const;
    float GetCompletePercentage() const;
    // "SendLivesQuest" -> "send_lives_quest": an underscore before each capital that follows a
    // non-capital, then all lower case.
    std::string GetKeyFromName() const;
    static std::string GetKeyFromName(const std::string& assetName);
    // The localised "qd_<key>" with every "[number]" replaced by the goal.
    std::string GetQuestDescription() const;
    std::string GetTutorialDescription() const;
    // The tutorial pages shipped as "Quests/QuestTutorials/<name>" and "<name>Add".
    engine::Result<engine::Json> GetTutorialTemplate() const;
    engine::Result<engine::Json> GetAdditionalTutorialTemplate() const;
    bool IsCompleted() const { return completedCount >= requiredCount; }
    // Negative once the bonus window is over (or before the quest started).
    engine::TimeSpan GetRemainingBonusTime() const;
    void ResetProgress();

    // Every quest asset of "Quests", in the loader's (name) order. A file that does not read is
    // logged and left out.
    static std::vector<BaseQuestData> LoadAll();

    template <class F>
    void JsonFields(F& f) {
        f.field("name", name);
        f.field("questType", questType);
        f.field("requiredCount", requiredCount);
        f.field("isRepeating", isRepeating);
        f.field("rewards", rewards);
        f.field("startedOnLevel", startedOnLevel);
        f.field("difficulty", difficulty);
        f.field("isForScavengerHunt", isForScavengerHunt);
        f.field("questIndex", questIndex);
        f.field("completedCount", completedCount);
        f.field("startTime", startTime);
        f.field("levelsPlayedForActiveQuest", levelsPlayedForActiveQuest);
        f.field("oldLevelsPassed", oldLevelsPassed);
        f.field("timeForBonusReward", timeForBonusReward);
        f.field("ballType", ballType);
    }
};
