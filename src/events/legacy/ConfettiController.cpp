/*
 * On Awake, keeps a handle to the particle system of its own object and sets its emission radius
 * and start sizes; without such a system it does nothing.
 */
#include "events/legacy/ConfettiController.h"

#include "engine/GameObject.h"

void ConfettiController::Awake() {
    auto* particles = gameObject().GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    confetti = particles->handle<engine::ParticleSystem>();
    particles->shapeRadius = EmissionRadius;
    particles->startSize3D = true;
    const engine::ParticleSystem::Range size{MinStartSize, MaxStartSize};
    particles->startSizeX = size;
    particles->startSizeY = size;
    particles->startSizeZ = size;
}
