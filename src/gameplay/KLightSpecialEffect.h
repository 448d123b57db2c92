#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

// The short lightning over the shooter when a lightning-bolt booster marble is fired: every
// frame three of its ten bolts flicker on, and after 0.4 s it removes itself.
class KLightSpecialEffect : public engine::Component {
public:
    static constexpr int32_t NUMBER_OF_EFFECTS = 10;
    static constexpr int32_t NUMBER_OF_SHOWN_EFFECTS = 3;
    static constexpr float SPECIAL_EFFECT_DURATION = 0.4f;

    std::vector<engine::GameObject*> SpecialLightEffects;
    float tempTimeInLevel = 0;
    engine::Random rnd;

    static void BuildTemplate(engine::GameObject& root);

    void Awake() override;
    void Update() override;
};
