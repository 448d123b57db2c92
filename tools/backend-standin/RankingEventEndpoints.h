#pragma once

#include "Endpoints.h"

namespace standin {

// The ranking event's authoritative copy, one per player: "ReSyncStateWithDoubleReward" keeps
// whichever of the stored and the sent state is further on and answers it; "regetleaderboard"
// ranks the players of the same event type by score, the caller's row named "me";
// "resetcollectedreward" marks the caller's reward as collected.
void AddRankingEventEndpoints(Endpoints& endpoints);

}  // namespace standin
