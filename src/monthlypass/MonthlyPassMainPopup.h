#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/Subscription.h"
#include "liveops/ui/TimerUI.h"
#include "monthlypass/MonthlyPassMilestonesUI.h"
#include "monthlypass/MonthlyPassProgressBar.h"
#include "monthlypass/MonthlyPassQuestsUI.h"
#include "shell/popups/PopupBase.h"

namespace MonthlyPass::View {

// The pass's main screen: the milestone track and the quests in two tabs, the season timer, the
// XP bar, the info and activate-premium buttons and the call-to-action badge. Opened by the
// onboarding, its closing also flies the quests into the home-screen icon.
class MonthlyPassMainPopup : public PopupBase {
public:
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
    enum class SelectedTab { None, Pass, Quests };

    static void RegisterTemplate();

    engine::Handle<engine::Button> infoButton, activatePremium, passTabButton, questsTabButton;
    engine::Handle<TimerUI> timerUI;
    engine::Handle<engine::GameObject> premiumActivated;
    engine::Handle<MonthlyPassProgressBar> progressBar;
    engine::Handle<engine::CanvasGroup> ctaCanvasGroup;
    engine::Handle<MonthlyPassMilestonesUI> passTab;
    engine::Handle<MonthlyPassQuestsUI> questsTab;

    PopupType popupType() const override { return PopupType::MonthlyPassMainPopup; }
    // Parameter 0: the PopupData. A TabToShow outside the two tabs throws std::out_of_range.
    void OnShow(const Parameters& params) override;
    void Open() override;
    void Close() override;
    void SelectPassTab();
    void SelectQuestsTab();
    void FinishedOpeningEvent();
    void CloseEvent();

    SelectedTab selectedTab() const { return _selectedTab; }
    const PopupData& Data() const { return _data; }

    void Awake() override;

private:
    engine::Animator* PopupAnimator();
    void ShowPremium(bool active);
    void OpenQuestsTabTutorial();
    static engine::Routine TutorialClose(engine::Handle<MonthlyPassMainPopup> popup, engine::Vector3 iconPosition);

    PopupData _data;
    SelectedTab _selectedTab = SelectedTab::None;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
};

}  // namespace MonthlyPass::View
