// The debug tools drawn off-screen over the title: the panel with --debug, and the gold setter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devtools/DebugCanvas.h"
#include "devtools/DevTools.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SortingLayers.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/KScenePlay.h"
#include "support/DebugSwitch.h"
#include "support/PresentationFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using engine::Color32;

// Draws the debug tools into an off-screen picture of 540 by 960 and checks single pixels of it,
// with the debug switch off and on. The fixture sets up sorting layers, texts, popup templates and
// the popup manager, and a test then installs the tools and loads the title. Frames must run
// before Draw, and Draw before any pixel is read, because the checks look at the last picture
// drawn.
class DebugPanelRenderTest : public testsupport::PresentationTest {
protected:
    // Order matters here: the popup templates are registered before the controller exists, and the
    // controller's object is kept across scene loads, so loading the title later leaves manager
    // valid.
    DebugPanelRenderTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::SetTexts("EN", {{"play", "Play"}, {"settings", "Settings"}});
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        auto* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        KScenePlay::Register();
    }
    // The texts, the placeholder and the title's state are set through static calls and would
    // reach the next test if they were left in place.
    ~DebugPanelRenderTest() override {
        KPopupPlaceholder::Uninstall();
        KLocalization::SetTexts("EN", {});
        KScenePlay::ResetForTests();
    }
    void EnterTitle() {
        engine::SceneManager::LoadScene(KScenePlay::kSceneName);
        Frames(5);
    }
    // A screen point counted from the top left, as in the picture.
    std::optional<Color32> Pixel(float x, float yFromTop) const { return PixelAt(x, 960 - yFromTop); }

    KSingletonePopupController* manager = nullptr;
};

TEST_F(DebugPanelRenderTest, WithTheDebugSwitchThePanelStandsOverTheTitleAndWithoutItNothingIsMade) {
    {
        // The switch is held in its own block, so its off state ends before the on half of the
        // test begins in the same scene.
        testsupport::DebugSwitch off(false);
        DevTools::Install();
        EnterTitle();
        EXPECT_EQ(engine::GameObject::FindPath(DebugCanvas::kObjectName), nullptr);
        EXPECT_EQ(engine::GameObject::FindPath("DebugSpeedTool"), nullptr);
        Draw();
        // The pixel is checked as well as the object names, so a toggle drawn by some other object
        // would also fail. Heights are turned round for the picture: 28 from the top is read at
        // 960 - 28 = 932.
        EXPECT_FALSE(Near(Pixel(60, 28), Color32(255, 217, 51), 20)) << "no panel toggle";
    }
    testsupport::DebugSwitch on(true);
    // Installs again with the title already loaded, so the panel has to appear without another
    // scene load.
    DevTools::Install();
    Frames(2);
    Draw();
    std::filesystem::create_directories("debug-render");
    EXPECT_TRUE(backend->SaveScreenshot("debug-render/panel-over-title.png"));
    EXPECT_TRUE(Near(Pixel(30, 28), Color32(255, 217, 51), 20)) << "the panel's toggle, top left";
    // A fatal check, since the two lines after it go through the pointer.
    ASSERT_NE(DebugCanvas::Instance(), nullptr);
    EXPECT_TRUE(DebugCanvas::Instance()->treeBuilt());
    EXPECT_EQ(DebugCanvas::Instance()->currentPath(), "");
}

TEST_F(DebugPanelRenderTest, TheGoldSetterIsDrawnOverTheTitle) {
    testsupport::DebugSwitch on(true);
    DevTools::Install();
    EnterTitle();
    manager->ShowPopupNow(PopupType::PopupGoldSetter);
    Frames(30);  // the opening timeline ends
    Draw();
    std::filesystem::create_directories("debug-render");
    EXPECT_TRUE(backend->SaveScreenshot("debug-render/gold-setter.png"));
    // The popup's colour right of the debug page's column, the white field on it.
    EXPECT_TRUE(Near(Pixel(460, 500), Color32(40, 46, 70), 12));
    EXPECT_TRUE(Near(Pixel(300, 440), Color32(255, 255, 255), 12));
}

}  // namespace
