#pragma once

#include "engine/ui/Mask.h"

namespace engine {

// A mask that is only its rectangle (its element's graphic, if any, is still drawn).
class RectMask2D : public Mask {};

}  // namespace engine
