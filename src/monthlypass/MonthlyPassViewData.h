#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Reward.h"
#include "foundation/Subscription.h"
#include "liveops/ui/TimerUI.h"
#include "monthlypass/MonthlyPassBuyPremiumPopup.h"
#include "monthlypass/MonthlyPassDrawer.h"
#include "monthlypass/MonthlyPassInfoPopup.h"
#include "monthlypass/MonthlyPassMainPopup.h"
#include "monthlypass/MonthlyPassMilestoneService.h"
#include "monthlypass/MonthlyPassPremiumActivatedPopup.h"
#include "monthlypass/quests/QuestData.h"

// What the pass's views are handed by the UI controller. The snapshots travel as shared objects:
// a view advances them in place as it animates, so the next animation starts where it stopped.
namespace MonthlyPass::Logic {
class MonthlyPassQuestService;
class Quest;
}  // namespace MonthlyPass::Logic

namespace MonthlyPass::View {

// The home-screen icon with the season's countdown and its quest drawer: a tap pulls the drawer
// out or in, or opens the no-internet popup in its offline form.
class MonthlyPassMainScreenIcon : public engine::Component {
public:
    struct ViewData {
        engine::DateTime EndDate;
        MonthlyPassDrawer::ViewData DrawerData;
        std::function<void()> OfflineOnClick;
        bool Locked = false;
        bool Offline = false;
    };
    engine::Handle<engine::Button> button;
    engine::Handle<TimerUI> timerUI;
    engine::Handle<MonthlyPassDrawer> drawer;
    engine::Handle<engine::Animator> animator;

    void Initialize(ViewData data);
    void OnButtonClick();
    const ViewData& Data() const { return _data; }
    void OnEnable() override;

private:
    ViewData _data;
    bool _wired = false;
    CustomEventSystem::Subscription _squish;
};

// The home-screen banner with the XP bar; not pressable while the pass is locked.
class MonthlyPassMainScreenBanner : public engine::Component {
public:
    struct ViewData {
        std::function<void()> ClickAction;
        MonthlyPassProgressBar::ViewData ProgressBarData;
        bool Locked = false;
        bool Offline = false;
        int32_t MinLevel = 0;
    };
    // Optional parts of the look: the XP bar, the text shown instead while locked, and the
    // call-to-action badge, which follows the pass's call-to-action messages.
    engine::Handle<MonthlyPassProgressBar> progressBar;
    engine::Handle<engine::Text> lockedText;
    engine::Handle<engine::GameObject> ctaBadge;

    void Initialize(ViewData data);
    const ViewData& Data() const { return _data; }
    void OnEnable() override;
    void OnDisable() override;

private:
    ViewData _data;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
};

}  // namespace MonthlyPass::View
