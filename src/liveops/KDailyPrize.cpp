/*
 * Decides which day of the prize cycle is due, offers it in a popup and grants it. CheckShowPopup
 * calls LoadDailyPrize, which refreshes the shared rewardData and compares calendar dates, and
 * passes the day and a copy of the table on to DailyPrizePopup. The popup records the claim and
 * comes back through ClaimReward, which reads rewardData, so a load must have come first.
 */
#include "liveops/KDailyPrize.h"

#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "liveops/DailyPrizePopup.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/KShopController.h"

void KDailyPrize::CheckShowPopup() {
    if (KPlayer::GetLevelScores().size() < 6) return;
    const int32_t day = LoadDailyPrize();
    if (day < 1) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::DailyPrizePopup,
                               {DailyPrizePopup::PopupData{day, rewardData}});
}

namespace {

// The calendar date on the device's wall clock, whatever kind the stored value came back as.
engine::DateTime LocalDate(engine::DateTime value) {
    // The minimum date marks a player who never claimed and must stay exact, so it skips the time
    // zone shift.
    if (value == engine::DateTime::MinValue) return value;
    return (value.Kind() == engine::DateTimeKind::Utc ? value.ToLocalTime() : value).Date();
}

}  // namespace

int32_t KDailyPrize::LoadDailyPrize() {
    const engine::DateTime last = LocalDate(KDailyPrizeData::GetLastSavedDateTime());
    const engine::DateTime today = LocalDate(TimeProvider::Current().Now());
    // Loaded before the date tests, so rewardData is fresh even when nothing is due.
    rewardData = GetRewardDataFromDeviceOrDefault();
    // Also 0 when the clock was set back and the last claim lies in the future.
    if (last >= today) return 0;
    // Dates without times are compared: a claim at 23:50 and a check at 00:10 are one day apart. A
    // longer gap, or no claim so far, restarts at day 1.
    if (today - last != engine::TimeSpan::FromDays(1)) return 1;
    const int32_t stored = KDailyPrizeData::GetCurrentDayIndex();
    // Stored 3 gives 4; stored 5 or 0 gives 1. With a three-day table, 4 is past the end and
    // becomes 1.
    const int32_t next = stored >= 1 && stored <= 4 ? stored + 1 : 1;
    // A delivered table of fewer days is a shorter cycle: past its end the player starts again.
    return static_cast<size_t>(next) > rewardData.size() ? 1 : next;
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

void KDailyPrize::ClaimReward(int32_t day) {
    if (day < 1 || static_cast<size_t>(day) > rewardData.size()) return;
    KShopController::ClaimRewards(rewardData[static_cast<size_t>(day - 1)].rewardItems, RewardEventReason,
                                  RewardEventReason);
    KSaveLoad::SaveData(std::string(RewardEventReason) + std::to_string(day), std::nullopt);
}
