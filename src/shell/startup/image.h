#pragma once

#include "engine/Component.h"

// A marker component that scene files put on pictures; it does nothing of its own.
class image : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
