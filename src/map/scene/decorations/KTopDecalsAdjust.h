#pragma once

#include "engine/Component.h"

// A top decoration placed at a fixed height for portrait screens.
class KTopDecalsAdjust : public engine::Component {
public:
    float Y_ValuePortrait = 0;

    void Start() override;
};
