// The pass's main popup over a real pass: tabs, badge, premium, closing and the track's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PassFixture.h"
#include "engine/Templates.h"
#include "engine/ui/UIDriver.h"
#include "monthlypass/MonthlyPassMainPopup.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassMainPopup;
using TabType = MonthlyPassMainPopup::PopupData::TabType;
namespace ces = CustomEventSystem;

class MainPopupTest : public PassTest {
protected:
    MainPopupTest() { MonthlyPassMainPopup::RegisterTemplate(); }
    ~MainPopupTest() override { engine::Templates::Unregister("MonthlyPassMainPopup"); }

    MonthlyPassMainPopup* Popup() const {
        auto top = popups->popupStack.Top();
        engine::GameObject* o = top ? top->popupObject.get() : nullptr;
        return o ? o->GetComponent<MonthlyPassMainPopup>() : nullptr;
    }
    std::string TabState() const { return Popup()->popupBaseAnimator->GetCurrentAnimatorStateInfo(1).name; }
    std::string BaseState() const { return Popup()->popupBaseAnimator->GetCurrentAnimatorStateInfo(0).name; }
    template <class M>
    int Count() {
        return counts[typeid(M).name()];
    }
    template <class M>
    void CountPosts() {
        subs.push_back(ces::Notifier::Instance().Subscribe<M>([this](const M&) { ++counts[typeid(M).name()]; }));
    }

    std::map<std::string, int> counts;
    std::vector<ces::Subscription> subs;
    engine::UIDriver ui{*app};
};

TEST_F(MainPopupTest, OpensAnimatedOnThePassTabAndSwitchesTabsWithTheirTriggers) {
    Initialised(testsupport::PassConfig({10, 20}));
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(BaseState(), "Shown");
    EXPECT_EQ(TabState(), "EntryToPass");
    EXPECT_FALSE(Popup()->passTabButton->interactable());
    Popup()->SelectQuestsTab();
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
