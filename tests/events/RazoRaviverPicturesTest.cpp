// Draws each of the hatching event's popups off-screen to build/debug/tests/popup-render/, and
// checks that each one drew its panel over the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/SortingLayers.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KLocalization.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/ManualTimeProvider.h"
#include "support/PresentationFixture.h"
#include "support/TempStore.h"

namespace {

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;

// Builds the popup controller and the live-ops service for a 540 by 960 screen, fills the shared
// beast data, then opens the popups one after another, saves a picture of each and samples one
// pixel. The constructor sets up layers, language and templates before a popup is shown. The event
// is switched on directly, so no activation takes part. The destructor resets static state that
// would outlive the fixture.
class RazoRaviverPicturesTest : public testsupport::PresentationTest {
protected:
    RazoRaviverPicturesTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        const engine::DateTime now = installed.clock->Now();
        liveOps->RazoRaviver_ = std::make_shared<RazoRaviver>(now.AddDays(-1), now.AddDays(1), 1, 0, 24);
        liveOps->RazoRaviver_->isActive = true;
        RazoRaviver::beastData = BeastData{};
    }
    ~RazoRaviverPicturesTest() override {
        RazoRaviver::ResetForTests();
        KLocalization::ResetForTests();
    }

    // Members are built before the constructor's body, which reads installed.clock, and destroyed
    // after the destructor's body, so the resets run with the store and the clock still in place.
    testsupport::TempStore store;
    testsupport::InstalledClock installed;
    Manager* manager = nullptr;
    LiveOpsService* liveOps = nullptr;
};

TEST_F(RazoRaviverPicturesTest, EachPopupIsDrawn) {
    const auto& catalogue = liveOps->RazoRaviver_->GetAvailableBeasts();
    // front() on an empty list is undefined behaviour, so an empty catalogue has to stop the test
    // here.
    ASSERT_FALSE(catalogue.empty()) << "the shipped catalogue";
    RazoRaviverBeast egg = catalogue.front();
    RazoRaviver::beastData->hatchery.eggs = {egg};
    RazoRaviver::beastData->hatchery.levelsPassed = 2;
    for (const auto& beast : catalogue)
        if (beast.beastType == BeastType::Fire) {
            // The catalogue is reached through a const reference, so the stage is changed on a
            // copy.
            RazoRaviverBeast adult = beast;
            adult.evolutionStage = EvolutionStage::Adult;
            RazoRaviver::beastData->beastiary.collection.push_back(adult);
        }
    std::filesystem::create_directories("popup-render");
    const std::pair<PopupType, const char*> popups[] = {
        {PopupType::PopupRazoRaviverChooseEgg, "RazoRaviverChooseEgg"},
        {PopupType::PopupRazoRaviverAreYouSure, "RazoRaviverAreYouSure"},
        {PopupType::PopupRazoRaviverCollection, "RazoRaviverCollection"},
        {PopupType::PopupRazoRaviverStart, "RazoRaviverStart"},
        {PopupType::PopupRazoRaviverFailed, "RazoRaviverFailed"},
        {PopupType::PopupRazoRaviverSuccess, "RazoRaviverSuccess"},
    };
    for (const auto& [type, name] : popups) {
        SCOPED_TRACE(name);
        if (type == PopupType::PopupRazoRaviverAreYouSure)
            manager->ShowPopupNow(type, {std::string("ChooseEgg"), egg.beastType, egg.beastSubType});
        else
            manager->ShowPopupNow(type);
        // The popup gets 40 frames to open. Draw has to follow them and precede the screenshot and
        // the pixel, which both read what was drawn.
        Frames(40);
        ASSERT_TRUE(manager->IsPopupOpened(type));
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + name + ".png"));
        // The panel, not the dimmed screen, beside the middle.
        const auto pixel = PixelAt(60, 480);
        ASSERT_TRUE(pixel);
        // x = 60 is near the left edge and y = 480 is half the height. A colour within 4 of black
        // there means that no panel was drawn.
        EXPECT_FALSE(Near(pixel, engine::Color32{0, 0, 0, 255}, 4));
        // Closes the popup and lets two frames pass, so that the next picture does not include it.
        manager->HideAllPopups();
        Frames(2);
    }
}

}  // namespace
