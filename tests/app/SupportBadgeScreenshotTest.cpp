// The settings popup over level 1 with two unread support messages, written to "screenshots".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LevelSimulation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/PresentationBackend.h"
#include "integrations/HelpshiftNotif.h"
#include "platform/SupportService.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// Draws level 1 with the settings popup open while a fake support service reports two unread
// messages, then checks that the help badge is visible and saves a picture. The fake has to be in
// place before the simulation starts and the popup opens, so that the badge has a count to show.
// The service is global state, so it is taken out again at the end.
TEST(SupportBadgeScreenshot, TheHelpButtonShowsTheBadgeWhileMessagesWait) {
    engine::LogCapture quiet;
    auto fake = std::make_unique<platform::FakeSupportService>();
    // The count is set before the move below, after which this pointer is empty.
    fake->unreadCount = 2;
    platform::InstallSupportService(std::move(fake));
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    {
        LevelSimulation sim(
            {.level = 1, .seed = 1, .frameDt = 1.0 / 30.0, .draw = true, .width = 540, .height = 960});
        ASSERT_TRUE(sim.Start());
        // Thirty steps of a thirtieth of a second play one second of the level before the popup
        // opens.
        for (int i = 0; i < 30; ++i) sim.Step();
        auto* popups = KSingletonePopupController::Instance();
        ASSERT_NE(popups, nullptr);
        popups->ShowPopupNow(KSingletonePopupController::PopupType::SettingsPopup, {}, true);
        for (int i = 0; i < 40; ++i) sim.Step();
        auto top = popups->popupStack.Top();
        // The stack entry is tested before its object, as the top can be empty.
        ASSERT_TRUE(top && top->popupObject.get());
        auto* badge = top->popupObject.get()->GetComponentInChildren<HelpshiftNotif>(true);
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->notifIcon.get());
        // This also needs every parent of the icon to be active, so it means shown rather than
        // merely switched on.
        EXPECT_TRUE(badge->notifIcon->activeInHierarchy());
        const auto file = (folder / "settings-support-badge.png").string();
        ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
        // The size is only a rough sign that a picture was written; the image itself is not
        // compared.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
    // The inner block has closed by now, so the simulation is gone before its support service is
    // removed.
    platform::InstallSupportService(nullptr);
}

}  // namespace
