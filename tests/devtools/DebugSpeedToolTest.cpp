// The speed tool: its slider's curve, the keys, the speed label's time and the slider's showing.
#include "devtools/DebugSpeedTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/ImmediateLabel.h"
#include "foundation/Notifier.h"
#include "support/DebugSwitch.h"
#include "support/EngineFixture.h"

namespace {

using CustomEventSystem::DebugDisplaySpeedBarMessage;
using CustomEventSystem::Notifier;

// Drives the speed tool by its slider, by scripted keys, by scene loads and by messages, and reads
// the results from the engine's time scale, the label and the slider's active state. Each test
// makes its own tool after the fixture has loaded a scene that isn't a menu, so that the first
// menu scene is still to come. The time scale is global to the engine, so the destructor puts it
// back.
class DebugSpeedToolTest : public testsupport::EngineTest {
protected:
    // The scenes are registered empty, as only their names matter to the tool. All are registered
    // before the first load.
    DebugSpeedToolTest() {
        for (const char* scene : {"ScenePlay", "SceneMap", "HomescreenScene", "SceneGame", "SceneLoadGame"})
            app->world().RegisterScene(scene, [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SceneLoadGame");
        Frames(1);
    }
    // Without this a test ending at speed 0 would leave scaled time standing still for the next
    // one.
    ~DebugSpeedToolTest() override { engine::Time::SetTimeScale(1); }

    // The curve is put in before the tool's first frame. Make needs the wanted debug switch to be
    // set already, because the tool acts on it as it starts.
    DebugSpeedTool* Make() {
        DebugSpeedTool* tool = DebugSpeedTool::Create();
        // Gives 1 at 1 and a quarter at 0.
        tool->speedCurve = SerializableAnimationCurve({SerializableKeyframe(0, 0.25f), SerializableKeyframe(1, 1)});
        Frames(1);
        return tool;
    }
    bool SliderShown(DebugSpeedTool* tool) const { return tool->slider.get()->gameObject().activeSelf(); }
    std::vector<std::string> Label() const { return engine::ImmediateLabel::Shown(); }
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }

    // As a member it is set before the constructor's body runs, so debugging is on from the first
    // scene load. A test can lay its own switch over it.
    testsupport::DebugSwitch debug{true};
};

TEST_F(DebugSpeedToolTest, TheSliderSetsTheSpeedThroughItsCurve) {
    DebugSpeedTool* tool = Make();
    // The values fit 1 - curve(-value) at and below 0: the curve gives 1 for -1, hence speed 0,
    // and 0.25 for 0, hence 0.75. At the right end the curve's 1 gives speed 5.
    const struct {
        float value;
        float scale;
        const char* label;
    } cases[] = {{1, 5, "Speed: 5.00"}, {-1, 0, "Speed: 0.00"}, {0.5f, 1, nullptr}, {0, 0.75f, "Speed: 0.75"}};
    for (const auto& c : cases) {
        tool->slider.get()->SetValue(c.value);
        if (!c.label) continue;  // only moves the slider off 0, so that 0 is a change again
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale) << c.value;
        Frames(1);
        EXPECT_EQ(Label(), std::vector<std::string>{c.label}) << c.value;
    }
}

TEST_F(DebugSpeedToolTest, ShiftWithBothPlusKeysRaisesTheSpeedOnceAFrame) {
    DebugSpeedTool* tool = Make();
    (void)tool;
    // The number of the next frame to run, read after Make has used one, so the script's lines
    // start with the first Frames call below.
    const int next = engine::Time::frameCount();
    const std::string script = std::to_string(next) + " keydown LeftShift\n" + std::to_string(next) +
                               " keydown Keypad+\n" + std::to_string(next) + " keydown =\n" +
                               std::to_string(next + 3) + " keyup Keypad+\n" + std::to_string(next + 3) +
                               " keyup =\n" + std::to_string(next + 3) + " keydown -\n" +
                               std::to_string(next + 4) + " keyup -\n";
    // Shift and both plus keys go down together and the pluses come up three frames later, when
    // minus goes down for a single frame. Shift is never released.
    app->AddInputSource(engine::ScriptedInput::FromText(script));
    const double dt = 0.05;
    double expected = 1;
    Frames(1, dt);
    // One factor for two held keys: 1.05, where counting each key would give 1.1025.
    expected *= 1 + dt;
    EXPECT_NEAR(engine::Time::timeScale(), expected, 1e-5);
    Frames(2, dt);
    // The step uses the plain frame time, not the scaled one, so three frames give 1.05 * 1.05 *
    // 1.05 = 1.157625. The minus frame then takes it to about 1.0997.
    expected *= (1 + dt) * (1 + dt);
    EXPECT_NEAR(engine::Time::timeScale(), expected, 1e-5);
    Frames(1, dt);  // minus held
    expected *= 1 - dt;
    EXPECT_NEAR(engine::Time::timeScale(), expected, 1e-5);
    Frames(3, dt);  // nothing held
    EXPECT_NEAR(engine::Time::timeScale(), expected, 1e-5);
}

TEST_F(DebugSpeedToolTest, TheLabelStaysForOneScaledSecondAndForeverAtSpeedZero) {
    DebugSpeedTool* tool = Make();
    // With the curve at 0 for 0 the middle of the slider means speed 1, so scaled and real seconds
    // are the same in the first half.
    tool->speedCurve = SerializableAnimationCurve({SerializableKeyframe(0, 0), SerializableKeyframe(1, 1)});
    // Calls the handler directly, so the label's time starts here whatever value the slider
    // already has.
    tool->OnSliderChange(0);  // speed 1, label for one second
    // Three frames make 0.75 s and the label stays; the fourth reaches 1 s and it goes.
    Frames(3, 0.25);
    EXPECT_EQ(Label(), std::vector<std::string>{"Speed: 1.00"});
    Frames(1, 0.25);
    EXPECT_TRUE(Label().empty());

    tool->OnSliderChange(-1);
    // Ten real seconds pass, far more than the label's one, but at speed 0 they add nothing to its
    // time.
    Frames(40, 0.25);
    EXPECT_EQ(Label(), std::vector<std::string>{"Speed: 0.00"}) << "no scaled time passes at speed 0";
}

TEST_F(DebugSpeedToolTest, TheSliderShowsAtTheFirstMenuSceneAndThenFollowsTheMessages) {
    DebugSpeedTool* tool = Make();
    EXPECT_FALSE(SliderShown(tool));
    // A game scene isn't a menu scene, so it neither shows the slider nor uses up the first
    // showing.
    Load("SceneGame");
    EXPECT_FALSE(SliderShown(tool));
    Load("SceneMap");
    EXPECT_TRUE(SliderShown(tool));
    Notifier::Instance().Notify(DebugDisplaySpeedBarMessage(false));
    EXPECT_FALSE(SliderShown(tool));
    // Another menu scene after the slider was hidden by message: the hiding must hold, and only a
    // message can bring the slider back.
    Load("HomescreenScene");
    EXPECT_FALSE(SliderShown(tool)) << "only the first load shows it";
    Notifier::Instance().Notify(DebugDisplaySpeedBarMessage(true));
    EXPECT_TRUE(SliderShown(tool));
}

TEST_F(DebugSpeedToolTest, WithoutTheDebugSwitchTheToolSwitchesItselfOff) {
    // Set before Make, since the tool looks at the switch while starting. It covers the fixture's
    // switch until the test ends.
    testsupport::DebugSwitch off(false);
    DebugSpeedTool* tool = Make();
    EXPECT_FALSE(tool->gameObject().activeSelf());
    Load("ScenePlay");
    Notifier::Instance().Notify(DebugDisplaySpeedBarMessage(true));
    EXPECT_FALSE(SliderShown(tool));
    // The slider could stay hidden merely because its object is off; the count proves that the
    // tool doesn't listen either.
    EXPECT_EQ(Notifier::Instance().SubscriberCount<DebugDisplaySpeedBarMessage>(), 0u);
}

}  // namespace
