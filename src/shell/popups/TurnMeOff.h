#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// For animation events: turns its own object off.
class TurnMeOff : public engine::Component {
public:
    void Awake() override;
    void Off() { gameObject().SetActive(false); }
};
