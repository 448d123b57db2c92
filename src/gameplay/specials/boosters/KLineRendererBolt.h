#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

// The electric ball: its ball shakes within rangeX every 0.05 s; after 1.5 s the closing
// explosion takes its place (a tutorial copy stays until its owner removes it).
class KLineRendererBolt : public engine::Component {
public:
    static constexpr float ShakeStep = 0.05f;
    static constexpr float Lifetime = 1.5f;

    float rangeX = 0.1f;
    bool tutorial = false;
    engine::Handle<engine::GameObject> electroBall;
    std::string ballExplosionSpecial = "ColorChangeExplosion";

    void ShakeEletricBall();
    engine::Routine DestroyMe();

    void OnEnable() override;

private:
    engine::Routine Shake();
};

// Stretches a shot marble's trail from nothing to its full length over `time` frames.
class KballTrailScaler : public engine::Component {
public:
    float time = 5;
    float elapsedtime = 0;

    engine::Routine ScaleTrail();

    void OnEnable() override;
};
