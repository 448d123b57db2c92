// The pass's main popup over a real pass: tabs, badge, premium, closing and the track's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/Templates.h"
#include "engine/ui/UIDriver.h"
#include "foundation/messages/HomescreenActivatePlayButtonTutorialMessage.h"
#include "monthlypass/MonthlyPassMainPopup.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassMainPopup;
using TabType = MonthlyPassMainPopup::PopupData::TabType;
namespace ces = CustomEventSystem;

// Checks the pass's main popup as the UI controller opens it over an initialised pass. A test
// prepares the pass with Initialised, asks for a tab through ShowMainPopup, lets frames pass until
// the opening has ended and then reads the popup on top of the stack. Tabs and animations are
// judged by the animator's state names, and the talk with the rest of the game by messages counted
// on the notifier. CountPosts has to come before the posts it should count.
class MainPopupTest : public PassTest {
protected:
    MainPopupTest() { MonthlyPassMainPopup::RegisterTemplate(); }
    ~MainPopupTest() override { engine::Templates::Unregister("MonthlyPassMainPopup"); }

    // Searches the stack on each call, so the result is null as soon as the popup has gone or
    // another one covers it.
    MonthlyPassMainPopup* Popup() const {
        auto top = popups->popupStack.Top();
        engine::GameObject* o = top ? top->popupObject.get() : nullptr;
        return o ? o->GetComponent<MonthlyPassMainPopup>() : nullptr;
    }
    // Layer 1 of the animator holds the tab transitions, layer 0 the opening and closing. Both
    // helpers dereference Popup(), so they need the main popup on top.
    std::string TabState() const { return Popup()->popupBaseAnimator->GetCurrentAnimatorStateInfo(1).name; }
    std::string BaseState() const { return Popup()->popupBaseAnimator->GetCurrentAnimatorStateInfo(0).name; }
    // The map creates a missing entry as 0, so a message that was never posted reads as 0, and so
    // does one for which CountPosts was never called.
    template <class M>
    int Count() {
        return counts[typeid(M).name()];
    }
    // Each call adds a subscription; calling it twice for one message type would count every post
    // double.
    template <class M>
    void CountPosts() {
        subs.push_back(ces::Notifier::Instance().Subscribe<M>([this](const M&) { ++counts[typeid(M).name()]; }));
    }

    static std::string PathOf(engine::GameObject& object) {
        std::string path = object.name();
        for (engine::GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
        return path;
    }

    // Declared before subs, whose handlers write into it, so the subscriptions are destroyed
    // first.
    std::map<std::string, int> counts;
    std::vector<ces::Subscription> subs;
    engine::UIDriver ui{*app};
};

TEST_F(MainPopupTest, OpensAnimatedOnThePassTabAndSwitchesTabsWithTheirTriggers) {
    Initialised(testsupport::PassConfig({10, 20}));
    service->UIController()->ShowMainPopup(TabType::PassTab);
    // Sixty frames, one second, carry the opening animation to its end; the base layer then rests
    // in "Shown".
    Frames(60);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(BaseState(), "Shown");
    EXPECT_EQ(TabState(), "EntryToPass");
    // The selected tab's button is switched off and the other one stays on, so the open tab cannot
    // be pressed again.
    EXPECT_FALSE(Popup()->passTabButton->interactable());
    Popup()->SelectQuestsTab();
    // The animator needs one frame to act on the trigger. State names read from-to, so
    // "PassToQuests" also proves which tab was left.
    Frames(1);
    EXPECT_EQ(TabState(), "PassToQuests");
    EXPECT_FALSE(Popup()->questsTabButton->interactable());
    EXPECT_TRUE(Popup()->passTabButton->interactable());
    Popup()->SelectPassTab();
    Frames(1);
    EXPECT_EQ(TabState(), "QuestsToPass");
    EXPECT_FALSE(Popup()->passTabButton->interactable());
}

}  // namespace
}  // namespace passtest

namespace passtest {
namespace {

TEST_F(MainPopupTest, ProgressSinceTheLastLookOpensTheQuestsTabWhateverWasAsked) {
    Initialised(testsupport::PassConfig({10, 20}));
    // The last look saw the first quest one step behind where it stands now.
    MonthlyPassUIController::SharedState().PopupQuestData->at(0).Progress -= 1;
    // The snapshot was set back, not the quest, so the live progress is one ahead of it. That
    // difference outweighs the PassTab asked for here.
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->selectedTab(), MonthlyPassMainPopup::SelectedTab::Quests);
    // The popup enters straight on the quests tab; a detour through the pass tab would end in
    // "PassToQuests".
    EXPECT_EQ(TabState(), "EntryToQuests");
}

TEST_F(MainPopupTest, TheBadgeShowsOnlyAwayFromThePassTabAndIsAnsweredThereWhileOpen) {
    Initialised(testsupport::PassConfig({10, 20}));
    CountPosts<ces::MonthlyPassCtaDisableMessage>();
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    auto& bus = ces::Notifier::Instance();
    // Taken after the opening, because showing the pass tab may post the disabling message by
    // itself; only the answer to the next message should count.
    const int before = Count<ces::MonthlyPassCtaDisableMessage>();
    bus.Notify(ces::MonthlyPassCtaEnableMessage{});
    EXPECT_EQ(Popup()->ctaCanvasGroup->alpha(), 0.f);
    EXPECT_EQ(Count<ces::MonthlyPassCtaDisableMessage>(), before + 1) << "answered with the disabling message";

    Popup()->SelectQuestsTab();
    bus.Notify(ces::MonthlyPassCtaEnableMessage{});
    EXPECT_EQ(Popup()->ctaCanvasGroup->alpha(), 1.f);
    Popup()->SelectPassTab();
    EXPECT_EQ(Popup()->ctaCanvasGroup->alpha(), 0.f) << "looking at the pass clears the badge";

    Popup()->Close();
    // A fresh baseline, since SelectPassTab and Close may have added posts of their own.
    const int closing = Count<ces::MonthlyPassCtaDisableMessage>();
    bus.Notify(ces::MonthlyPassCtaEnableMessage{});
    EXPECT_EQ(Count<ces::MonthlyPassCtaDisableMessage>(), closing) << "ignored while the popup closes";
}

TEST_F(MainPopupTest, PremiumActivatedWhileOpenSwapsTheButtonForTheMark) {
    Initialised(testsupport::PassConfig({10, 20}));
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    EXPECT_TRUE(Popup()->activatePremium->gameObject().activeSelf());
    EXPECT_FALSE(Popup()->premiumActivated->activeSelf());
    // The message alone causes the swap; nothing is bought here, and the buttons have to change
    // during Notify, without a frame between.
    ces::Notifier::Instance().Notify(ces::MonthlyPassPremiumActivatedMessage{});
    EXPECT_FALSE(Popup()->activatePremium->gameObject().activeSelf());
    EXPECT_TRUE(Popup()->premiumActivated->activeSelf());
}

TEST_F(MainPopupTest, ATabOutsideTheTwoIsAnError) {
    Initialised(testsupport::PassConfig({10, 20}));
    // Built straight from the template, without the popup controller, so the exception from OnShow
    // reaches EXPECT_THROW. The test owns the object and therefore destroys it itself.
    engine::GameObject* object = engine::Templates::Instantiate("MonthlyPassMainPopup");
    ASSERT_NE(object, nullptr);
    MonthlyPassMainPopup::PopupData data;
    data.TabToShow = static_cast<TabType>(2);
    EXPECT_THROW(object->GetComponent<MonthlyPassMainPopup>()->OnShow({data}), std::out_of_range);
    engine::GameObject::Destroy(object);
}

TEST_F(MainPopupTest, ClosingOutsideTheOnboardingHidesAtTheEndOfTheAnimation) {
    Initialised(testsupport::PassConfig({10, 20}));
    CountPosts<ces::MonthlyPassFinishOnboardingFlowMessage>();
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    ASSERT_TRUE(ui.Click(PathOf(Popup()->closeButton->gameObject()))) << ui.lastError();
    // No frame has run since the click, so the popup must still be listed as open; it may go only
    // when the animation has ended.
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::MonthlyPassMainPopup)) << "the closing animation runs first";
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassMainPopup));
    EXPECT_EQ(Count<ces::MonthlyPassFinishOnboardingFlowMessage>(), 0);
}

TEST_F(MainPopupTest, ClosingTheOnboardingsPopupEndsTheFlowThenFliesTheQuestsAndOpensTheDrawer) {
    Initialised(testsupport::PassConfig({10, 20}));
    std::vector<std::string> order;
    subs.push_back(ces::Notifier::Instance().Subscribe<ces::MonthlyPassFinishOnboardingFlowMessage>(
        [&](const auto&) { order.push_back("finish"); }));
    // Records whether the blocker was up at the very moment of the post, which could not be told
    // afterwards from the order alone.
    subs.push_back(ces::Notifier::Instance().Subscribe<ces::MonthlyPassOpenDrawerMessage>(
        [&](const auto&) { order.push_back(popups->IsPopupOpened(PopupType::PopupBlocker) ? "drawer+blocker" : "drawer"); }));
    subs.push_back(ces::Notifier::Instance().Subscribe<ces::HomescreenActivatePlayButtonTutorialMessage>([&](const auto&) {
        order.push_back(popups->IsPopupOpened(PopupType::PopupBlocker) ? "play+blocker" : "play");
    }));
    // Set before the popup is shown, because the popup is given the onboarding state with its
    // data.
    service->UIController()->OnboardingFlowInProgress = true;
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    Popup()->Close();
    EXPECT_EQ(order, std::vector<std::string>{"finish"}) << "as the closing animation begins";
    // The closing animation (0.25 s), then the flight: 0.6 + 0.5 + 3 x 0.1 + 2 x 0.1 + 0.8 s.
    Frames(150);
    // Closing and flight take 0.25 + 2.4 = 2.65 s, about 159 frames at 60 a second. After 150
    // frames the drawer's message is not yet due; the wait below allows up to 180.
    EXPECT_EQ(order, std::vector<std::string>{"finish"}) << "the quests are still flying";
    ASSERT_TRUE(RunUntil([&] { return order.size() == 2; }, 30));
    ASSERT_EQ(order, (std::vector<std::string>{"finish", "drawer+blocker"}));
    // The pause of half a second is caught between two limits: 27 frames are 0.45 s, too early,
    // and 33 are 0.55 s, just past it. By then the blocker must be gone too, hence "play" without
    // it.
    Frames(27);
    EXPECT_EQ(order.size(), 2u) << "half a second after the drawer";
    Frames(6);
    EXPECT_EQ(order, (std::vector<std::string>{"finish", "drawer+blocker", "play"}));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassMainPopup));
}

TEST_F(MainPopupTest, TheEndOfTheOpeningIsPosted) {
    Initialised(testsupport::PassConfig({10, 20}));
    CountPosts<ces::MonthlyPassMainPopupFinishedOpeningMessage>();
    service->UIController()->ShowMainPopup(TabType::PassTab);
    // Five frames fall within the opening, so nothing may be posted yet; after 35 in all the
    // message must have come exactly once.
    Frames(5);
    EXPECT_EQ(Count<ces::MonthlyPassMainPopupFinishedOpeningMessage>(), 0);
    Frames(30);
    EXPECT_EQ(Count<ces::MonthlyPassMainPopupFinishedOpeningMessage>(), 1);
}

}  // namespace
}  // namespace passtest
