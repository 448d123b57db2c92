// The owl's garden notice drawn over the map: the map goes dark but for the spot on the garden
// button, whose tap is the confirm. Writes owl-render/garden-notice.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "foundation/KLocalization.h"
#include "garden/GardenUnlocker.h"
#include "levelflow/popups/OwlPopups.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

namespace {

class VaduNotificationRenderTest : public testsupport::MapSceneTestBase {
protected:
    VaduNotificationRenderTest() : MapSceneTestBase(true) {
        const std::filesystem::path to = std::filesystem::path(engine::Paths::AssetsFolder()) / "Animations/VaduPopup.json";
        std::filesystem::copy(std::filesystem::path(MARBLE_ASSETS_DIR) / "Animations/VaduPopup.json", to,
                              std::filesystem::copy_options::overwrite_existing);
        OwlPopups::RegisterTemplates();
        KLocalization::SetTexts("EN", {{"garden_available_info_text", "The garden is open! Tap it to visit."}, {"ok", "OK"}});
    }
    std::optional<engine::Color32> PixelAt(engine::Vector2 screen) const {
        auto& r = backend->renderer();
        return r.ReadPixel(static_cast<int>(screen.x), r.height() - 1 - static_cast<int>(screen.y));
    }
    static int Brightness(const std::optional<engine::Color32>& p) { return p ? p->r + p->g + p->b : -1; }
};

TEST_F(VaduNotificationRenderTest, TheGardenNoticeDarkensTheMapButTheGardenButton) {
    CompleteLevels(GardenUnlocker::GardenUnlockLevelIndex());
    Arrive(10);
    // The map's own entry popups are not looked at here.
    Frames(60);
    popups->HideAllPopups();
    Frames(2);
    const engine::Vector2 garden = driver->ScreenCenter("MapCanvas/HUD/GardenRoot/GardenButton");
    // The map's lower left, far from the spot and clear of the notice's panel.
    const engine::Vector2 away{40, 40};
    const int mapBefore = Brightness(PixelAt(away));
    ASSERT_GT(mapBefore, 0);

    popups->ShowPopupNow(PopupType::PopupVaduNotification, {std::string("Notification"), true});
    Frames(60);
    std::filesystem::create_directories("owl-render");
    ASSERT_TRUE(backend->SaveScreenshot("owl-render/garden-notice.png"));

    const int mapAfter = Brightness(PixelAt(away));
    EXPECT_LT(mapAfter, mapBefore / 2) << "the map goes dark";
    EXPECT_GT(Brightness(PixelAt(garden)), mapAfter * 3) << "the spot lights the garden button";

    // A tap on the lit garden button is the notice's confirm: the notice goes, the garden entry follows.
    driver->TapAt(garden);
    Frames(3);
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupVaduNotification));
    EXPECT_EQ(Top(), PopupType::PopupInfo) << "this build's garden entry";
}

}  // namespace
