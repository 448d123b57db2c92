#pragma once

#include "engine/Component.h"

// The tap target behind the shooter that swaps its marbles on touch screens. Mouse devices swap
// with the right button instead, so it switches itself off there.
class KShooterTouchReplace : public engine::Component {
public:
    // Bound to a tap on the object.
    void MouseUp();

    void Start() override;
    void Update() override;
};
