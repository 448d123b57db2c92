/*
 * Draws popups on a 270 by 480 screen and checks single pixels of the result. Flat one-colour
 * popups, registered under the names of real types, make it plain which canvas covers which and
 * how much a fader dims. Another test shows the system popups in turn and saves a picture of each,
 * with only a coarse check of the middle pixel. A test shows a popup, runs enough frames for it to
 * settle and calls Draw() before it reads pixels. Templates, texts and the garden picture are
 * static state, and are cleared again after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "foundation/KLocalization.h"
#include "garden/KScreenshot.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/popups/SystemPopups.h"
#include "support/PresentationFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using engine::Color32;

namespace {

// Does nothing when shown or hidden, so that the pixels come from its fill alone. The canvas test
// takes it out by type and does not rely on its Hide.
class FlatPopup : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {}
};

// A popup that is one full-screen colour.
void RegisterFlat(const std::string& name, engine::Color colour) {
    // The builder runs later, when the popup is shown, so the colour is captured by value; a
    // reference to the parameter would no longer be valid by then.
    engine::Templates::Register(name, [colour](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<FlatPopup>();
        engine::DefaultControls::CreatePanel(&root, "Fill", colour);
    });
}

class PopupRenderTest : public testsupport::PresentationTest {
protected:
    PopupRenderTest() : PresentationTest(270, 480) {
        engine::SortingLayers::Define({"Default", "Popup"});
        SystemPopups::RegisterTemplates();
        // Pure red and pure blue share no channel, so one pixel is enough to tell which popup is
        // in front.
        RegisterFlat("PopupQuests", {1, 0, 0, 1});
        RegisterFlat("PopupChapters", {0, 0, 1, 1});
        auto* object = engine::GameObject::Create("PopupController");
        manager = object->AddComponent<Manager>();
    }
    ~PopupRenderTest() override {
        engine::Templates::Unregister("PopupQuests");
        engine::Templates::Unregister("PopupChapters");
        KLocalization::SetTexts("EN", {});
    }
    Manager* manager = nullptr;
};

}  // namespace

TEST_F(PopupRenderTest, TheNewCanvasIsDrawnAboveTheOldWhateverTheStackOrder) {
    // Red on the new canvas first, then blue on the old canvas on top of the stack.
    manager->ShowPopupNow(PopupType::PopupQuests, {}, true);
    // The last argument picks the canvas: true for the new one, false for the old. PopupChapters
    // is on top of the stack and must still be covered.
    manager->ShowPopupOver(PopupType::PopupChapters, {}, false);
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(135, 240), Color32(255, 0, 0))) << "the new canvas covers the old";
    // Both fill the screen, corner to corner.
    EXPECT_TRUE(Near(PixelAt(2, 2), Color32(255, 0, 0)));
    // The last pixel is (269, 479), so this point and (2, 2) both lie two pixels in from opposite
    // corners.
    EXPECT_TRUE(Near(PixelAt(267, 477), Color32(255, 0, 0)));

    // With the red popup gone the same points must turn blue. This shows that the blue one was
    // really there and covered, not just missing.
    manager->ClosePopupByType(PopupType::PopupQuests);
    Frames(1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(135, 240), Color32(0, 0, 255)));
    EXPECT_TRUE(Near(PixelAt(2, 2), Color32(0, 0, 255)));
}

TEST_F(PopupRenderTest, EachSystemPopupIsWrittenAsAPicture) {
    KLocalization::SetTexts("EN", {{"scene_load_loading", "Loading"},
                                   {"quit", "Quit"},
                                   {"resume", "Resume"},
                                   {"pop_exit_title", "Leaving?"},
                                   {"pop_exit_description", "Do you want to quit the game?"}});
    SystemPopups::RegisterTemplates();  // again, with the texts
    auto garden = engine::Texture2D::Create(600, 600, "garden");
    // Green rises from 150 at the left edge to 150 + 599 / 10 = 209 at the right, so the picture
    // has a visible direction instead of being one flat colour.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) garden->SetPixel(x, y, Color32(60, 150 + x / 10, 70, 255));
    garden->Apply();
    KScreenshot::finalScreenshot = garden;
    auto* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({135, 240, 0});
    Popups::PopupDefaultDialogueParams question;
    question.Title = "Leave the puzzle?";
    question.Description = "Your progress will be lost.";
    question.OnOk = [] {};
    question.OnOkTxt = "Resume";
    question.OnCancel = [] {};
    question.OnCancelTxt = "Quit";
    // Parameters go by position, and each value keeps the type it is written with. Hence the
    // explicit std::string, std::function, float and int32_t: a bare literal or lambda would
    // arrive as another type.
    const struct {
        const char* file;
        PopupType type;
        KPopup::Parameters params;
    } shots[] = {
        {"loading", PopupType::PopupLoading, {}},
        {"info", PopupType::PopupInfo, {std::string("Failed"), std::string("No connection."), KPopupInfo::InfoType::BAD}},
        {"question", PopupType::PopupInfo,
         {std::string("Sure?"), std::string("Spend 100 gold?"), KPopupInfo::InfoType::ARE_YOU_SURE,
          std::function<void()>([] {}), std::function<void()>([] {})}},
        {"exit-game", PopupType::PopupExitGame, {}},
        {"default-dialogue", PopupType::PopupDefaultDialogue, {question}},
        {"rate", PopupType::PopupRate, {}},
        {"sound-settings", PopupType::PopupSoundSettings, {}},
        {"settings", PopupType::SettingsPopup, {}},
        {"screenshot-share", PopupType::PopupScreenshotShare, {false}},
        {"tutorial-spotlight", PopupType::PopupTutorialSpotlight,
         {target, std::function<void()>([] {}), 1.0f, int32_t{0}, true, 0.12f}},
    };
    std::filesystem::create_directories("popup-render");
    for (const auto& shot : shots) {
        // Names the picture in a failure message; otherwise a failure would not tell which of the
        // ten shots it belongs to.
        SCOPED_TRACE(shot.file);
        manager->ShowPopupNow(shot.type, shot.params, true);
        Frames(30);  // the opening timeline ends
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + shot.file + ".png"));
        // The panel is drawn in the middle, over the dimmed screen.
        EXPECT_FALSE(Near(PixelAt(135, 240), Color32(0, 0, 0), 10));
        manager->HideAllPopups();
        // The loading popup is closed by its type as well, so that the next shot starts from an
        // empty screen whatever HideAllPopups does with it. In the other nine rounds the call
        // finds nothing of that type.
        manager->ClosePopupByType(PopupType::PopupLoading);
        Frames(1);
    }
    KScreenshot::finalScreenshot = nullptr;
}

TEST_F(PopupRenderTest, APopupsFaderDimsWhatIsBelowIt) {
    // White below the fader, so that the pixel read later shows the dimming itself.
    RegisterFlat("PopupArena", {1, 1, 1, 1});
    manager->ShowPopupNow(PopupType::PopupArena);
    manager->ShowPopupOver(PopupType::PopupInfo, {std::string("t"), std::string("m")}, true);
    Frames(30);
    Draw();
    // Near the corner, away from the dialogue's panel in the middle, so only the fader lies over
    // the white. PixelAt can come back empty, and the message below reads through it, so it is
    // asserted first.
    const auto corner = PixelAt(5, 5);
    ASSERT_TRUE(corner.has_value());
    // 102 is 255 * 0.4: the fader lets two fifths of the white through. The tolerance of 12
    // accepts about 90 to 114.
    EXPECT_TRUE(Near(corner, Color32(102, 102, 102), 12)) << int(corner->r) << " " << int(corner->g) << " " << int(corner->b);
    engine::Templates::Unregister("PopupArena");
}
