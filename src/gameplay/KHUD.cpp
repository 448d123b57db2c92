#include "gameplay/KHUD.h"

#include "gameplay/KMain.h"

void KHUD::IncreseScore(int32_t points, engine::Vector3 /*positionOfScoreLabel*/,
                        const std::string& /*additionalStringForLabel*/, Color /*additionalTextColor*/,
                        const std::string& /*fromWhere*/, int32_t /*comboCounter*/, bool /*positionStays*/) {
    if (auto* main = KMain::Instance()) main->scoreInCurrentLevel += points;
}

void KHUD::IncreseScoreTask(int32_t ballCount, engine::Vector3 position) {
    auto* main = KMain::Instance();
    if (!main) return;
    static constexpr int32_t comboPoints[] = {0, 1000, 1500, 3000, 6000, 12000};
    const int32_t combo = main->comboCounter;
    const int32_t bonus = combo >= 0 && combo <= 5 ? comboPoints[combo] : 0;
    IncreseScore(ballCount * 50 + bonus, position, "", {255, 255, 255, 255}, "IncreseScoreTask", combo, false);
}
