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

engine::Color KTextureResources::GetColorByBallType(KBallType type) {
    const int32_t code = ToCode(type);
    const bool family = (code >= 1 && code <= 6) || (code >= 101 && code <= 106) || (code >= 121 && code <= 126) ||
                        (code >= 141 && code <= 146) || (code >= 181 && code <= 186);
    if (!family) return engine::Color::FromRGBA8(255, 255, 255, 143);
    switch (code % 10) {
        case 1: return engine::Color::FromRGBA8(255, 62, 62, 255);
        case 2: return engine::Color::FromRGBA8(17, 135, 255, 255);
        case 3: return engine::Color::FromRGBA8(118, 234, 22, 255);
        case 4: return engine::Color::FromRGBA8(255, 225, 32, 255);
        case 5: return engine::Color::FromRGBA8(173, 45, 253, 255);
        default: return engine::Color::FromRGBA8(255, 153, 0, 255);
    }
}
