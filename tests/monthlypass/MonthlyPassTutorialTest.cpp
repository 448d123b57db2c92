// The pass's onboarding steps inside the tutorial popup: each shows only its own hole and
// catcher, and a tap posts its messages before or after the popup hides.
#include "monthlypass/MonthlyPassTutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDriver.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MonthlyOnboardingCompleteMessage.h"
#include "foundation/messages/MonthlyPassBannerClickedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassFirstRewardClaimedInTutorialMessage.h"
#include "foundation/messages/MonthlyPassQuestsTabClickedInTutorialMessage.h"
#include "levelflow/tutorials/PopupTutorial.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/EngineFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
namespace ces = CustomEventSystem;
using MonthlyPass::View::MonthlyPassTutorial;

// Opens the tutorial popup through the real popup controller and taps it through the UI driver,
// while recording what is posted. The popup's template is registered before the controller is
// created, so a step can be shown as soon as the constructor is done.
class MonthlyPassTutorialTest : public testsupport::EngineTest {
protected:
    MonthlyPassTutorialTest() {
        PopupTutorial::RegisterTemplate();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        Record<ces::MonthlyPassBannerClickedInTutorialMessage>("banner");
        Record<ces::MonthlyPassFirstRewardClaimedInTutorialMessage>("first reward");
        Record<ces::MonthlyOnboardingCompleteMessage>("complete");
        Record<ces::MonthlyPassQuestsTabClickedInTutorialMessage>("quests tab");
    }

    // Notes each message and whether the tutorial popup was still open when it came.
    template <class Message>
    void Record(std::string name) {
        subscriptions.push_back(ces::Notifier::Instance().Subscribe<Message>([this, name](const Message&) {
            // The popup is queried while the message is being delivered, so true means it was
            // posted before the hide and false after it. Asking later would give false for all of
            // them.
            posted.emplace_back(name, popups->IsPopupOpened(PopupType::PopupTutorial));
        }));
    }
    // Returns the tutorial part of the topmost popup, or null when no popup opened or it is of
    // another kind, so the test can fail on an assertion instead of a crash.
    MonthlyPassTutorial* Show(Extensions::Parameters params) {
        popups->ShowPopupNow(PopupType::PopupTutorial, std::move(params), true);
        Frames(2);
        auto top = popups->popupStack.Top();
        engine::GameObject* object = top ? top->popupObject.get() : nullptr;
        PopupTutorial* popup = object ? object->GetComponent<PopupTutorial>() : nullptr;
        return popup ? popup->monthlyPassTutorial.get() : nullptr;
    }
    static engine::Vector2 OnScreen(const engine::GameObject& o) {
        return engine::RectTransformUtility::CenterOnScreen(*engine::RectTransformOf(o));
    }

    Popups* popups = nullptr;
    engine::UIDriver ui{*app};
    std::vector<std::pair<std::string, bool>> posted;
    // Declared after posted, and so destroyed before the list its handlers write to.
    std::vector<ces::Subscription> subscriptions;
};

TEST_F(MonthlyPassTutorialTest, EachStepShowsOnlyItsPartsAndPostsInItsOrder) {
    const engine::Vector3 at{180, 420, 0};
    const struct {
        const char* name;
        std::any signal;
        // Also the index into the mask and button arrays below, whose order has to match.
        int step;  // banner, first reward, quests tab
        std::vector<std::pair<std::string, bool>> posted;
    } cases[] = {
        {"banner", MonthlyPassBannerTutorialSignal{at}, 0, {{"banner", true}}},
        {"first reward",
         MonthlyPassFirstRewardTutorialSignal{at},
         1,
         {{"first reward", false}, {"complete", false}}},
        {"quests tab", MonthlyPassQuestsTabTutorialSignal{at}, 2, {{"quests tab", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all cases, so messages of the previous step must be dropped
        // first.
        posted.clear();
        MonthlyPassTutorial* pass = Show({c.signal, TutorialRecords::Hand(0, 0, 0)});
        ASSERT_NE(pass, nullptr);
        const engine::GameObject* masks[] = {pass->bannerMask.get(), pass->firstRewardMask.get(),
                                             pass->questsTabMask.get()};
        const engine::Button* buttons[] = {pass->bannerButton.get(), pass->firstRewardButton.get(),
                                           pass->questsTabButton.get()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(masks[i]->activeSelf(), i == c.step) << i;
            EXPECT_EQ(buttons[i]->gameObject().activeSelf(), i == c.step) << i;
        }
        // The signal's position has to move both parts. If the hole and the catcher drifted apart,
        // the player would see one spot and have to tap another.
        EXPECT_NEAR(masks[c.step]->transform().position().x, at.x, 1e-3);
        EXPECT_NEAR(buttons[c.step]->transform().position().y, at.y, 1e-3);
        const engine::Vector2 press = OnScreen(buttons[c.step]->gameObject());
        // Makes sure that nothing lies over the catcher at this point. Otherwise the tap would go
        // elsewhere, and the missing messages would be harder to explain.
        ASSERT_EQ(ui.TopAt(press), &buttons[c.step]->gameObject());
        ui.TapAt(press);
        // Gives the popup time to close, since two of the three steps post after it has hidden.
        Frames(2);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupTutorial));
        EXPECT_EQ(posted, c.posted);
    }
}

}  // namespace
