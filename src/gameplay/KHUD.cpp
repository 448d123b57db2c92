#include "gameplay/KHUD.h"

#include "foundation/KGameSettings.h"
#include "gameplay/KMain.h"
#include "gameplay/LevelStatsForQuest.h"
#include "player/KPlayer.h"

void KHUD::IncreseScore(int32_t points, engine::Vector3 /*positionOfScoreLabel*/,
                        const std::string& /*additionalStringForLabel*/, uint32_t /*additionalTextColor*/,
                        const std::string& /*fromWhere*/, int32_t /*comboCounter*/, bool /*positionStays*/) {
    KMain::scoreInCurrentLevel += points;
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
