/*
 * Gives testers buttons that shift the stored daily prize claim, so that the next
 * KDailyPrize::LoadDailyPrize comes out at a chosen day.
 */
#include "liveops/DailyPrizeDebugMenu.h"

#include <memory>

#include "foundation/TimeProvider.h"
#include "foundation/TypeLoaderExtensions.h"
#include "liveops/KDailyPrizeData.h"
#include "shell/KDebug.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<DailyPrizeDebugMenu, IDebugMenu>();

}  // namespace

DebugItemList DailyPrizeDebugMenu::CreateItems() {
    DebugItemList items;
    if (!KDebug::isKumbaDebugActive) return items;
    for (int32_t day = 1; day <= 5; ++day)
        items.push_back(std::make_shared<DebugButtonData>("Set day " + std::to_string(day), [day] { SetDay(day); },
                                                          std::nullopt, std::vector<std::string>{kScene}));
    items.push_back(std::make_shared<DebugButtonData>("Move forward a day", [] { MoveForwardADay(); }, std::nullopt,
                                                      std::vector<std::string>{kScene}));
    return items;
}

void DailyPrizeDebugMenu::SetDay(int32_t day) {
    // Claimed yesterday with the day before `day`: the next check moves on to `day`.
    KDailyPrizeData::SetLastSavedDateTime(TimeProvider::Current().Now().AddDays(-1));
    // The cycle wraps backwards: day 3 stores 2, and day 1 stores 5, after which LoadDailyPrize
    // starts over at 1.
    KDailyPrizeData::SetCurrentDayIndex((day + 3) % 5 + 1);
}

void DailyPrizeDebugMenu::MoveForwardADay() {
    const engine::DateTime last = KDailyPrizeData::GetLastSavedDateTime();
    // Never claimed: there is no day to move.
    if (last == engine::DateTime::MinValue) return;
    // Ageing the claim by a day turns one made today into yesterday's, so the following day comes
    // due. A second press without a claim makes the gap two days, and the cycle restarts at day 1.
    KDailyPrizeData::SetLastSavedDateTime(last.AddDays(-1));
}
