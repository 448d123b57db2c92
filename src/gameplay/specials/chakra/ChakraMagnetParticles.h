#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Subscription.h"

class KChakraNew;
namespace engine {
class GameObject;
}

// The sparks of every burst marble flying into the meter's crystal; each one arriving makes
// the crystal bubble.
class ChakraMagnetParticles : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> particles;
    // Pull towards the target, in world units per second squared.
    float force = 30;
    bool activate = true;

    void Init(KChakraNew& meter, engine::GameObject* target);
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<KChakraNew> meter_;
    engine::Handle<engine::GameObject> target_;
    CustomEventSystem::Subscription spawn_;
    std::vector<engine::ParticleSystem::Particle> live_;
};
