/*
 * Changes the ticket count in one place, so the analytics event, the stored count and the save
 * belong to the same step.
 */
#include "colorsort/event/AlchemistPlayerData.h"

#include "analytics/EvCurrencyChange.h"
#include "analytics/SnowPlowAnalyticsManager.h"

namespace ColorSort {

void AlchemistPlayerData::SetTicketNumber(int32_t amount, const std::string& reason) {
    // Must be taken before the count is overwritten below: going from 5 to 3 reports -2.
    const int32_t change = amount - RemainingTickets;
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
        pipeline->LogEvent(FHAnalytics::EvCurrencyChange(FHAnalytics::EvCurrencyChange::CurrencyTypes::alchemist_tickets,
                                                         change, pipeline->GetGroupId(kCurrency, change), reason));
    }
    RemainingTickets = amount;
    Save(true, false);
}

}  // namespace ColorSort
