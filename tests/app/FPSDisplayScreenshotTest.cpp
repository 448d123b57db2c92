// The frame-rate display of a development build over level 2, written to "screenshots".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LevelSimulation.h"
#include "analytics/FPSdata.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/PresentationBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/PlatformInfo.h"

namespace {

TEST(FPSDisplayScreenshot, TheRateAndTheSendIndicatorOverALevel) {
    engine::LogCapture quiet;
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // Both switches are process-wide. They are set before the level starts and put back at the
    // end, so that later tests in the same process do not inherit them.
    PlatformInfo::SetDevelopmentBuildForTests(true);
    FPSdata::FPS_on = true;
    // The fixed frame length decides the expected text: 1/32 s a frame gives "FPS: 32".
    LevelSimulation sim({.level = 2, .seed = 1, .frameDt = 1.0 / 32.0, .draw = true, .width = 540, .height = 960});
    ASSERT_TRUE(sim.Start());
    FPSdata* report = FPSdata::Create();
    // The loop ends at the first send or after 200 frames; the assertion on sendEvents below tells
    // the two apart.
    int frames = 0;
    while (report->sendEvents == 0 && frames++ < 200) sim.Step();
    sim.Step();
    ASSERT_EQ(report->sendEvents, 1);
    ASSERT_NE(report->fpsText.get(), nullptr);
    EXPECT_EQ(report->fpsText->text(), "FPS: 32");
    EXPECT_TRUE(report->fpsText->gameObject().activeInHierarchy());
    ASSERT_NE(report->sendIndicator.get(), nullptr);
    EXPECT_TRUE(report->sendIndicator->enabled());
    const auto file = (folder / "fps-display.png").string();
    // The picture goes to the working folder, not a temporary one, so it stays after the run for
    // someone to look at.
    ASSERT_TRUE(sim.view()->SaveScreenshot(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    FPSdata::FPS_on = false;
    PlatformInfo::SetDevelopmentBuildForTests(std::nullopt);
}

}  // namespace
