/*
 * Constructs the two monthly pass analytics records. Each constructor hands its event name to the
 * shared base and fills the members that JsonFields lists.
 */
#include "monthlypass/MonthlyPassAnalyticsEvents.h"

#include <utility>

namespace MonthlyPass::Logic {

// The strings are taken by value and moved into the members, so a caller passing temporaries pays
// for no extra copy. The trailing underscores keep parameters and members apart in the
// initialisers.
MonthlyPassQuestTierCompleteEvent::MonthlyPassQuestTierCompleteEvent(std::string quest_name_, std::string quest_group_,
                                                                     std::string completed_tier_, int32_t xp_gained_,
                                                                     int32_t milestone_reached_)
    : SnowPlowFieldsEvent("monthly_pass_quest", "1-0-0", 100),
      quest_name(std::move(quest_name_)),
      quest_group(std::move(quest_group_)),
      completed_tier(std::move(completed_tier_)),
      xp_gained(xp_gained_),
      milestone_reached(milestone_reached_) {}

// The caller must read the stored season values before they are reset, since the record keeps its
// own copy.
MonthlyPassSeasonEndedEvent::MonthlyPassSeasonEndedEvent(std::string season_name_, bool premium_activated_,
                                                         int32_t milestone_reached_, int32_t creatures_claimed_)
    : SnowPlowFieldsEvent("monthly_pass_season", "1-0-0", 100),
      season_name(std::move(season_name_)),
      premium_activated(premium_activated_),
      milestone_reached(milestone_reached_),
      creatures_claimed(creatures_claimed_) {}

}  // namespace MonthlyPass::Logic
