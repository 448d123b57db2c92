#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Color32.h"
#include "engine/render/Sprite.h"
#include "gameplay/KBallType.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// A marble's burst inside the shockwave: a flat picture of the marble, a flare and a pop of
// sparks in its colour.
class KBooster3BallExplosion : public engine::Component {
public:
    static constexpr const char* TemplateName = "Booster3BallExplosion";
    // Its look drawn in code, for the template and for a copy made without one.
    static void BuildTemplate(engine::GameObject& root);
    // The colour family whose picture a code shows (1 red, 2 blue, 3 green, 4 yellow, 5 purple,
    // 6 orange), 0 for none; -1 for codes that keep the picture as it is.
    static int SpriteFamilyOf(KBallType type);

    KBallType _ballType = KBallType::any;
    engine::Handle<engine::SpriteRenderer> fakeBall, flareImage;
    engine::SpritePtr ballRed, ballBlue, ballYellow, ballGreen, ballPurple, ballOrange;
    std::vector<engine::SpritePtr> popFlares;
    engine::Handle<engine::ParticleSystem> particlePops;

    void OnEnabled3();
    void PlaySoundPop();
    void SetParticleColor(engine::Color32 color);
    void SetFakeBallSprite(KBallType type);

    void Awake() override;
};
