#pragma once

#include "Endpoints.h"

namespace standin {

// The player's account requests: the data-deletion request, its status and its cancel, and the
// what's-new record.
void AddAccountEndpoints(Endpoints& endpoints);

}  // namespace standin
