/*
 * Keeps one object pool per overlay kind and lends out sets of up to two parts. The pools are
 * built once from the configured effects, at Start or at the first take or return, whichever comes
 * first. A set taken here is to be returned under the same kind, since the set itself does not
 * record it.
 */
#include "gameplay/specials/SpecialEffectsPool.h"

#include <string>

#include "engine/Templates.h"
#include "shell/KDebug.h"

namespace Scenes::SceneGame::BallPool {

void SpecialEffectsPool::BuildPools() {
    if (built_) return;
    // From here on the list of effects is no longer read, so later changes to it have no effect.
    built_ = true;
    // A later entry of a kind replaces the earlier one.
    for (const SpecialBallEffect& effect : specialEffects) {
        Pool::Callbacks callbacks;
        // The effect is captured by value, so the callback does not depend on the list element
        // staying where it is.
        callbacks.create = [this, effect] { return Create(effect); };
        callbacks.onTake = [](InGameBallParts& parts) { SetActive(parts, true); };
        callbacks.onReturn = [this](InGameBallParts& parts) {
            SetActive(parts, false);
            // A returned part may still hang on a marble; moving it back under the pool object
            // keeps it from sharing that marble's fate. Either part may be absent.
            for (engine::GameObject* part : {parts.rotateablePart.get(), parts.nonRotateablePart.get()})
                if (part) part->SetParent(&gameObject(), false);
        };
        callbacks.onDiscard = [](InGameBallParts& parts) {
            if (auto* p = parts.rotateablePart.get()) engine::GameObject::Destroy(p);
            if (auto* p = parts.nonRotateablePart.get()) engine::GameObject::Destroy(p);
        };
        _poolOfSpecialEffects[effect.ballTypeEffect] =
            std::make_unique<Pool>(std::move(callbacks), true, DefaultCapacity, MaxIdle);
    }
}

// An unconfigured kind gives an empty set, so callers must be ready for both parts to be null.
InGameBallParts SpecialEffectsPool::GetBallPart(SpecialBallEffectsTypes type) {
    BuildPools();
    auto it = _poolOfSpecialEffects.find(type);
    if (it == _poolOfSpecialEffects.end()) {
        KDebug::LogError("SpecialEffectsPool: no overlay configured for kind " +
                         std::to_string(static_cast<int>(type)));
        return {};
    }
    return it->second->Get();
}

void SpecialEffectsPool::ReleaseBallPart(const std::optional<InGameBallParts>& obj,
                                         SpecialBallEffectsTypes type) {
    if (!obj) return;
    BuildPools();
    auto it = _poolOfSpecialEffects.find(type);
    if (it == _poolOfSpecialEffects.end()) return;
    it->second->Release(*obj);
}

// Does not build the pools, so it answers 0 before they exist as well as for an unknown kind.
size_t SpecialEffectsPool::IdleCount(SpecialBallEffectsTypes type) const {
    auto it = _poolOfSpecialEffects.find(type);
    return it == _poolOfSpecialEffects.end() ? 0 : it->second->CountInactive();
}

// A part whose template name is empty or whose template yields no object stays an empty handle,
// which the callbacks above skip.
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
