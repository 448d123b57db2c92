#pragma once

#include "engine/GameObject.h"
#include "engine/Routine.h"

// Fades of the UI image on an object, as routines. Each frame the image keeps its colour and
// takes the alpha of a cubic ease-out from one end to the other over `speed` seconds.
class ObjectExtensions {
public:
    // From 0 to 1 (inOrOut true) or from 1 to 0.
    static engine::Routine ColorFade(engine::GameObject& object, float speed, bool inOrOut, bool disableObj);
    // From min to max (inOrOut true) or from max to min. An inactive object is activated first;
    // with disableObj it is deactivated at the end. A duration of 0 or less sets the end at once.
    static engine::Routine FadeAlphaFromTo(engine::GameObject& object, float speed, float min, float max,
                                           bool inOrOut, bool disableObj);
};
