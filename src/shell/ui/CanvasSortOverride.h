#pragma once

#include <string>

#include "engine/Component.h"

// Draws its object's canvas by its own layer and order instead of its parents', from the first
// frame.
class CanvasSortOverride : public engine::Component {
public:
    std::string layerName;
    int32_t sortOrder = 0;

    void Start() override;
};
