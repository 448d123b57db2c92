/*
 * Builds a currency_change event and reports it while it is being built. The constructors that
 * take a reason or nullopt delegate to a third, which works out the stash from the player's
 * current state, logs an EvUserState and calls Report. Creating the object therefore has effects
 * outside it, and its timing matters: except for alchemist tickets, the stash is the present
 * balance less the amount, which is the balance before the change only once the change has been
 * applied.
 */
#include "analytics/EvCurrencyChange.h"

#include "analytics/GametunerAnalyticsWrapper.h"
#include "analytics/KAnalyticsController.h"

#include <array>

#include "analytics/EvUserState.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "colorsort/event/Alchemist.h"
#include "foundation/TimeConverter.h"
#include "foundation/Utils.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"

namespace FHAnalytics {

namespace {

// Indexed by the enum's value, so the order must follow CurrencyTypes.
constexpr std::array<const char*, 13> kNames = {
    "none",     "gold",     "lives",    "livesOO",  "potions", "booster1",         "booster2",
    "booster3", "booster4", "booster5", "booster6", "gem",     "alchemist_tickets"};

}  // namespace

std::string EvCurrencyChange::Name(CurrencyTypes currencyTypes) {
    const auto index = static_cast<size_t>(currencyTypes);
    // A negative value becomes a huge index in the cast to size_t, so it too falls outside the
    // table and is returned as its number.
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int32_t>(currencyTypes));
}

EvCurrencyChange::CurrencyTypes EvCurrencyChange::GetBoosterTypeFromIndex(int32_t index) {
    if (index < 1 || index > 6) return CurrencyTypes::none;
    // Relies on the six boosters having consecutive values: index 3 gives booster1 + 2, which is
    // booster3.
    return static_cast<CurrencyTypes>(static_cast<int32_t>(CurrencyTypes::booster1) + index - 1);
}

int64_t EvCurrencyChange::GetBoosterStash(CurrencyTypes currencyTypes, int32_t amount) {
    switch (currencyTypes) {
        case CurrencyTypes::gold:
            // Widened to 64 bits before the subtraction, so it cannot overflow. With 120 gold
            // after a gain of 20 the stash is 100; with 80 after a change of -20 it is 100 as
            // well.
            return int64_t{KPlayer::GetPlayerGold(false)} - amount;
        case CurrencyTypes::lives:
            return int64_t{KPlayer::GetPlayerLives()} - amount;
        case CurrencyTypes::livesOO:
            // The balance here is a moment, the end of the infinite lives as Unix time, so the
            // amount has to be in seconds.
            return Utils::GetUnixTimeFromLocalTime(
                       TimeConverter::ConvertToDateTime(KPlayer::infinityLivesEndTime)) -
                   amount;
        case CurrencyTypes::potions:
            return int64_t{KPlayer::potions} - amount;
        case CurrencyTypes::booster1:
        case CurrencyTypes::booster2:
        case CurrencyTypes::booster3:
        case CurrencyTypes::booster4:
        case CurrencyTypes::booster5:
        case CurrencyTypes::booster6: {
            // Reverses GetBoosterTypeFromIndex: booster4 gives 4.
            const int32_t index =
                static_cast<int32_t>(currencyTypes) - static_cast<int32_t>(CurrencyTypes::booster1) + 1;
            return int64_t{KPlayer::GetPlayerBoostersNumber(index)} - amount;
        }
        case CurrencyTypes::gem:
            return int64_t{EconomyWrapper::Instance().GetBalance(EconomyWrapper::Gem)} - amount;
        case CurrencyTypes::alchemist_tickets:
            // The event's count before the change is stored, so nothing is subtracted.
            if (const auto* service = LiveOpsService::Instance())
                if (auto* event = service->GetLiveOps<ColorSort::Alchemist>()) return event->GetTicketCount();
            // Without the service or the event the count is taken as zero.
            return 0;
        case CurrencyTypes::none:
            break;
    }
    // Reached for none and for values outside the enum: the balance counts as zero, so an amount
    // of 50 gives -50.
    return -int64_t{amount};
}

EvCurrencyChange::EvCurrencyChange(CurrencyTypes currencyTypes, int32_t amount_, std::string group_id_,
                                   std::string_view reason_)
    : EvCurrencyChange(currencyTypes, amount_, std::move(group_id_), Utils::UpperCaseFirstChar(reason_), 0) {}

// Sends no reason at all, which is distinct from an empty one.
EvCurrencyChange::EvCurrencyChange(CurrencyTypes currencyTypes, int32_t amount_, std::string group_id_,
                                   std::nullopt_t)
    : EvCurrencyChange(currencyTypes, amount_, std::move(group_id_), std::nullopt, 0) {}

// The unnamed int only tells this overload apart from the two that delegate to it.
EvCurrencyChange::EvCurrencyChange(CurrencyTypes currencyTypes, int32_t amount_, std::string group_id_,
                                   std::optional<std::string> reason_, int)
    : SnowPlowFieldsEvent("currency_change", "1-0-0", 100),
      stash(GetBoosterStash(currencyTypes, amount_)),
      amount(amount_),
      currency_id(Name(currencyTypes)),
      group_id(std::move(group_id_)),
      reason(std::move(reason_)) {
    // Reads the member group_id, since the parameter has been moved from. With no pipeline the
    // user state is skipped, but Report still runs.
    if (auto* pipeline = SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvUserState(group_id, "currency_change"));
    Report();
}

void EvCurrencyChange::Report() const {
    // Playing mode and scene are not stored in the event; they are read at the moment of the
    // report.
    GametunerAnalyticsWrapper::TrackCurrencyChange(stash, amount, currency_id, group_id, reason,
                                                   KAnalyticsController::GetPlayingMode(),
                                                   Utils::GetCurrentSceneName());
}

}  // namespace FHAnalytics
