#include "liveops/KDailyPrize.h"

#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "liveops/DailyPrizePopup.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"

void KDailyPrize::CheckShowPopup() {
    if (KPlayer::GetLevelScores().size() < 6) return;
    const int32_t day = LoadDailyPrize();
    if (day < 1) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::DailyPrizePopup,
                               {DailyPrizePopup::PopupData{day, rewardData}});
}

int32_t KDailyPrize::LoadDailyPrize() {
    const engine::DateTime last = KDailyPrizeData::GetLastSavedDateTime().Date();
    const engine::DateTime today = TimeProvider::Current().Now().Date();
    rewardData = GetRewardDataFromDeviceOrDefault();
    if (last >= today) return 0;
    if (today - last != engine::TimeSpan::FromDays(1)) return 1;
    const int32_t stored = KDailyPrizeData::GetCurrentDayIndex();
    return stored >= 1 && stored <= 4 ? stored + 1 : 1;
}

KDailyPrizeData::Table KDailyPrize::GetRewardDataFromDeviceOrDefault() {
    // An unreadable stored table falls back without a message: the backend sends a new one.
    auto stored = engine::JsonRecord::Parse<KDailyPrizeData::Table>(
        KPlayerPrefs::GetString(KPlayerPrefs::DP_REWARD_DATA));
    KDailyPrizeData::Table table = stored && !stored->empty() ? *stored : DefaultTable();
    KDailyPrizeData::FixRewards(table);
    return table;
}

KDailyPrizeData::Table KDailyPrize::DefaultTable() {
    using Day = KDailyPrizeData::DPDailyItem;
    return {Day{{Reward::AsStored(RewardType::infinity_lives, 15)}},
            Day{{Reward::AsStored(RewardType::InfiniteMineField, 15)}},
            Day{{Reward::AsStored(RewardType::InfiniteRainbowRush, 15)}},
            Day{{Reward::AsStored(RewardType::InfiniteChakraCharge, 15)}},
            Day{{Reward::AsStored(RewardType::infinity_lives, 30), Reward::AsStored(RewardType::shockwave, 1)}}};
}
