/*
 * Builds pictures and particle systems on game objects from plain parameters. The child variants
 * create a named object under a parent and hand it to the variants that work on the object itself,
 * so both routes set their components up alike. The new component is returned for further changes
 * by the caller.
 */
#include "gameplay/specials/LookParts.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace LookParts {

engine::SpriteRenderer* Picture(engine::GameObject& object, engine::SpritePtr sprite,
                                const std::string& layer, int order, engine::Color colour) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::SpriteRenderer* ChildPicture(engine::GameObject& parent, const std::string& name,
                                     engine::SpritePtr sprite, const std::string& layer, int order,
                                     float scale, engine::Color colour) {
    auto* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalScale({scale, scale, 1});
    return Picture(*object, std::move(sprite), layer, order, colour);
}

engine::ParticleSystem* Particles(engine::GameObject& object, const Spray& spray) {
    auto* system = object.AddComponent<engine::ParticleSystem>();
    // Stopping comes before the fields are written and playing after all of them, so the new run
    // starts with the finished settings.
    if (spray.restart) system->Stop(true);
    system->loop = spray.loop;
    // A looping spray with count 40 gets rate 40 and no burst of its own; a one-off with count 18
    // gets rate 0 and a single burst of 18 at time 0.
    system->rateOverTime = spray.loop ? static_cast<float>(spray.count) : 0;
    if (!spray.loop) system->bursts = {{0, spray.count}};
    system->duration = spray.duration;
    system->startLifetime = spray.lifetime;
    system->startSpeed = spray.speed;
    system->startSize = spray.size;
    system->startColor = spray.colour;
    system->colorOverLifetimeEnd = spray.endColour;
    system->sizeOverLifetimeEnd = spray.endSize;
    system->SetSortingLayerName("Effects");
    if (spray.restart) system->Play();
    return system;
}

engine::ParticleSystem* ChildParticles(engine::GameObject& parent, const std::string& name,
                                       const Spray& spray) {
    return Particles(*engine::GameObject::Create(name, &parent), spray);
}

}  // namespace LookParts
