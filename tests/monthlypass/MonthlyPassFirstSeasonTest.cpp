// A player's whole first season of the pass on the real home screen, through the pass's real
// popups and views, from the door to the home screen's play-button tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/JsonRecord.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenActivatePlayButtonTutorialMessage.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMainPopup.h"
#include "monthlypass/MonthlyPassService.h"
#include "monthlypass/MonthlyPassTemplates.h"
#include "monthlypass/MonthlyPassTutorial.h"
#include "monthlypass/MonthlyPassUIController.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "shell/popups/HomescreenDialoguePopup.h"
#include "shell/popups/SystemPopups.h"
#include "shop/RewardItem.h"
#include "shop/PopupShopPurchase.h"
#include "support/EconomyFixture.h"
#include "support/HomescreenFixture.h"
#include "support/MonthlyPassStoreFixture.h"
#include "support/MonthlyPassTestSupport.h"

namespace {

using namespace MonthlyPass::Logic;
using MonthlyPass::View::MonthlyPassMainPopup;
using MonthlyPass::View::MonthlyPassTutorial;
namespace ces = CustomEventSystem;

// Plays a new player's onboarding from end to end: door, dialogue, banner step, main popup, first
// reward, quests tab, and the close that leads to the play button's tutorial. The season flow runs
// as a routine while the test answers each popup in turn, and the next one appears only after that
// answer. TopBecomes waits for a popup and StepButton for the tutorial button that can be pressed.
// The service, the controller's shared state and the notifier carry the progress between steps, so
// no step can be run by itself.
class FirstSeasonTest : public testsupport::HomescreenTestBase {
protected:
    FirstSeasonTest() {
        platform::InstallConnectivityProbe(std::make_unique<platform::FakeConnectivityProbe>());
        SystemPopups::RegisterTemplates();
        PopupTutorial::RegisterTemplate();
        PopupShopPurchase::RegisterTemplate();
        RewardItem::RegisterTemplate();
        MonthlyPass::View::MonthlyPassTemplates::Register();
        testsupport::CopyMonthlyPassClips();
        KSkin::Lists skin;
        skin.Templates = {{"main_screen_icon", "MonthlyPassMainScreenIcon"},
                          {"main_screen_banner", "MonthlyPassMainScreenBanner"}};
        KPlayer::TestSkin = KSkin("monthlypass", skin);
        MonthlyPassUIController::ResetForTests();
        // Counts the message that ends the onboarding; the test expects exactly one, even after a
        // second start.
        playTutorial = ces::Notifier::Instance().Subscribe<ces::HomescreenActivatePlayButtonTutorialMessage>(
            [this](const auto&) { ++playTutorials; });
    }
    ~FirstSeasonTest() override {
        KPlayer::TestSkin.reset();
        service->Dispose();
        MonthlyPassUIController::ResetForTests();
        platform::InstallConnectivityProbe(nullptr);
    }
    void Settle() {
        ASSERT_TRUE(RunUntilReal([&] { return service->InitializationsRunning() == 0; }));
        ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
    }
    // Runs frames until the wanted type is on top and returns false once the limit is used up. The
    // default of 400 frames is between six and seven seconds at 60 frames a second.
    bool TopBecomes(PopupType type, int frames = 400) {
        return RunUntil([&] { return Top() == type; }, frames);
    }
    template <class T>
    T* TopAs() const {
        // Gives null in three cases: the stack is empty, the popup's object is gone, or it holds
        // no T.
        auto top = popups->popupStack.Top();
        engine::GameObject* o = top ? top->popupObject.get() : nullptr;
        return o ? o->GetComponentInChildren<T>(true) : nullptr;
    }
    // The pass tutorial's step button that is showing.
    engine::Button* StepButton(engine::Handle<engine::Button> MonthlyPassTutorial::*button) {
        auto* tutorial = TopAs<MonthlyPassTutorial>();
        if (!tutorial) return nullptr;
        // The pointer to member picks which step's button to read. Null means that no pass
        // tutorial is on top, the button is unset, or it is inactive in the hierarchy, so waiting
        // for a non-null result means waiting for that step.
        engine::Button* b = (tutorial->*button).get();
        return b && b->gameObject().activeInHierarchy() ? b : nullptr;
    }

    testsupport::MonthlyPassStandIn store;
    std::shared_ptr<MonthlyPassService> service = std::make_shared<MonthlyPassService>();
    // Declared before the subscription that increments it through this, so the subscription is
    // destroyed first.
    int playTutorials = 0;
    ces::Subscription playTutorial;
};

TEST_F(FirstSeasonTest, FromTheDoorToThePlayButtonTutorialAndNeverAgain) {
    // The first goal is 0, so a player without any XP has already reached it and has a reward to
    // claim in the tutorial.
    auto config = testsupport::PassConfig({0, 100, 150});
    config->MilestoneTrackConfig.Milestones[0].MilestoneNumber = 0;
    service->SetConfig(config);
    // Stored as plain starting data, without setting LastSeasonSeen, so the season still counts as
    // new and the flow runs.
    store.SetData(engine::JsonRecord::ToText(MonthlyPassData::CreateStartingData(*config)));
    service->TryInitialize();
    Settle();
    Arrive();
    // Started only after the service has settled and the player is home: the flow opens popups
    // there and needs the loaded season.
    engine::Routines::Start(service->TryStartNewSeasonFlow());
    Settle();

    // The door opens and its timeline closes it; the heroine's dialogue follows the blocker.
    ASSERT_EQ(Top(), PopupType::MonthlyPassOpenDoorPopup);
    // Nothing is pressed here; the longer limit covers the door's timeline, which closes the popup
    // by itself.
    ASSERT_TRUE(TopBecomes(PopupType::HomescreenDialoguePopup, 600));
    auto* dialogue = TopAs<HomescreenDialoguePopup>();
    ASSERT_NE(dialogue, nullptr);
    dialogue->OnContinueButtonClick();

    // The banner step: its tap opens the main popup on the pass tab in onboarding mode.
    ASSERT_TRUE(TopBecomes(PopupType::PopupTutorial));
    // The tutorial popup can be on top before its step button is active, so the button gets its
    // own wait before it is pressed.
    ASSERT_TRUE(RunUntil([&] { return StepButton(&MonthlyPassTutorial::bannerButton) != nullptr; }, 60));
    ASSERT_TRUE(StepButton(&MonthlyPassTutorial::bannerButton)->Press());
    ASSERT_TRUE(TopBecomes(PopupType::MonthlyPassMainPopup));
    // Kept for the rest of the test: the tutorial and reward popups will cover the main popup, and
    // TopAs would no longer find it.
    auto* main = TopAs<MonthlyPassMainPopup>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->selectedTab(), MonthlyPassMainPopup::SelectedTab::Pass);
    EXPECT_TRUE(main->Data().OnboardingFlowInProgress);

    // The first-reward step once the popup has opened: the claim marks the season seen.
    ASSERT_TRUE(TopBecomes(PopupType::PopupTutorial));
    ASSERT_TRUE(RunUntil([&] { return StepButton(&MonthlyPassTutorial::firstRewardButton) != nullptr; }, 60));
    ASSERT_TRUE(StepButton(&MonthlyPassTutorial::firstRewardButton)->Press());
    ASSERT_TRUE(TopBecomes(PopupType::PopupShopPurchase, 600));
    // Lets the claim finish before the season mark and the claimed reward are read from the
    // service's data.
    Settle();
    EXPECT_TRUE(service->IsCurrentSeasonSeen());
    EXPECT_TRUE(service->Dao()->Data()->MilestoneTrackPlayerData.Milestones.front().RegularRewardClaimed);

    // The reward popup's close starts the quests-tab step; its tap reveals the quests one by one.
    popups->ClosePopupByType(PopupType::PopupShopPurchase);
    ASSERT_TRUE(TopBecomes(PopupType::PopupTutorial));
    ASSERT_TRUE(RunUntil([&] { return StepButton(&MonthlyPassTutorial::questsTabButton) != nullptr; }, 60));
    ASSERT_TRUE(StepButton(&MonthlyPassTutorial::questsTabButton)->Press());
    Frames(2);
    EXPECT_EQ(main->selectedTab(), MonthlyPassMainPopup::SelectedTab::Quests);
    // Must hold before the wait below. If the reveal had never begun, waiting for its end would
    // succeed at once and prove nothing.
    ASSERT_TRUE(main->questsTab->IsRevealing());
    ASSERT_TRUE(RunUntil([&] { return !main->questsTab->IsRevealing(); }, 200));
    for (auto& view : main->questsTab->questViews) EXPECT_TRUE(view->gameObject().activeSelf());

    // The close: the quests fly into the icon, the drawer opens, then the play button's tutorial.
    main->Close();
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(icon, nullptr);
    // For three quests, closing (0.25 s), flight (2.4 s) and the pause after the drawer (0.5 s)
    // add up to 3.15 s, about 189 frames, well inside the limit.
    ASSERT_TRUE(RunUntil([&] { return playTutorials == 1; }, 400));
    EXPECT_TRUE(icon->drawer->IsOpen());
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassMainPopup));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupBlocker));
    EXPECT_FALSE(service->UIController()->OnboardingFlowInProgress);
    EXPECT_EQ(Top(), PopupType::PopupTutorial) << "the home screen points at its play button";
    // The play button's tutorial has the same popup type as the pass's own steps; the inactive
    // banner button tells them apart.
    EXPECT_EQ(TopAs<MonthlyPassTutorial>()->bannerButton->gameObject().activeInHierarchy(), false);

    // A second start of the same season runs none of it.
    popups->HideAllPopups();
    // The stack has just been emptied, so a popup on top after these 200 frames could only come
    // from the second start.
    engine::Routines::Start(service->TryStartNewSeasonFlow());
    Frames(200);
    EXPECT_EQ(Top(), PopupType::None);
    EXPECT_FALSE(service->UIController()->OnboardingFlowInProgress);
    EXPECT_EQ(playTutorials, 1);
}

}  // namespace
