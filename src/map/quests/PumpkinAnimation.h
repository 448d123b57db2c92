#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

// The parts of a hunt collectable's opening animation, wired in its template; the animation's
// clips move them.
class PumpkinAnimation : public engine::Component {
public:
    engine::Handle<engine::GameObject> on;
    engine::Handle<engine::GameObject> off;
    engine::Handle<engine::GameObject> offBg;
    engine::Handle<engine::GameObject> onBg;
    engine::Handle<engine::GameObject> top;
};
