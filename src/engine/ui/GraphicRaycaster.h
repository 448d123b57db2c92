#pragma once

#include "engine/Component.h"

namespace engine {

// Lets the event system hit the graphics of the canvas it sits on; a root canvas gets one
// when it is created. Disable it to make a whole canvas ignore the pointer.
class GraphicRaycaster : public Component {};

}  // namespace engine
