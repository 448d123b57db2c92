/*
 * Checks how frame time is turned into fixed steps, scaled time and real time. Components that
 * count their own fixed steps are run under frames of chosen lengths, and the counts are compared
 * with those a 0.02 s step must give. The cases cover steady and uneven frames, a stopped time
 * scale, one very long frame, and a scene loaded after a varying number of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps the delta time read inside each step as well as the count, since there it has to be the
// fixed step and not the length of the frame.
class StepCounter : public Component {
public:
    int steps = 0;
    std::vector<float> deltas;
    void FixedUpdate() override {
        ++steps;
        deltas.push_back(Time::deltaTime());
    }
};

class Timing : public testsupport::EngineTest {};

struct FramePattern {
    const char* name;
    std::vector<double> frames;  // repeated until one second has passed
};

TEST_F(Timing, OneSecondGivesFiftyFixedStepsWhateverTheFrameLengths) {
    const std::vector<FramePattern> patterns = {
        {"60 fps", {1.0 / 60}},
        {"30 fps", {1.0 / 30}},
        {"exact step", {0.02}},
        {"uneven", {0.016, 0.033, 0.001, 0.05}},
        {"long frames", {0.25}},
        {"144 fps", {1.0 / 144}},
    };
    for (const auto& pattern : patterns) {
        testsupport::TempDir dir;
        App local;
        auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
        double elapsed = 0;
        // The small slack absorbs rounding: sixty additions of 1/60 may end a hair below 1, and a
        // plain comparison would then run one more, nearly empty frame.
        for (size_t i = 0; elapsed < 1.0 - 1e-12; ++i) {
            double dt = std::min(pattern.frames[i % pattern.frames.size()], 1.0 - elapsed);
            local.Step(dt);
            elapsed += dt;
        }
        EXPECT_EQ(counter->steps, 50) << pattern.name;
        for (float d : counter->deltas) EXPECT_FLOAT_EQ(d, 0.02f) << pattern.name;
    }
}

TEST_F(Timing, TimeScaleZeroStopsFixedStepsAndScaledWaitsButNotRealOnes) {
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    bool scaledDone = false, realDone = false;
    // The lambda stays in a named variable because its coroutine reads the captures through the
    // lambda object, which therefore has to outlive the suspended routine.
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds(0.5f);
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        realDone = true;
    };
    Routines::Start(scaled());
    Routines::Start(real());

    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    EXPECT_FLOAT_EQ(Time::time(), 0.f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-6);

    Time::SetTimeScale(1);
    // 31 frames of 1/60 s make about 0.517 s: enough to end the 0.5 s wait, and room for 25 steps
    // of 0.02 s but not for a 26th.
    Frames(31);
    EXPECT_TRUE(scaledDone);
    EXPECT_EQ(counter->steps, 25);
}

TEST_F(Timing, StallIsCutToMaximumDeltaTime) {
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    app->Step(5.0);  // a five second hang
    // 1/3 divided by 0.02 is 16.7, so sixteen whole steps fit.
    EXPECT_EQ(counter->steps, 16);  // 1/3 s at most
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-9);
}

// How a scene's fixed steps fall among its frames must not hang on how many frames ran before
// it: a recorded level plays by frames, and the frames before it vary with loads and answers.
TEST_F(Timing, ASceneCountsItsFixedStepsFromItsFirstFrame) {
    for (int before = 0; before < 6; ++before) {
        testsupport::TempDir dir;
        App local;
        StepCounter* counter = nullptr;
        SceneManager::Register("counted", [&](Scene&) { counter = GameObject::Create("c")->AddComponent<StepCounter>(); });
        for (int i = 0; i < before; ++i) local.Step(1.0 / 60);
        SceneManager::LoadScene("counted");
        std::vector<int> steps;
        for (int i = 0; i < 6; ++i) {
            local.Step(1.0 / 30);
            steps.push_back(counter ? counter->steps : -1);
        }
        // Frame n ends at n/30 s, which holds n x 1.67 steps rounded down: 1.67, 3.33, 5, 6.67,
        // 8.33, 10. Time carried over from earlier frames would shift this; 1/60 s left over would
        // give two steps in the first frame.
        EXPECT_EQ(steps, (std::vector<int>{1, 3, 5, 6, 8, 10})) << before << " frames before";
    }
}

}  // namespace
