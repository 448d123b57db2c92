#pragma once

#include "Endpoints.h"

namespace standin {

// The social records kept by social id: the lives lists ("GetFBPlayerData", "SaveFBPlayerData"),
// the friends' level scores of a level range read from their saved "Levels" ("GetFriendsLevels"),
// the arena scores ("SaveUserArena", "GetArenaFriends") and a friend's garden read from the
// saved "Garden" ("GetFriendsGarden"). The reads answer bare objects, the arena friends as a
// JSON string of the object's text; friends the stand-in does not know are left out.
void AddFriendsEndpoints(Endpoints& endpoints);

}  // namespace standin
