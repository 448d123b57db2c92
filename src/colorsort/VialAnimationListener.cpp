/*
 * Connects two named animation events to the bottle behind `btl`: one starts the pour step, the
 * other recolours the bottle and hides the stream; an empty handle makes both do nothing.
 */
#include "colorsort/VialAnimationListener.h"

#include "colorsort/BottleController.h"
#include "engine/anim/AnimationEvents.h"

namespace ColorSort {

void VialAnimationListener::Awake() {
    engine::AnimationEvents::Register(*this, "StartPour", [this] { StartPour(); });
    engine::AnimationEvents::Register(*this, "EndPour", [this] { EndPour(); });
}

void VialAnimationListener::StartPour() {
    if (auto* b = btl.get()) b->EnableLine();
}

void VialAnimationListener::EndPour() {
    if (auto* b = btl.get()) {
        b->Recolor();
        b->DisableLine();
    }
}

}  // namespace ColorSort
