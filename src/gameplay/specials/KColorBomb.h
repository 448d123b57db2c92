#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "gameplay/KBallType.h"

namespace engine {
class ParticleSystem;
}

// A two-colour gradient over a particle's life.
struct ColorBombGradient {
    engine::Color start, end;
    bool operator==(const ColorBombGradient&) const = default;
};

// The colour bomb's tints: its particles take the gradient of the colour it hit.
class ColorBombVFXColors : public engine::Component {
public:
    ColorBombGradient redGradient{{1, 0.3f, 0.3f, 1}, {0.6f, 0, 0, 0}};
    ColorBombGradient blueGradient{{0.3f, 0.6f, 1, 1}, {0, 0.2f, 0.6f, 0}};
    ColorBombGradient greenGradient{{0.3f, 0.9f, 0.3f, 1}, {0, 0.45f, 0, 0}};
    ColorBombGradient yellowGradient{{1, 0.95f, 0.3f, 1}, {0.7f, 0.55f, 0, 0}};
    ColorBombGradient purpleGradient{{0.65f, 0.3f, 0.9f, 1}, {0.3f, 0, 0.5f, 0}};
    ColorBombGradient orangeGradient{{1, 0.55f, 0.1f, 1}, {0.6f, 0.25f, 0, 0}};
    ColorBombGradient noneGradient{{1, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 0}};
    std::vector<engine::Handle<engine::ParticleSystem>> particles;

    // Plain, reverse, slow, stop and plus-five colours by their colour; anything else neutral.
    const ColorBombGradient& GetGradient(KBallType ballType) const;
    void SetGradientToParticle(KBallType ballType);
};

// The colour bomb on the shooter's marble. At the hit it leaves the marble, explodes in the
// colour it hit and removes itself once it is out of view.
class KColorBomb : public engine::Component {
public:
    engine::Handle<ColorBombVFXColors> colorVFX;
    bool detached = false;

    void DetachAndExplode(KBallType ballType);

    void Awake() override;
    void Update() override;
};
