#pragma once

#include "Endpoints.h"

namespace standin {

// The deep-link counts, in memory, one book per stand-in. "InsertDeepLink2" claims an older
// reward link: "resultNumber" 1 for a first claim within the link's reach ("ReachNo"), 2 when
// this player claimed it before, 3 once the reach is used up, 4 for a link without an id or a
// reach. "InsertDeepLinkForReward" answers a stored link's check: 1 the first time for this
// player, 2 after, 4 without an id. "RecirdDeepLink" counts visits.
void AddDeepLinkEndpoints(Endpoints& endpoints);

}  // namespace standin
