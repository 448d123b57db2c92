#pragma once

#include "Endpoints.h"

namespace standin {

// The per-player event records: each Set keeps its record's JSON text under the player its body
// names, and each Get answers it in the member named after the record (null while none is
// kept). "GetGiftData" answers the player's waiting one-off gift ("GiftData"), or an empty
// object.
void AddEventDataEndpoints(Endpoints& endpoints);

}  // namespace standin
