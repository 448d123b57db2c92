#pragma once

#include "Endpoints.h"

namespace standin {

// The player record's endpoints: the partial save, the full read, the new player, the player
// for a social id, the version gate, the unique id and the deletion.
void AddPlayerRecordEndpoints(Endpoints& endpoints);

}  // namespace standin
