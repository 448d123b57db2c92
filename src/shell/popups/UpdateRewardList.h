#pragma once

#include <optional>
#include <vector>

#include "foundation/Reward.h"

// The reward list of the what's-new and forced-update configurations, as the JSON gives it: an
// element may be null.
using UpdateRewardList = std::vector<std::optional<Reward>>;

// A list that may be granted: present, not empty, and every element present with an amount other
// than 0 and a defined kind other than none.
bool UpdateRewardListValid(const std::optional<UpdateRewardList>& rewards);
// The elements of a valid list.
std::vector<Reward> UpdateRewards(const std::optional<UpdateRewardList>& rewards);
