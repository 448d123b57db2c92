#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "foundation/MonoSingleton.h"

// The level scene's library of marble pictures and effect templates. For now the effects the
// marble itself plays; templates are named, an empty name plays nothing.
class KTextureResources : public MonoSingleton<KTextureResources> {
public:
    std::string IceShatterFX;
    std::string gummyFX;
    std::string gummBallExplosion;
    // Dressings of the shooter's marble and the curve-clear effects.
    std::string colorBomb;
    std::string fireBallAnimation;
    std::string fireBallChakraAnimation;
    std::string LightningBall;
    std::string booster3BallTemplate;
    std::string booster4BallTemplate;
    std::string pathTrails;
    std::string HoleCharging;

    // A copy of the effect template under `parent` at `localPosition` (the scene root and a world
    // position without a parent). With `removeAfterParticles` it removes itself once its
    // particles have played (its longest emitter's duration plus the particles' lifetime).
    static engine::GameObject* SpawnEffect(const std::string& templateName, engine::GameObject* parent,
                                           engine::Vector3 localPosition, bool removeAfterParticles);
};
