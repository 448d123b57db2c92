#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ObjectPool.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/specials/InGameBallParts.h"
#include "gameplay/specials/SpecialBallEffect.h"
#include "gameplay/specials/SpecialBallEffectsTypes.h"

namespace Scenes::SceneGame::BallPool {

// The level's pools of marble overlays, one per kind. Idle part sets are inactive children of the
// pool object; a part set that is out belongs to the marble that took it.
class SpecialEffectsPool : public MonoSingleton<SpecialEffectsPool> {
public:
    static constexpr size_t MaxIdle = 100000;
    static constexpr size_t DefaultCapacity = 200;

    // Takes a part set of the kind (made when its pool is empty) and activates its parts.
    InGameBallParts GetBallPart(SpecialBallEffectsTypes type);
    // Gives a part set back and deactivates it; an absent one is ignored, a double return is
    // logged and changes nothing.
    void ReleaseBallPart(const std::optional<InGameBallParts>& obj, SpecialBallEffectsTypes type);

    size_t IdleCount(SpecialBallEffectsTypes type) const;

    std::vector<SpecialBallEffect> specialEffects;

    void Start() override { BuildPools(); }

private:
    using Pool = engine::ObjectPool<InGameBallParts>;
    void BuildPools();
    InGameBallParts Create(const SpecialBallEffect& effect);
    static void SetActive(const InGameBallParts& parts, bool active);

    bool built_ = false;
    std::map<SpecialBallEffectsTypes, std::unique_ptr<Pool>> _poolOfSpecialEffects;
};

}  // namespace Scenes::SceneGame::BallPool
