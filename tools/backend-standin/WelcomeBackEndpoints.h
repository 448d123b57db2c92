#pragma once

#include "Endpoints.h"

namespace standin {

// The welcome-back gift's record: when the player last played, and whether enough days have
// passed since then for the gift.
void AddWelcomeBackEndpoints(Endpoints& endpoints);

}  // namespace standin
