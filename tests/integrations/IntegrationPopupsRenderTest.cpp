// Pictures of the reward popup with five rewards, the survey popup and the promotion's countdown, written to
// build/debug/tests/popup-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/TimeProvider.h"
#include "foundation/KLocalization.h"
#include "integrations/KPopupCrosspromotion.h"
#include "integrations/KPopupDeepLinkReward.h"
#include "integrations/SurveyButton.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/PresentationFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using engine::Color32;

namespace {

// Opens popups on a 540 by 960 screen and saves what is drawn. The pictures are not compared with
// references: a test fails on a missing component, a wrong text or count, or a picture that could
// not be saved, and the look is left to whoever opens the files.
class IntegrationPopupsRenderTest : public testsupport::PresentationTest {
protected:
    IntegrationPopupsRenderTest() : PresentationTest(540, 960) {
        // Layers, language and templates are set up before the controller exists, so the popups it
        // opens can find them.
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        // The path is relative to the working directory. A folder left by an earlier run is no
        // error, and its pictures are overwritten by name.
        std::filesystem::create_directories("popup-render");
    }
    ~IntegrationPopupsRenderTest() override { KLocalization::ResetForTests(); }
    void Shoot(const std::string& file) {
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot("popup-render/" + file + ".png"));
    }
    Manager* manager = nullptr;
};

TEST_F(IntegrationPopupsRenderTest, TheRewardPopupWithFiveRewards) {
    const std::vector<Reward> rewards = {
        Reward::AsStored(RewardType::gold, 250),         Reward::AsStored(RewardType::superstorm, 2),
        Reward::AsStored(RewardType::infinity_lives, 60), Reward::AsStored(RewardType::Gem, 5),
        Reward::AsStored(RewardType::InfiniteMineField, 30)};
    // The false flag shows the rewards without granting them, and the last value is the key of the
    // title.
    manager->ShowPopupNow(PopupType::PopupDeepLinkReward, {rewards, false, std::string("well_done")});
    Frames(40);
    auto* popup = manager->popupStack.Top()->popupObject->GetComponent<KPopupDeepLinkReward>();
    ASSERT_NE(popup, nullptr);
    // Five icons are split into three and two.
    EXPECT_EQ(popup->rewardRootSecondRow->childCount(), 2);
    Shoot("reward-popup-five");
    // The first row's first icon sits above the second row's.
    EXPECT_FALSE(Near(PixelAt(270, 480), Color32(0, 0, 0), 10));
}

TEST_F(IntegrationPopupsRenderTest, TheSurveyPopup) {
    manager->ShowPopupNow(PopupType::PopupSurvey);
    Frames(20);
    auto* popup = manager->popupStack.Top()->popupObject->GetComponent<PopupSurvey>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->takeSurveyBTN);
    Shoot("survey-popup");
}

TEST_F(IntegrationPopupsRenderTest, TheSurveyButtonShownAndDisabled) {
    engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas");
    engine::GameObject* object = engine::Templates::Instantiate(SurveyButton::TemplateName, canvas);
    ASSERT_NE(object, nullptr);
    engine::PlaceAt(object, {1, 1}, {130, 86}, {-12, -200});
    auto* button = object->GetComponent<SurveyButton>();
    // The end is measured from the current time, so 30 hours remain on whatever day the test runs
    // and the duration text has something to show.
    const engine::DateTime end = TimeProvider::Current().UtcNow() + engine::TimeSpan::FromHours(30);
    Frames(1);
    // One button goes through both states in turn. Disable must leave it visible with its
    // remaining time, unlike hiding it.
    for (const auto& [status, file] : {std::pair{SurveyManager::SurveyButtonStatus::Show, "survey-button"},
                                       std::pair{SurveyManager::SurveyButtonStatus::Disable, "survey-button-disabled"}}) {
        button->UpdateButton(status, end, [] {});
        Frames(2);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_FALSE(button->eventDurationText->text().empty());
        Shoot(file);
    }
}

TEST_F(IntegrationPopupsRenderTest, ThePromotionsCountdown) {
    std::function<void()> reward = [] {};
    manager->ShowPopupOver(PopupType::PopupCrosspromotion, {std::any(), true, reward});
    // At 60 frames a second, 180 frames are three seconds, after which the label has to read 17.
    // Changing the frame step or the length of the countdown breaks this check.
    Frames(60 * 3);
    auto* popup = manager->popupStack.Top()->popupObject->GetComponent<KPopupCrosspromotion>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->xbutton->text(), "17");
    Shoot("promotion-countdown");
}

}  // namespace
