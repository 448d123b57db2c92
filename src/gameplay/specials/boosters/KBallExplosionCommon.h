#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The burst of one ordinary marble: a flare, then after a short random delay its animation,
// whose pop is silent while SpecialOn is set (a storm of bursts sounds as the booster, not as a
// hundred pops).
class KBallExplosionCommon : public engine::Component {
public:
    static constexpr const char* TemplateName = "BallExplosionCommon";
    // Its look drawn in code, for the template and for a copy made without one.
    static void BuildTemplate(engine::GameObject& root);
    static inline bool SpecialOn = false;
    static constexpr const char* AnimationState = "BallExplodeRegularNew";

    // Upper bound of the random start delay, in seconds.
    static constexpr float MaxDelay = 0.17f;
    float delay = MaxDelay;
    engine::Handle<engine::SpriteRenderer> flareImage;
    std::vector<engine::SpritePtr> popFlares;
    std::vector<std::string> pops{"BallPop1", "BallPop2"};
    // Runs when the burst starts (the level's emitter throws its particles there).
    std::function<void()> onPlay;

    void Playanim();
    void PlaySoundPop();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine DelayedStart();
    int pop_ = -1;
};
