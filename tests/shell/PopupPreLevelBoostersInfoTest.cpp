#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "gameplay/specials/boosters/PopupPreLevelBoostersInfo.h"
#include "support/PopupFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

class PopupPreLevelBoostersInfoTest : public testsupport::PopupTest {
protected:
    PopupPreLevelBoostersInfoTest() { PopupPreLevelBoostersInfo::RegisterTemplate(); }
    ~PopupPreLevelBoostersInfoTest() override { engine::Templates::Unregister(PopupPreLevelBoostersInfo::TemplateName); }
};

TEST_F(PopupPreLevelBoostersInfoTest, OpensOverTheLevelStartTakesItsTogglesAndClosesWithItsSounds) {
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<PreLevelBoosterButton>();
    const std::vector<engine::Handle<PreLevelBoosterButton>> toggles{toggle->handle<PreLevelBoosterButton>()};
    manager->ShowPopupNow(PopupType::PopupLoading);
    manager->ShowPopupOver(PopupType::PopupPreLevelBoostersInfo, {std::any(toggles)});
    auto* popup = Top<PopupPreLevelBoostersInfo>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->buttons.size(), 1u);
    EXPECT_EQ(popup->buttons[0].get(), toggle);
    ASSERT_NE(popup->animator.get(), nullptr);
    EXPECT_EQ(popup->animator->GetCurrentAnimatorStateInfo().name, "PopupDefault_in");

    Frames(30);
    const size_t before = recorder.Played().size();
    popup->closeButton->onClick.Invoke();
    EXPECT_EQ(popup->animator->GetCurrentAnimatorStateInfo().name, "PopupDefault_out");
    const std::vector<std::string> played = recorder.Played();
    ASSERT_GE(played.size(), before);
    const std::vector<std::string> sounds(played.begin() + static_cast<long>(before), played.end());
    EXPECT_EQ(sounds, (std::vector<std::string>{"FX/Sounds/Click1", "FX/Sounds/PopupClose"}));
    // Its closing timeline ends it; the popup under it stays.
    Frames(30);
    EXPECT_EQ(Top<PopupPreLevelBoostersInfo>(), nullptr);
    EXPECT_TRUE(manager->popupStack.Contains(PopupType::PopupLoading));
}

}  // namespace
