#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "foundation/Reward.h"
#include "monthlypass/MonthlyPassBuyPremiumPopup.h"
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

using ProgressSnapshot = std::shared_ptr<Logic::MonthlyPassMilestoneService::ProgressInfo>;
using QuestSnapshot = std::shared_ptr<std::vector<Logic::QuestData>>;

struct MonthlyPassProgressBar {
    struct ViewData {
        ProgressSnapshot ProgressInfo;
        Logic::MonthlyPassMilestoneService* MilestoneService = nullptr;
    };
};

struct MonthlyPassRewardView {
    struct ViewData {
        std::vector<Reward> Rewards;
        bool Locked = false;
        bool Claimed = false;
        bool Premium = false;
        bool PremiumActivated = false;
        bool Chest = false;
        std::function<void()> ClaimAction;
        std::function<void()> PremiumLockedAction;
    };
};

struct MonthlyPassMilestoneView {
    struct ViewData {
        int32_t MilestoneNumber = 0;
        MonthlyPassRewardView::ViewData Regular;
        MonthlyPassRewardView::ViewData Premium;
        bool PremiumActivated = false;
        bool OnboardingFlowInProgress = false;
    };
};

struct MonthlyPassMilestonesUI {
    struct ViewData {
        std::vector<MonthlyPassMilestoneView::ViewData> Milestones;
        int32_t LastUnlockedMilestoneNumber = 0;
        bool OnboardingFlowInProgress = false;
    };
};

struct MonthlyPassMainPopup {
    struct PopupData {
        enum class TabType : int32_t { PassTab = 0, QuestsTab = 1 };
        std::function<void()> InfoAction;
        std::function<void()> ActivatePremiumAction;
        MonthlyPassMilestonesUI::ViewData PassTabData;
        QuestSnapshot QuestData;
        TabType TabToShow = TabType::PassTab;
        Logic::MonthlyPassQuestService* QuestService = nullptr;
        engine::DateTime EndTime;
        bool PremiumActivated = false;
        MonthlyPassProgressBar::ViewData ProgressBarData;
        bool OnboardingFlowInProgress = false;
        engine::Vector3 IconWorldPosition{};
    };
};

struct MonthlyPassDrawer {
    struct ViewData {
        std::vector<std::shared_ptr<Logic::Quest>> Quests;
        QuestSnapshot DrawerQuestData;
        Logic::MonthlyPassQuestService* QuestService = nullptr;
        std::function<void()> QuestButtonClick;
    };
};

struct MonthlyPassInfoPopup {
    struct PopupData {};
};

// The home-screen icon with its quest drawer. Its look is the skin template's; a tap on its
// button opens the quests tab, or the no-internet popup in its offline form.
class MonthlyPassMainScreenIcon : public engine::Component {
public:
    struct ViewData {
        engine::DateTime EndDate;
        MonthlyPassDrawer::ViewData DrawerData;
        std::function<void()> OfflineOnClick;
        bool Locked = false;
        bool Offline = false;
    };
    void Initialize(ViewData data);
    const ViewData& Data() const { return _data; }

private:
    ViewData _data;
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
    void Initialize(ViewData data);
    const ViewData& Data() const { return _data; }

private:
    ViewData _data;
};

}  // namespace MonthlyPass::View
