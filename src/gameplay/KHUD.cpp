#include "gameplay/KHUD.h"

#include "foundation/KGameSettings.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelStatsForQuest.h"
#include "player/KPlayer.h"

namespace {

// The bonus of a combo of this degree; none beyond the fifth.
int32_t ComboBonus(int32_t comboCounter) {
    switch (comboCounter) {
        case 1:
            return 1000;
        case 2:
            return 1500;
        case 3:
            return 3000;
        case 4:
            return 6000;
        case 5:
            return 12000;
        default:
            return 0;
    }
}

}  // namespace

void KHUD::IncreseScoreTask(int32_t ballCount, engine::Vector3 position) {
    KMain* main = KMain::Instance();
    const int32_t combo = main ? main->comboCounter : 0;
    const int32_t points = combo >= 0 && combo <= 5 ? ballCount * 50 + ComboBonus(combo) : 0;
    IncreseScore(points, position, combo);
}

void KHUD::IncreseScoreSpecial(int32_t ballCount, engine::Vector3 position) {
    IncreseScore(ballCount * 50, position, -1);
}

void KHUD::IncreseScoreBooster(int32_t ballCount, engine::Vector3 position) {
    IncreseScore(ballCount * 100 + 1000, position, -1);
}

void KHUD::IncreseScore(int32_t points, engine::Vector3 positionOfScoreLabel, int32_t comboCounter) {
    IncreseScore(points, positionOfScoreLabel, std::string(), 0xFFFFFFFFu, std::string(), comboCounter,
                 false);
}

void KHUD::IncreseScore(int32_t points, engine::Vector3 /*positionOfScoreLabel*/,
                        const std::string& /*additionalStringForLabel*/, uint32_t /*additionalTextColor*/,
                        const std::string& /*fromWhere*/, int32_t /*comboCounter*/, bool /*positionStays*/) {
    if (KMain* main = KMain::Instance()) main->scoreInCurrentLevel += points;
}

void KHUD::BoosterCountersFix(int32_t index) {
    static constexpr KBallType kinds[] = {KBallType::light_ball, KBallType::thunder_ball,
                                          KBallType::fire_ball};
    static constexpr RewardType rewards[] = {RewardType::superstorm, RewardType::thunderbolt,
                                             RewardType::shockwave};
    if (index < 1 || index > 3) return;
    KMain* main = KMain::Instance();
    if (main && main->stats) main->stats->AddDestroyedBall(kinds[index - 1]);
    if (KPlayer::GetPlayerBoostersNumber(index) <= 0) return;
    const int32_t level = main ? main->currentLevel.levelIndex : 0;
    const auto& tutorials = KGameSettings::TutorialLevelPerRewardType();
    if (auto tutorial = tutorials.find(rewards[index - 1]);
        tutorial != tutorials.end() && tutorial->second == level)
        return;
    KPlayer::UpdatePlayerBoosters(index, -1, level, "UlockedLevel");
}
