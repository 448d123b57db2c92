#pragma once

#include "Endpoints.h"

namespace standin {

// What other features ask of the backend besides the player record: the motive segments, the
// segmentation and behaviour counters, the survey's status, the support form and the
// games-service id. Replies are bare values.
void AddSegmentationEndpoints(Endpoints& endpoints);

}  // namespace standin
