#pragma once

#include "engine/Component.h"

// An authoring helper: each time `amount` is edited, the sprite renderers of its object and of
// its active descendants move that many places in their sorting order.
class ChangeLayerOrder : public engine::Component {
public:
    int32_t amount = 0;

    // Called by the tools whenever `amount` is edited.
    void OnValidate();
};
