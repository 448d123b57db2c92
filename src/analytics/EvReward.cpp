/*
 * Builds the reward event from three strings, taken by value and moved into the fields.
 */
#include "analytics/EvReward.h"

#include <utility>

namespace FHAnalytics {

EvReward::EvReward(std::string reward_type_, std::string reason_, std::string group_id_)
    : SnowPlowFieldsEvent("reward", "1-0-0", 100),
      reward_type(std::move(reward_type_)),
      reason(std::move(reason_)),
      group_id(std::move(group_id_)) {}

}  // namespace FHAnalytics
