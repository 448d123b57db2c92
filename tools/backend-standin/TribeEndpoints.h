#pragma once

#include <optional>
#include <string>

#include "Endpoints.h"
#include "PlayerStore.h"

namespace standin {

// The tribes: creating, changing, searching, joining and leaving them, join requests, removing
// a member, the member lists, and the lives members send each other. The tribes are kept in the
// stand-in's database; their members are the stand-in's players and seeded members. Replies are
// bare records. Only a captain accepts, refuses, kicks and edits; a full tribe takes nobody; a
// closed one only by acceptance. "_standin/tribe-reward" {"memberId", "rewardType"} sets the
// reward of a member's current cycle of helps ("OldReward" of the reply that completes it).
void AddTribeEndpoints(Endpoints& endpoints);

// Adds tribes described in JSON, each {"name", "type", "requiredLevel", "iconId", "description",
// "location", "hoursSinceActive", "weeklyHelp", "teamsScore", "members": [member fields...]}
// (all but the name optional). Returns why the list was refused.
std::optional<std::string> SeedTribes(PlayerStore& players, const nlohmann::json& tribes);

}  // namespace standin
