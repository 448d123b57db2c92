// Draws the three makeover popups and the heroine in two skins off-screen to
// build/debug/tests/popup-render/, and checks that the heroine's dress follows her skin.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/skins/LioraMakeover.h"
#include "events/skins/MakeoverTemplates.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/KLocalization.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/ManualTimeProvider.h"
#include "support/PresentationFixture.h"
#include "support/TempStore.h"

namespace {

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;

// Sets up the popup manager, the live-ops service and a running makeover event, then draws real
// frames into a 540 by 960 image. The tests save each picture for a person to look at and check a
// few pixels and objects themselves. The wanted state has to be set and some frames run before
// Draw, since PixelAt and SaveScreenshot work on what was drawn last.
class MakeoverPicturesTest : public testsupport::PresentationTest {
protected:
    MakeoverPicturesTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "LioraCharacter", "Popup"});
        KLocalization::InitLanguage("EN");
        // Player data and catalogue are static, so whatever an earlier test left is cleared before
        // the templates and the event are set up.
        PlayerSkinData::ResetForTests();
        PlayerSkinData::ResetCatalogueForTests();
        SystemPopups::RegisterTemplates();
        MakeoverTemplates::Register();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        auto event = std::make_shared<LioraMakeover>();
        event->SkinOffer = "ice_queen";
        event->priceDiscountPercent = 10;
        event->isStarted = event->isActive = true;
        // Taken from the installed clock, so the event has two days left whatever the real date
        // is.
        event->eventEndTime = installed.clock->Now().AddDays(2);
        liveOps->LioraMakeover_ = event;
        // The path is relative to the working directory. An existing folder is no error, so
        // repeated runs overwrite their pictures.
        std::filesystem::create_directories("popup-render");
    }
    ~MakeoverPicturesTest() override {
        PlayerSkinData::ResetForTests();
        KLocalization::ResetForTests();
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // the store and the clock exist during both sets of resets.
    testsupport::TempStore store;
    testsupport::InstalledClock installed;
    Manager* manager = nullptr;
    LiveOpsService* liveOps = nullptr;
};

TEST_F(MakeoverPicturesTest, EachPopupIsDrawn) {
    // Only part of the set is owned, so the popups are drawn for an unfinished set.
    PlayerSkinData::SkinData().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_body"};
    const std::pair<PopupType, const char*> popups[] = {
        {PopupType::PopupMakeoverPurchase, "MakeoverPurchase"},
        {PopupType::PopupMakeoverSelection, "MakeoverSelection"},
        {PopupType::PopupMakeoverItemPurchased, "MakeoverItemPurchased"},
    };
    for (const auto& [type, name] : popups) {
        SCOPED_TRACE(name);
        manager->ShowPopupNow(type, {std::string("ice_queen")});
        // Gives the popup time to open before it is checked and drawn.
        Frames(40);
        ASSERT_TRUE(manager->IsPopupOpened(type));
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + name + ".png"));
        // A point near the left edge at half height, 960 / 2 = 480. Black within a tolerance of 4
        // would mean that the panel does not reach it.
        const auto pixel = PixelAt(60, 480);
        ASSERT_TRUE(pixel);
        EXPECT_FALSE(Near(pixel, engine::Color32{0, 0, 0, 255}, 4)) << "the panel, not the dimmed screen";
        // Closes this popup and runs two frames, so that it does not carry over into the next
        // picture.
        manager->HideAllPopups();
        Frames(2);
    }
}

TEST_F(MakeoverPicturesTest, TheHeroineIsDrawnInTwoSkins) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
    engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(60, 90, 140));
    engine::GameObject* figure = engine::Templates::Instantiate(MakeoverTemplates::figureTemplate, canvas);
    ASSERT_NE(figure, nullptr);
    // Doubles the figure in both directions. The sample point used below depends on this scale.
    figure->transform().SetLocalScale({2, 2, 1});
    auto* controller = figure->GetComponent<PlayerSkinController>();
    controller->Initialize("Popup", PlayerSkinData::defaultSkinID, true, false);
    Frames(2);
    Draw();
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/HeroineDefault.png"));
    // The middle of the dress: the default skin's pink.
    const auto before = PixelAt(270, 400);
    controller->ApplySkin("ice_queen", false, false);
    Frames(2);
    Draw();
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/HeroineIceQueen.png"));
    // The same point as before, on the vertical centre line (540 / 2 = 270). Only the skin changed
    // between the two drawings, so a different colour comes from the skin.
    const auto after = PixelAt(270, 400);
    engine::GameObject* crown = figure->FindChild("SkinPart_ice_queen_crown");
    // A fatal check, because the lines below dereference the pointer. The crown must be present,
    // active and have a sprite, which the dress pixel alone could not show.
    ASSERT_NE(crown, nullptr);
    EXPECT_TRUE(crown->activeInHierarchy());
    ASSERT_NE(crown->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(crown->GetComponent<engine::Image>()->sprite(), nullptr);
    auto* rt = crown->GetComponent<engine::RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition().y, 118.f);
    // Both samples are optional values and must be present before they are compared and
    // dereferenced.
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(Near(before, *after, 10)) << "the dress changed with the skin";
}

}  // namespace
