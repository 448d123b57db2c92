#pragma once

#include "Endpoints.h"

namespace standin {

// The ranking event's authoritative copy, one per player: "ReSyncStateWithDoubleReward" keeps
// whichever of the stored and the sent state is further on and answers it; "regetleaderboard"
// ranks the players of the same event type by score, the caller's row named "me";
// "resetcollectedreward" marks the caller's reward as collected. The backend's own part, for
// tests and developers (POST <base>_standin/<command>):
//   ranking-leaderboard   {"EventType", "MapSegment", "Rows": [{"FbId", "Name", "Score"}]}: the
//                         group that callers of that type and segment are ranked in, with the
//                         caller's own row ("me", its stored score) added; no rows forgets it
//   ranking-reward-ready  the player's ids with {"Position", "League", "DbRankUps",
//                         "CollectedReward"}: its event moves to RewardReady with that result
void AddRankingEventEndpoints(Endpoints& endpoints);

}  // namespace standin
