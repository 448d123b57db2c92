// The frame-rate report: samples per scene visit, its switch and its on-screen display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/FPSdata.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/PlatformInfo.h"
#include "shell/startup/KSceneLoading.h"
#include "support/AnalyticsFixture.h"

namespace {

constexpr double kDt = 0.25;  // exact in binary, so the rate reads 4

class FPSdataTest : public testsupport::AnalyticsTest {
protected:
    FPSdataTest() {
        // Registered with empty builders, as the tests need an active scene by name and not its
        // content.
        for (const char* scene : {"SceneMap", "SceneGame", "SceneGarden", "SceneArena", "ScenePlay", "HomescreenScene"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        FPSdata::FPS_on = true;
    }
    ~FPSdataTest() override {
        // Both settings are static and would otherwise reach the next test.
        FPSdata::FPS_on = false;
        PlatformInfo::SetDevelopmentBuildForTests(std::nullopt);
    }

    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1, kDt);
    }
    FPSdata& Report() {
        // A living report is reused, so a test that wants a new one has to destroy the old one
        // first.
        if (!FPSdata::instance.get()) FPSdata::Create();
        Frames(1, kDt);
        return *FPSdata::instance.get();
    }
    size_t Sent() const { return CallsOf("EvFPSCounter").size(); }
    // The game times at which samples went out during the next `seconds`.
    std::vector<double> SampleTimes(double seconds) {
        std::vector<double> times;
        // Cut to whole frames: 30 s are 120 steps of 0.25 s. The time is read after the frame, so
        // each entry is exact to one step, and two samples in one frame would give one entry.
        const int frames = static_cast<int>(seconds / kDt);
        for (int i = 0; i < frames; ++i) {
            const size_t before = Sent();
            Frames(1, kDt);
            if (Sent() > before) times.push_back(engine::Time::time());
        }
        return times;
    }
};

TEST_F(FPSdataTest, EachSceneSendsItsCapPlusOneSamplesAtItsInterval) {
    // For SceneMap the samples fall at about 1, 6, 11 and so on up to 1 + 24 * 5 = 121 s, and the
    // stay is 25 * 5 + 30 = 155 s. The time left over shows that nothing follows the cap.
    const struct {
        const char* scene;
        size_t samples;
        double interval;
    } rows[] = {{"SceneMap", 25, 5},   {"SceneGame", 31, 7},  {"SceneGarden", 41, 5},
                {"SceneArena", 25, 5}, {"ScenePlay", 25, 5}, {"HomescreenScene", 7, 5}};
    Load("SceneMap");
    Report();
    for (const auto& row : rows) {
        Load(row.scene);
        const double loaded = engine::Time::time();
        // Ten minutes of the game scene, as long as the cap takes (and 30 s more) elsewhere.
        const double stay = row.scene == std::string("SceneGame") ? 600 : row.samples * row.interval + 30;
        const std::vector<double> times = SampleTimes(stay);
        // Stops the test here, before times[0] is read from a list that may be empty.
        ASSERT_EQ(times.size(), row.samples) << row.scene;
        // The first sample is due one second after the load. Two frames of tolerance are 0.5 s.
        EXPECT_NEAR(times[0] - loaded, 1.0, 2 * kDt) << row.scene;
        for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], row.interval, 2 * kDt) << row.scene;
    }
    const auto calls = CallsOf("EvFPSCounter");
    const auto& last = calls.back().dictionary;
    EXPECT_EQ(std::get<int32_t>(*last.Find("framesPerSecond")), 4);
    EXPECT_EQ(std::get<std::string>(*last.Find("activeScene")), "HomescreenScene");
    EXPECT_EQ(std::get<std::string>(*last.Find("runningPlatform")), "Desktop");
}

TEST_F(FPSdataTest, TheSwitchHoldsTheReportAndASwitchOnSendsWithinAFrame) {
    FPSdata::FPS_on = false;
    Load("SceneMap");
    Report();
    // With the switch on, 30 s would be long enough for several samples.
    SampleTimes(30);
    EXPECT_EQ(Sent(), 0u);
    FPSdata::FPS_on = true;
    Frames(1, kDt);
    // The sample goes out on the very next frame, without another second of waiting.
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(FPSdataTest, AVisitCountsAfreshAndADirectLoadLeavesOneRoutine) {
    Load("SceneMap");
    Report();
    while (Sent() < 10) Frames(1, kDt);
    // Through the switcher (its begin-load announcement), away and back.
    KSceneLoading::LoadScene("HomescreenScene");
    Frames(2, kDt);
    KSceneLoading::LoadScene("SceneMap");
    Frames(2, kDt);
    // Only two frames, or 0.5 s, have passed since the return, so the first sample of this visit
    // is still ahead. Had the ten earlier samples been carried over, fewer than 25 would follow.
    const size_t before = Sent();
    const std::vector<double> times = SampleTimes(600);
    EXPECT_EQ(Sent() - before, 25u);

    // Loaded twice without the announcement: still one sample per interval.
    Load("ScenePlay");
    Load("ScenePlay");
    const std::vector<double> direct = SampleTimes(40);
    ASSERT_GE(direct.size(), 7u);
    // A second routine left running would put its samples between those of the first and shorten
    // the gaps below the 5 s interval.
    for (size_t i = 1; i < direct.size(); ++i) EXPECT_GT(direct[i] - direct[i - 1], 4.5);
}

TEST_F(FPSdataTest, AFrameOfNoLengthSendsNothing) {
    Load("SceneMap");
    FPSdata& report = Report();
    // The rate is taken from the frame's length, and a frame of zero seconds gives none. SendData
    // then returns false and leaves the counter alone.
    Frames(1, 0.0);
    const int32_t counted = report.sendEvents;
    EXPECT_FALSE(report.SendData());
    EXPECT_EQ(report.sendEvents, counted);
    Frames(1, kDt);
    // Only 0.75 s of game time have passed since the load began, so the routine's first sample is
    // not due and this direct call alone moves the counter.
    EXPECT_TRUE(report.SendData());
    EXPECT_EQ(report.sendEvents, counted + 1);
}

TEST_F(FPSdataTest, TheDisplayNeedsADevelopmentBuildAndTheSwitchAtStart) {
    const struct {
        bool development;
        bool onAtStart;
        bool shown;
    } rows[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& row : rows) {
        // Report() would hand back a living report, and the display is decided at start. The old
        // one therefore goes first, and both settings are in place before the new one is made.
        if (FPSdata* old = FPSdata::instance.get()) engine::GameObject::Destroy(&old->gameObject());
        Frames(1, kDt);
        PlatformInfo::SetDevelopmentBuildForTests(row.development);
        FPSdata::FPS_on = row.onAtStart;
        FPSdata& report = Report();
        FPSdata::FPS_on = true;  // a later switch-on enables the report, never the display
        Frames(1, kDt);
        engine::Text* text = report.fpsText.get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->gameObject().activeInHierarchy(), row.shown);
        EXPECT_EQ(report.debug, row.shown);
        // The hidden rows end here, since the text and the indicator are checked only for a
        // display that shows.
        if (!row.shown) continue;
        EXPECT_EQ(text->text(), "FPS: 4");
        engine::Image* indicator = report.sendIndicator.get();
        ASSERT_NE(indicator, nullptr);
        while (report.sendEvents == 0) Frames(1, kDt);
        EXPECT_TRUE(indicator->enabled());
        // 1.25 s, after which the mark of the last sample has to be off again.
        Frames(5, kDt);
        EXPECT_FALSE(indicator->enabled());
    }
}

TEST_F(FPSdataTest, ThePlacedReportStartsWhenTheStartUpWakesItAndStaysTheOnlyOne) {
    FPSdata::Place();
    Frames(2, kDt);
    // Placing alone does not set the instance; that happens once StartReport wakes the placed
    // object.
    EXPECT_EQ(FPSdata::instance.get(), nullptr);
    FPSdata::StartReport();
    Frames(1, kDt);
    FPSdata* placed = FPSdata::instance.get();
    ASSERT_NE(placed, nullptr);
    FPSdata::Create();  // a second copy goes at once
    Frames(1, kDt);
    EXPECT_EQ(FPSdata::instance.get(), placed);
    // The same object has to survive a scene change and take over the new scene's name.
    Load("SceneGame");
    EXPECT_EQ(FPSdata::instance.get(), placed);
    EXPECT_EQ(placed->activeScene, "SceneGame");
}

}  // namespace
