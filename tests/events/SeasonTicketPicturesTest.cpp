// Draws each of the season ticket's popups off-screen to build/debug/tests/popup-render/, and
// checks that each one drew its panel over the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/SortingLayers.h"
#include "events/seasonticket/SeasonalTicket.h"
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

// Builds a season that is running, with its ticket data in place, then shows ten popup types one
// after another and photographs them. The fixture fills a season object, hands it to the live-ops
// service, and assigns the player's progress to static ticket data, where the popups find it
// without parameters. For every type the test shows, waits, draws, saves, probes one pixel and
// hides again. Because the season data and the texts are static, the destructor resets them.
class SeasonTicketPicturesTest : public testsupport::PresentationTest {
protected:
    SeasonTicketPicturesTest() : PresentationTest(540, 960) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        const engine::DateTime now = installed.clock->UtcNow();
        auto season = std::make_shared<SeasonalTicket>();
        season->versionNumber = 2;
        season->activationStartTime = now.AddDays(-1);
        season->activationEndTime = now.AddDays(3);
        season->isStarted = season->isActive = true;
        // The two reward lists and specialItemsByStages run in parallel: the index is the stage,
        // so all three have the same length.
        season->freeRewards = {Reward::AsStored(RewardType::gold, 20), Reward::AsStored(RewardType::infinity_lives, 90),
                               Reward::AsStored(RewardType::gold, 100)};
        season->ticketRewards = {Reward::AsStored(RewardType::EightLives, 1), Reward::AsStored(RewardType::gold, 200),
                                 Reward::AsStored(RewardType::RazoRaviver, 3)};
        // Running totals, not amounts per stage. The data below gives 5 levels at 2 items, 10 in
        // all: past the 6 of stage 1 and 4 of the 8 items towards stage 2.
        season->specialItemsByStages = {0, 6, 14};
        season->beastRewardType = static_cast<int32_t>(BeastType::Earth);
        season->beastRewardSubtype = static_cast<int32_t>(BeastSubType::Bear);
        season->specialItemGoldCost = 5;
        liveOps->seasonalTicket = season;
        SeasonalTicketData data(2);
        // An unfinished tutorial would lay a spotlight over the main popup and spoil its picture.
        data.currentTutorialPhase = SeasonalTicketTutorialPhase::Completed;
        data.currentRewardLevel = 1;
        data.levelData.SetAvailableLevels(1, 100);
        for (int32_t level = 1; level <= 5; ++level) data.levelData.SetLevelProgress(level, 2);
        SeasonalTicket::seasonalTicketData = data;
    }
    ~SeasonTicketPicturesTest() override {
        SeasonalTicket::ResetForTests();
        KLocalization::ResetForTests();
    }

    testsupport::TempStore store;
    testsupport::InstalledClock installed;
    Manager* manager = nullptr;
    LiveOpsService* liveOps = nullptr;
};

TEST_F(SeasonTicketPicturesTest, EachPopupIsDrawn) {
    std::filesystem::create_directories("popup-render");
    const std::pair<PopupType, const char*> popups[] = {
        {PopupType::PopupSeasonalTicketMain, "SeasonalTicketMain"},
        {PopupType::PopupSeasonalTicketEventTutorial, "SeasonalTicketEventTutorial"},
        {PopupType::PopupSeasonalTicketStart, "SeasonalTicketStart"},
        {PopupType::PopupSeasonalTicketPlayableLevels, "SeasonalTicketPlayableLevels"},
        {PopupType::PopupSeasonalTicketEnjoy, "SeasonalTicketEnjoy"},
        {PopupType::PopupSeasonalTicketTicketInfo, "SeasonalTicketTicketInfo"},
        {PopupType::PopupSeasonalTicketProgressTutorial, "SeasonalTicketProgressTutorial"},
        {PopupType::PopupSeasonalTicketCongrats, "SeasonalTicketCongrats"},
        {PopupType::PopupSeasonalTicketTimeUp, "SeasonalTicketTimeUp"},
        {PopupType::PopupSeasonalTicketAdditionalRewards, "SeasonalTicketAdditionalRewards"},
    };
    for (const auto& [type, name] : popups) {
        SCOPED_TRACE(name);
        manager->ShowPopupNow(type);
        // At sixty frames a second this is just over one second, enough for the main popup's
        // one-second bar fill to end before the picture is taken.
        Frames(70);
        ASSERT_TRUE(manager->IsPopupOpened(type));
        Draw();
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + name + ".png"));
        // A point near the left edge at half the height of the 540 by 960 screen. Black, within 4
        // per channel, counts as nothing drawn there.
        const auto pixel = PixelAt(60, 480);
        ASSERT_TRUE(pixel);
        EXPECT_FALSE(Near(pixel, engine::Color32{0, 0, 0, 255}, 4));
        // Without this the next popup would be drawn with this one still on the stack.
        manager->HideAllPopups();
        Frames(2);
    }
}

}  // namespace
