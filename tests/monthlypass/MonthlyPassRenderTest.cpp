// Pictures of the pass's views, written to build/debug/tests/monthlypass-render/: the main popup
// on each tab, the banner with the open drawer and the owned creatures, the info popup and the door.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PassFixture.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "engine/Templates.h"
#include "monthlypass/MonthlyPassCreatures.h"
#include "monthlypass/MonthlyPassMainPopup.h"
#include "monthlypass/MonthlyPassTemplates.h"
#include "shell/ui/KSkin.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassCreatureController;
using MonthlyPass::View::MonthlyPassMainPopup;
using TabType = MonthlyPassMainPopup::PopupData::TabType;
namespace ces = CustomEventSystem;

// Gives the app an offscreen renderer and sets shared state, the test skin and the language, which
// the destructor resets so that later tests in the same process don't inherit it.
class RenderTest : public PassTest {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    RenderTest() {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            kWidth, kHeight, engine::PresentationBackend::Drawing::FewFrames));
        // The raw pointer is taken before the move, which leaves b empty and makes the app the
        // owner. The fixture just borrows the backend.
        backend = b.get();
        app->SetBackend(std::move(b));
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        MonthlyPass::View::MonthlyPassTemplates::Register();
        KSkin::Lists skin;
        skin.Templates = {{"main_screen_icon", "MonthlyPassMainScreenIcon"},
                          {"main_screen_banner", "MonthlyPassMainScreenBanner"}};
        KPlayer::TestSkin = KSkin("monthlypass", skin);
        // The path is relative, so the pictures land under the working directory. A folder that
        // already exists is no error.
        std::filesystem::create_directories("monthlypass-render");
    }
    ~RenderTest() override {
        KPlayer::TestSkin.reset();
        KLocalization::ResetForTests();
    }
    // Draws the frame and writes it; the middle of the screen must not be left black.
    void Shot(const std::string& name) {
        // Rendering comes first, since the saved picture and the pixel at (270, 480) both come
        // from the drawn frame. A pixel counts as black when red, green and blue are all below 8,
        // so (0, 0, 9) passes. A failed ASSERT leaves this helper, not the calling test.
        engine::SceneRenderer::Render(backend->renderer());
        EXPECT_TRUE(backend->SaveScreenshot("monthlypass-render/" + name + ".png")) << name;
        auto pixel = backend->renderer().ReadPixel(kWidth / 2, kHeight / 2);
        ASSERT_TRUE(pixel.has_value());
        EXPECT_FALSE(pixel->r < 8 && pixel->g < 8 && pixel->b < 8) << name << " is black in the middle";
    }

    engine::PresentationBackend* backend = nullptr;
};

TEST_F(RenderTest, TheMainPopupsTabsTheBannerWithItsDrawerTheInfoPopupAndTheDoor) {
    auto config = testsupport::PassConfig({10, 20, 30, 40, 50});
    MonthlyPassData data = MonthlyPassData::CreateStartingData(*config);
    // Starting data has no XP, no season seen and no creatures, so these are filled in before
    // Initialised receives the record.
    data.CumulativeXp = 14;
    data.LastSeasonSeen = config->SeasonsConfig.Seasons[0].SeasonNumber;
    data.UnlockedCreatures = {1, 4};
    Initialised(config, data);
    service->UIController()->ShowMainPopup(TabType::PassTab);
    Frames(60);
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::MonthlyPassMainPopup));
    Shot("main-popup-pass-tab");
    // The popup is taken from the top of the stack, which works while nothing has been opened over
    // it; the info popup follows below.
    auto* popup = popups->popupStack.Top()->popupObject->GetComponent<MonthlyPassMainPopup>();
    popup->SelectQuestsTab();
    Frames(60);
    Shot("main-popup-quests-tab");

    service->UIController()->ShowInfoPopup();
    Frames(40);
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::MonthlyPassInfoPopup));
    Shot("info-popup");
    // Closes the main popup along with the info popup, so that neither is left over in the door
    // pictures.
    popups->HideAllPopups();
    Frames(2);

    for (auto [type, name] : {std::pair{PopupType::MonthlyPassOpenDoorPopup, "door-popup"},
                              std::pair{PopupType::MonthlyPassOpenDoorAfterVideoPopup, "door-after-video-popup"}}) {
        popups->ShowPopupNow(type, {}, true);
        Frames(50);
        ASSERT_TRUE(popups->IsPopupOpened(type)) << name;
        Shot(name);
        popups->HideAllPopups();
        Frames(2);
    }

    // Back from a level with progress on two quests, on a home screen's header: the roots the
    // HUD announces to the pass.
    service->QuestService()->Quests()[0]->SetProgress(1);
    // Quest 1 is left alone. The progress on the other two is the news that opens the drawer
    // checked at the end.
    service->QuestService()->Quests()[2]->SetProgress(1);
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {kWidth, kHeight});
    // The lowest channel is 36, above the limit of 8 in Shot, so the bare background passes the
    // black check.
    engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 62, 110));
    // Both roots are fully transparent images: they give the banner and the icon a place without
    // adding to the picture.
    engine::GameObject* bannerRoot = engine::DefaultControls::CreateImage(canvas, "BannerRoot", {kWidth, 80}, {0, 0, 0, 0});
    bannerRoot->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 330});
    engine::GameObject* iconRoot = engine::DefaultControls::CreateImage(canvas, "EventsRoot", {150, 90}, {0, 0, 0, 0});
    iconRoot->GetComponent<engine::RectTransform>()->SetAnchoredPosition({180, 420});
    engine::GameObject* creatures = engine::Templates::Instantiate(MonthlyPassCreatureController::TemplateName, canvas);
    ASSERT_NE(creatures, nullptr);
    creatures->GetComponent<MonthlyPassCreatureController>()->service = service.get();
    // The messages carry handles to the roots, so the roots must be created and placed first. The
    // 150 frames leave time for the icon, the banner and the drawer, which are looked up after the
    // wait.
    ces::Notifier::Instance().Notify(ces::MainScreenBannerRootReadyMessage(bannerRoot->handle()));
    ces::Notifier::Instance().Notify(ces::SceneMapHUDEventIconMessage(iconRoot->handle(), {}));
    Frames(150);
    auto* icon = service->UIController()->MainScreenIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(service->UIController()->MainScreenBanner(), nullptr);
    ASSERT_TRUE(icon->drawer->IsOpen()) << "opened by the quests' news";
    Shot("banner-drawer-and-creatures");

}

}  // namespace
}  // namespace passtest
