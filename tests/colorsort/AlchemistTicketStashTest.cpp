// The pipeline's stash of colour-sort tickets is the event's count as it stands.
#include <gtest/gtest.h>

#include "AlchemistFixture.h"
#include "analytics/EvCurrencyChange.h"

namespace colorsorttest {
namespace {

using Currency = FHAnalytics::EvCurrencyChange::CurrencyTypes;

TEST_F(AlchemistTest, TheTicketStashIsTheEventsCountWithNothingSubtracted) {
    ColorSort::Alchemist& event = MakeEvent();
    event.PlayerData().RemainingTickets = 5;
    EXPECT_EQ(FHAnalytics::EvCurrencyChange::GetBoosterStash(Currency::alchemist_tickets, 2), 5);
    EXPECT_EQ(FHAnalytics::EvCurrencyChange(Currency::alchemist_tickets, -3, "g", "level_start").stash, 5);
}

}  // namespace
}  // namespace colorsorttest
