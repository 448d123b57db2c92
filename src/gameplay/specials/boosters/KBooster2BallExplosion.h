#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Color32.h"
#include "gameplay/KBallType.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// A marble's burst inside the thunderbolt: the marble's picture over a blue shadow, its sparks
// tinted in its colour, turned to face the thunder ball.
class KBooster2BallExplosion : public engine::Component {
public:
    static constexpr const char* TemplateName = "Booster2BallExplosion";
    // Its look drawn in code, for the template and for a copy made without one.
    static void BuildTemplate(engine::GameObject& root);
    // What a code shows: the colour family of its picture (1 red, 2 blue, 3 green, 4 yellow,
    // 5 purple, 6 orange) and its sparks' tint; none for codes that keep the template's look.
    struct Look {
        int family = 2;
        std::optional<engine::Color32> tint;
    };
    static std::optional<Look> LookOf(KBallType type);
    // Orange's tint, beside the five the art gives.
    static constexpr engine::Color32 OrangeTint{255, 120, 0, 128};

    engine::Handle<engine::SpriteRenderer> ballTexture, ballShadow;
    KBallType _ballType = KBallType::any;
    engine::Handle<engine::GameObject> lookAtTarget;
    engine::Handle<engine::ParticleSystem> particles;

    void OnEnabled2();
    void SetParticleColor(engine::Color32 color);

    void Awake() override;
    void LateUpdate() override;
};
