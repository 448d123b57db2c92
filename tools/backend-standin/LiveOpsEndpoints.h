#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ConfigEndpoints.h"
#include "Endpoints.h"

namespace standin {

// Gold starts here for a player the stand-in has no gold for.
constexpr int32_t kStartingGold = 50;

// The live ops' player data ("SaveEventsPlayerDataMultiKey", "GetEventsPlayerDataMultiKey"), kept
// per player and event key, and the gold synchronisation ("SyncPlayerGoldMultiKey"): a change is
// applied and answered with the new total and "Sync" true; a spend beyond the total is refused
// ("Sync" false, the total unchanged); a reconciliation ("SyncGold" True) answers the total.
void AddLiveOpsEndpoints(Endpoints& endpoints);
Endpoints::Handler GoldSync(int32_t startingGold);

}  // namespace standin
