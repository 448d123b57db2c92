#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Subscription.h"
#include "monthlypass/quests/QuestData.h"

namespace MonthlyPass::Logic {
class MonthlyPassQuestService;
class Quest;
}  // namespace MonthlyPass::Logic

namespace MonthlyPass::View {

class MonthlyPassDrawer;
class MonthlyPassQuestsUIResources;
using QuestSnapshot = std::shared_ptr<std::vector<Logic::QuestData>>;

// One quest in the icon's drawer: a small bar that animates from the drawer's snapshot up to
// the live quest when the player comes back from a level.
class MonthlyPassDrawerElement : public engine::Component {
public:
    static constexpr float FillDuration = 0.75f;
    static constexpr float ProgressAnimationStartDelay = 0.5f;
    static constexpr float TierUpgradeDelay = 0.5f;

    struct ViewData {
        // Points into the controller's drawer snapshot list, which it keeps alive.
        std::shared_ptr<Logic::QuestData> DrawerQuestData;
        Logic::QuestData QuestData;
        Logic::MonthlyPassQuestService* QuestService = nullptr;
        const MonthlyPassQuestsUIResources* UiResources = nullptr;
        engine::Handle<MonthlyPassDrawer> Drawer;
        std::function<void()> ButtonClick;
    };

    engine::Handle<engine::Image> fromBackground, toBackground, icon, barFill;
    engine::Handle<engine::GameObject> checkmark;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> animator;

    void Initialize(ViewData data);
    void UpgradeTransitionAnimationEvent();
    bool IsAnimating() const { return _registered; }
    const ViewData& Data() const { return _data; }

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine ProgressAnimation();
    void EndRegistration();

    ViewData _data;
    bool _registered = false;
    engine::RoutineHandle _animation;
};

// The icon's pull-out list of the three pass quests. It opens by itself when its quests have
// news, and keeps one input blocker up while any of its elements animates.
class MonthlyPassDrawer : public engine::Component {
public:
    struct ViewData {
        std::vector<std::shared_ptr<Logic::Quest>> Quests;
        QuestSnapshot DrawerQuestData;
        Logic::MonthlyPassQuestService* QuestService = nullptr;
        std::function<void()> QuestButtonClick;
    };

    std::vector<engine::Handle<MonthlyPassDrawerElement>> elements;
    engine::Handle<engine::Animator> animator;
    const MonthlyPassQuestsUIResources* uiResources = nullptr;

    void Initialize(ViewData data);
    void Toggle();
    bool IsOpen() const { return _isOpen; }
    void RegisterElementAnimationStart();
    void RegisterElementAnimationEnd();
    int ElementsCurrentlyAnimating() const { return _elementsCurrentlyAnimating; }

private:
    ViewData _data;
    bool _isOpen = false;
    int _elementsCurrentlyAnimating = 0;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
};

}  // namespace MonthlyPass::View
