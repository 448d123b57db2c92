#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "foundation/Subscription.h"

namespace MonthlyPass::Logic {
class MonthlyPassService;
}

namespace MonthlyPass::View {

// One of the pass's six creatures on the home screen: hidden until owned.
class MonthlyPassCreature : public engine::Component {
public:
    static constexpr float UnlockAnimationDelay = 0.5f;
    static constexpr float TutorialDelay = 0.75f;

    void Initialize(bool unlocked);
    // Pops the creature in after `delay`, with input blocked while it lands.
    void ShowCreature(float delay);
    engine::Animator* CreatureAnimator();

private:
    engine::Routine Reveal(float delay);
    engine::Handle<engine::Animator> _animator;
};

// The six creatures, by creature index; lives with the home screen.
class MonthlyPassCreatureController : public engine::Component {
public:
    static constexpr const char* TemplateName = "MonthlyPassCreatures";
    std::array<engine::Handle<MonthlyPassCreature>, 6> creatures;
    // The pass whose creatures are shown; the live-ops service's when none is set.
    Logic::MonthlyPassService* service = nullptr;

    static void RegisterTemplate();
    void Start() override;

private:
    Logic::MonthlyPassService* Service() const;
    bool PassShown() const;
    void InitializeCreatures();
    std::vector<CustomEventSystem::Subscription> _subscriptions;
};

}  // namespace MonthlyPass::View
