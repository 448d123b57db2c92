/*
 * Plays a stand's sparks when its animation asks and sizes its health bar to the fraction it is
 * given.
 */
#include "gameplay/specials/KVizozudStand.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"

void KVizozudStand::Awake() {
    engine::AnimationEvents::Register(
        *this, "EmmitHitParticles",
        engine::AnimationEvents::Handler([this](const engine::AnimationEvent& e) { EmmitHitParticles(e.intParameter); }));
}

void KVizozudStand::EmmitHitParticles(int particleIndex) {
    if (particleIndex < 0 || static_cast<size_t>(particleIndex) >= HitParticles.size()) return;
    if (auto* particles = HitParticles[static_cast<size_t>(particleIndex)].get()) particles->Play();
}

void KVizozudStand::SetHealthFill(float fill) {
    fill_ = std::clamp(fill, 0.0f, 1.0f);
    // fill_ is already stored, so healthFill answers even for a stand without a bar.
    if (!vizozudHPBar) return;
    // The bar's full width is its parent's; it keeps its left end.
    auto& bar = vizozudHPBar->transform();
    const engine::Vector3 scale = bar.localScale();
    bar.SetLocalScale({fill_, scale.y, scale.z});
    const engine::Vector3 at = bar.localPosition();
    // Scaling works about the centre, so the bar also moves left by half of what it lost: at fill
    // 0.25 the centre is -0.375 and the left end stays at -0.5.
    bar.SetLocalPosition({(fill_ - 1) * 0.5f, at.y, at.z});
}
