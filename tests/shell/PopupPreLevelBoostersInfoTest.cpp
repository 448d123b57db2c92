/*
 * Opens the booster info popup through the controller, once directly and once from the toggles of
 * PreLevelBoosterAddon, and checks which toggles reach it and what happens below it on the stack.
 * Closing is followed through the animator's state and the recorded sounds until the timeline has
 * taken the popup out. A second fixture draws the popup on a small screen, saves the picture and
 * tests one pixel of it. Templates are registered by name in a static registry, so each
 * registration is matched by an Unregister.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "gameplay/specials/boosters/PopupPreLevelBoostersInfo.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "engine/render/SortingLayers.h"
#include "support/PopupFixture.h"
#include "support/PresentationFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

class PopupPreLevelBoostersInfoTest : public testsupport::PopupTest {
protected:
    PopupPreLevelBoostersInfoTest() { PopupPreLevelBoostersInfo::RegisterTemplate(); }
    ~PopupPreLevelBoostersInfoTest() override { engine::Templates::Unregister(PopupPreLevelBoostersInfo::TemplateName); }
};

TEST_F(PopupPreLevelBoostersInfoTest, OpensOverTheLevelStartTakesItsTogglesAndClosesWithItsSounds) {
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<PreLevelBoosterButton>();
    // The toggles travel inside a std::any, which gives its value back only under the exact type
    // it was stored with. That is why this is a vector of handles and not of plain pointers.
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
    // Marks where the closing starts in the list of sounds. If 2 sounds were played before the
    // click and 4 after it, the range built below holds the last two.
    const size_t before = recorder.Played().size();
    popup->closeButton->onClick.Invoke();
    // No frame has run since the click, so the animator changes state within the click itself;
    // only the removal waits for the timeline.
    EXPECT_EQ(popup->animator->GetCurrentAnimatorStateInfo().name, "PopupDefault_out");
    const std::vector<std::string> played = recorder.Played();
    // Guards the iterator arithmetic below: a start beyond the end of the list would be undefined
    // behaviour.
    ASSERT_GE(played.size(), before);
    const std::vector<std::string> sounds(played.begin() + static_cast<long>(before), played.end());
    EXPECT_EQ(sounds, (std::vector<std::string>{"FX/Sounds/Click1", "FX/Sounds/PopupClose"}));
    // Its closing timeline ends it; the popup under it stays.
    Frames(30);
    EXPECT_EQ(Top<PopupPreLevelBoostersInfo>(), nullptr);
    EXPECT_TRUE(manager->popupStack.Contains(PopupType::PopupLoading));
}

// What the level start popup's info button does: the toggles' own template brings the popup
// along, and it opens by type over whatever is on top.
TEST_F(PopupPreLevelBoostersInfoTest, TheTogglesOpenItOverTheTopPopupWithTheirThreeToggles) {
    // The fixture has registered this template already. It is removed so that the popup can open
    // only if registering the addon brings it back.
    engine::Templates::Unregister(PopupPreLevelBoostersInfo::TemplateName);
    PreLevelBoosterAddon::RegisterTemplate();
    auto* addon = engine::Templates::Instantiate(PreLevelBoosterAddon::TemplateName)->GetComponent<PreLevelBoosterAddon>();
    ASSERT_NE(addon, nullptr);
    manager->ShowPopupNow(PopupType::PopupLoading);
    addon->ShowInfo();
    auto* popup = Top<PopupPreLevelBoostersInfo>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->buttons.size(), 3u);
    // The order is part of the check: chakra, mines, bomb.
    EXPECT_EQ(popup->buttons[0].get(), addon->chakra.get());
    EXPECT_EQ(popup->buttons[1].get(), addon->mines.get());
    EXPECT_EQ(popup->buttons[2].get(), addon->bomb.get());
    EXPECT_TRUE(manager->popupStack.Contains(PopupType::PopupLoading));
    engine::Templates::Unregister(PreLevelBoosterAddon::TemplateName);
}

// Drawn as the game draws it, written to build/debug/tests/popup-render/.
class PopupPreLevelBoostersInfoRenderTest : public testsupport::PresentationTest {
protected:
    // The pixel positions in the test belong to this size: x = 135 is the middle of 270 columns.
    PopupPreLevelBoostersInfoRenderTest() : PresentationTest(270, 480) {
        engine::SortingLayers::Define({"Default", "Popup"});
        PreLevelBoosterAddon::RegisterTemplate();
        manager = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
    }
    ~PopupPreLevelBoostersInfoRenderTest() override {
        engine::Templates::Unregister(PreLevelBoosterAddon::TemplateName);
        // The constructor registers only the addon's template, but that one brings the popup's
        // along, so both are removed.
        engine::Templates::Unregister(PopupPreLevelBoostersInfo::TemplateName);
    }
    KSingletonePopupController* manager = nullptr;
};

TEST_F(PopupPreLevelBoostersInfoRenderTest, ItsPanelIsDrawnInTheMiddle) {
    // No parameters are passed and the stack is empty, so the popup also has to open without
    // toggles and with nothing below it.
    manager->ShowPopupOver(PopupType::PopupPreLevelBoostersInfo);
    Frames(40);  // the opening timeline ends
    Draw();
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/pre-level-boosters-info.png"));
    // The panel's own colour below its last line: the popup's template, not an empty screen.
    EXPECT_TRUE(Near(PixelAt(135, 150), engine::Color32(46, 52, 78)));
}

}  // namespace
