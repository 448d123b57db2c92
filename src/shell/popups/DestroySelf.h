#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// Each time its object becomes active: after `timer` seconds it deactivates or destroys it.
class DestroySelf : public engine::Component {
public:
    float timer = 1;
    bool deactivate = false;

    void OnEnable() override;

private:
    engine::Routine Later(float seconds);
};
