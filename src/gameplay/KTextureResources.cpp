#include "gameplay/KTextureResources.h"

#include <algorithm>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSystem.h"

namespace {

engine::Routine RemoveAfter(engine::Handle<engine::GameObject> effect, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* object = effect.get()) engine::GameObject::Destroy(object);
}

float ParticleDuration(const engine::GameObject& effect) {
    float longest = 0;
    for (auto* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        longest = std::max(longest, particles->duration + particles->startLifetime.max);
    return longest;
}

}  // namespace

engine::GameObject* KTextureResources::SpawnEffect(const std::string& templateName,
                                                   engine::GameObject* parent, engine::Vector3 localPosition,
                                                   bool removeAfterParticles) {
    if (templateName.empty()) return nullptr;
    engine::GameObject* effect = engine::Templates::Instantiate(templateName, parent);
    if (!effect) return nullptr;
    if (parent)
        effect->transform().SetLocalPosition(localPosition);
    else
        effect->transform().SetPosition(localPosition);
    if (removeAfterParticles)
        engine::Routines::Start(RemoveAfter(effect->handle(), ParticleDuration(*effect)));
    return effect;
}
