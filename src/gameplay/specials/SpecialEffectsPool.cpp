#include "gameplay/specials/SpecialEffectsPool.h"

#include <algorithm>
#include <string>

#include "engine/Templates.h"
#include "shell/KDebug.h"

namespace Scenes::SceneGame::BallPool {

void SpecialEffectsPool::BuildPools() {
    if (built_) return;
    built_ = true;
    for (const SpecialBallEffect& effect : specialEffects)
        _poolOfSpecialEffects[effect.ballTypeEffect] = Pool{effect, {}};
}

InGameBallParts SpecialEffectsPool::GetBallPart(SpecialBallEffectsTypes type) {
    BuildPools();
    auto it = _poolOfSpecialEffects.find(type);
    if (it == _poolOfSpecialEffects.end()) {
        KDebug::LogError("SpecialEffectsPool: no overlay configured for kind " +
                         std::to_string(static_cast<int>(type)));
        return {};
    }
    Pool& pool = it->second;
    InGameBallParts parts;
    if (pool.idle.empty()) {
        parts = Create(pool.effect);
    } else {
        parts = pool.idle.back();
        pool.idle.pop_back();
    }
    SetActive(parts, true);
    return parts;
}

void SpecialEffectsPool::ReleaseBallPart(const std::optional<InGameBallParts>& obj,
                                         SpecialBallEffectsTypes type) {
    if (!obj) return;
    BuildPools();
    auto it = _poolOfSpecialEffects.find(type);
    if (it == _poolOfSpecialEffects.end()) return;
    Pool& pool = it->second;
    if (std::find(pool.idle.begin(), pool.idle.end(), *obj) != pool.idle.end()) {
        KDebug::LogError("SpecialEffectsPool: a part set was returned twice");
        return;
    }
    if (pool.idle.size() >= MaxIdle) {
        if (auto* p = obj->rotateablePart.get()) engine::GameObject::Destroy(p);
        if (auto* p = obj->nonRotateablePart.get()) engine::GameObject::Destroy(p);
        return;
    }
    SetActive(*obj, false);
    for (engine::GameObject* part : {obj->rotateablePart.get(), obj->nonRotateablePart.get()})
        if (part) part->SetParent(&gameObject(), false);
    pool.idle.push_back(*obj);
}

size_t SpecialEffectsPool::IdleCount(SpecialBallEffectsTypes type) const {
    auto it = _poolOfSpecialEffects.find(type);
    return it == _poolOfSpecialEffects.end() ? 0 : it->second.idle.size();
}

InGameBallParts SpecialEffectsPool::Create(const SpecialBallEffect& effect) {
    InGameBallParts parts;
    if (!effect.rotateablePart.empty())
        if (auto* o = engine::Templates::Instantiate(effect.rotateablePart, &gameObject()))
            parts.rotateablePart = o->handle();
    if (!effect.nonRotateablePart.empty())
        if (auto* o = engine::Templates::Instantiate(effect.nonRotateablePart, &gameObject()))
            parts.nonRotateablePart = o->handle();
    return parts;
}

void SpecialEffectsPool::SetActive(const InGameBallParts& parts, bool active) {
    if (auto* p = parts.rotateablePart.get()) p->SetActive(active);
    if (auto* p = parts.nonRotateablePart.get()) p->SetActive(active);
}

}  // namespace Scenes::SceneGame::BallPool
