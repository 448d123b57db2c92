/*
 * Pulls sparks towards a target object and makes the meter bubble when one reaches it. Init links
 * the meter, the target and the particle system, then subscribes to the spawn message, which moves
 * this object to the burst and emits a spark. From then on LateUpdate steers the live sparks, and
 * the trigger set in Init reports arrivals to the meter. Init must run first, since the target
 * handle is empty until then.
 */
#include "gameplay/specials/chakra/ChakraMagnetParticles.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraSpawnFlyInParticlesMessage.h"
#include "gameplay/specials/chakra/KChakraNew.h"

namespace {
// How close to the crystal's centre a spark counts as arrived.
constexpr float kArrivalRadius = 0.25f;
}  // namespace

void ChakraMagnetParticles::Init(KChakraNew& meter, engine::GameObject* target) {
    meter_ = meter.handle<KChakraNew>();
    target_ = target ? target->handle() : engine::Handle<engine::GameObject>();
    if (!particles.get())
        if (auto* own = gameObject().GetComponent<engine::ParticleSystem>()) particles = own->handle<engine::ParticleSystem>();
    if (engine::ParticleSystem* system = particles.get())
        system->SetTrigger(target_, kArrivalRadius, [this]() {
            if (KChakraNew* m = meter_.get()) m->PlayChargingBubbles();
        });
    spawn_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::ChakraSpawnFlyInParticlesMessage>(
        [this](const CustomEventSystem::ChakraSpawnFlyInParticlesMessage& message) {
            gameObject().SetActive(true);
            transform().SetPosition(message.position);
            if (engine::ParticleSystem* system = particles.get()) {
                system->Emit(1);
                system->Play();
            }
        });
}

void ChakraMagnetParticles::LateUpdate() {
    if (!activate) return;
    engine::ParticleSystem* system = particles.get();
    const engine::GameObject* target = target_.get();
    if (!target) {
        engine::Log::Error("FALI TARGET ZA CHAKRA PARTICLE");
        return;
    }
    if (!system) return;
    const engine::Vector3 t = target->transform().position();
    const engine::Vector2 goal{t.x, t.y};
    const float pull = force * engine::Time::deltaTime();
    // The sparks are edited in a copy, so the new velocities take effect only with the
    // SetParticles call after the loop.
    system->GetParticles(live_);
    for (auto& p : live_) {
        const engine::Vector2 towards = goal - system->ToWorld(p.position);
        const float length = towards.Magnitude();
        // A spark right on the target has no direction, and dividing by its length would give
        // infinities or NaN.
        if (length < 0.00001f) continue;
        // Dividing by the length keeps the pull equal at any distance: with force 30 and a 0.02 s
        // frame, a spark gains 0.6 units per second.
        p.velocity += system->VectorToSimulationSpace(towards * (pull / length));
    }
    system->SetParticles(live_);
}

void ChakraMagnetParticles::OnDestroy() { spawn_.Reset(); }
