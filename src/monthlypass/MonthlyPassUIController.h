#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "foundation/Reward.h"
#include "foundation/Subscription.h"
#include "monthlypass/MonthlyPassViewData.h"

class MapUIService;

namespace MonthlyPass::Logic {

class MonthlyPassService;

// Everything the player sees of the pass goes through here: the home-screen icon and banner, the
// popups the services open, the new-season onboarding. What the bars and quests last showed is
// kept across controllers, so progress made in a level animates on the next visit.
class MonthlyPassUIController {
public:
    static constexpr float WaitSecondsBeforeFirstLioraDialog = 1.5f;
    // The store's product of the premium pass, bought anew each season.
    static constexpr const char* PremiumProductId = "monthly_pass_premium";

    MonthlyPassUIController(MonthlyPassService& service, bool keepPreviousUIProgressState);
    ~MonthlyPassUIController();
    MonthlyPassUIController(const MonthlyPassUIController&) = delete;
    MonthlyPassUIController& operator=(const MonthlyPassUIController&) = delete;
    void Dispose();

    MonthlyPassMilestoneService* MilestoneService() const;
    bool OnboardingFlowInProgress = false;

    void ShowMainPopup(View::MonthlyPassMainPopup::PopupData::TabType tabToShow);
    void ShowRewardPopup(const std::vector<Reward>& rewards);
    void ShowErrorPopup(const std::string& messageKey);
    void ShowPremiumActivatedPopup();
    void CloseMainPopup();
    static void ShowNoInternetPopup();
    void ShowInfoPopup();
    void ShowBuyPremiumPopup();
    engine::Routine ShowOnboarding();
    void RefreshIcon();
    void RefreshBanner();

    View::MonthlyPassMainScreenIcon* MainScreenIcon() const { return _mainScreenIcon.get(); }
    View::MonthlyPassMainScreenBanner* MainScreenBanner() const { return _mainScreenBanner.get(); }

    // One-shot actions run when the reward popup this controller opened has closed; a creature's
    // reveal waits there. Returns a token for taking the action back.
    static uint64_t AddRewardPopupHideAction(std::function<void()> action);
    static void RemoveRewardPopupHideAction(uint64_t token);
    static void RunRewardPopupHideActions();

    // The snapshots shared by every controller; tests read and clear them.
    struct Snapshots {
        View::ProgressSnapshot BannerXpProgressInfo;
        View::ProgressSnapshot PopupXpProgressInfo;
        View::QuestSnapshot DrawerQuestState;
        View::QuestSnapshot PopupQuestData;
        bool InitializedProgressInfo = false;
        engine::Handle<engine::GameObject> CachedIconRoot;
        engine::Handle<engine::GameObject> CachedBannerRoot;
    };
    static Snapshots& SharedState();
    static void ResetForTests();

private:
    bool OpenAndOnline() const;
    void TakeXpSnapshots();
    void TakeQuestSnapshots();
    void CreateIcon();
    void CreateBanner();
    void DestroyEntryPoints();
    engine::Routine NewSeasonFlowWithTransition(std::vector<Reward> rewards, std::shared_ptr<bool> alive);
    engine::Routine NewSeasonFlowWithoutTransition(std::shared_ptr<bool> alive);
    engine::Routine WaitAndShowFirstLioraDialog(std::shared_ptr<bool> alive);
    void OnActivateBannerTutorial();
    void OnShowCreatureTutorial();

    MonthlyPassService& _service;
    std::unique_ptr<MapUIService> _mapUIService;
    engine::Handle<View::MonthlyPassMainScreenIcon> _mainScreenIcon;
    engine::Handle<View::MonthlyPassMainScreenBanner> _mainScreenBanner;
    std::vector<CustomEventSystem::Subscription> _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace MonthlyPass::Logic
