#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

class KBall;

// The object a special kind hangs on its marble: a copy of the kind's template, or, when the
// template is not registered, an empty carrier of the same name (the marble's own painted look
// then shows the kind).
struct SpecialCarrier {
    engine::GameObject* object = nullptr;
    // True when the template made it; the marble's normal body is then hidden by the caller
    // when the kind replaces it.
    bool fromTemplate = false;

    static SpecialCarrier Attach(KBall& ball, const std::string& templateName, const std::string& name,
                                 engine::Vector3 localPosition = {});
};
