#pragma once

#include "engine/Component.h"

// When enabled, moves the canvas of its object's first child to the sorting layer "Popup".
class DisableCanvas : public engine::Component {
public:
    void OnEnable() override;
};
