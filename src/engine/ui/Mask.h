#pragma once

#include "engine/Component.h"

namespace engine {

// Clips the element's descendants to its rectangle, for drawing and for the pointer. The
// element's own graphic is drawn only with `showMaskGraphic`.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
