#pragma once

#include "Endpoints.h"

namespace standin {

// The tribes: creating, changing, searching, joining and leaving them, join requests, removing
// a member, the member lists, and the lives members send each other. Tribes live in memory, one
// book per stand-in; their members are the stand-in's players. Replies are bare records.
void AddTribeEndpoints(Endpoints& endpoints);

}  // namespace standin
