#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"

// The self-running decoration components a map-art node may carry:
//   "components": [{"type": "FadeAnimation", "minAlpha": 0.3, "frequency": 0.5}, ...]
// Each names its component; the other members set its fields by name (a missing one keeps the
// default).
class MapDecorations {
public:
    // Adds the listed components to `object`; an empty text on success, else what is wrong (an
    // unknown type, a field of the wrong kind). Nothing is added when the list is bad.
    static std::string Attach(engine::GameObject& object, const engine::Json& components);
};
