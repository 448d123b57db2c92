#pragma once

#include "Endpoints.h"

namespace standin {

// The start-up's endpoints: the remote configurations (none
// configured: every asked key is unknown) and the advertisement segmentation.
void AddConfigEndpoints(Endpoints& endpoints);

}  // namespace standin
