#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Text;
}

// The item flying from a burst marble or a hit charm to the ranking HUD's crown.
class KFlyingSpecArenaItem : public engine::Component {
public:
    // "+value", shown only when the sender asks for it.
    engine::Handle<engine::Text> ammountText;
};
