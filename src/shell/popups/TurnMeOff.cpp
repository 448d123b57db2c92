/*
 * Lets an animation event named "Off" deactivate the object.
 */
#include "shell/popups/TurnMeOff.h"

#include "engine/anim/AnimationEvents.h"

void TurnMeOff::Awake() {
    engine::AnimationEvents::Register(*this, "Off", std::function<void()>([this] { Off(); }));
}
