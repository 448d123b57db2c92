// The scene helpers: the orientation state kept once a frame, and the camera slide.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "shell/startup/KCamera.h"
#include "shell/startup/KSceneController.h"
#include "support/EngineFixture.h"

namespace {

using engine::DeviceOrientation;
using engine::Screen;
using State = KSceneController::ScreenOrientationState;

class SceneHelpersTest : public testsupport::EngineTest {
protected:
    // The size found at the start is remembered and put back by the destructor, because the tests
    // change the screen that others share.
    SceneHelpersTest() : width_(Screen::width()), height_(Screen::height()) {
        // The controller keeps its state between frames, so it is reset on both sides of a test:
        // before, to get the start state, and after, to leave nothing behind.
        KSceneController::ResetForTests();
        Screen::SetDeviceOrientation(DeviceOrientation::Unknown);
    }
    ~SceneHelpersTest() override {
        Screen::SetSize(width_, height_);
        Screen::SetDeviceOrientation(DeviceOrientation::Unknown);
        KSceneController::ResetForTests();
    }

private:
    int width_, height_;
};

TEST_F(SceneHelpersTest, TheOrientationStateIsWorkedOutOnceAFrame) {
    Screen::SetSize(960, 960);
    KSceneController* controller = KSceneController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::AutoRotation);
    EXPECT_EQ(controller->GetState(), State::LANDSCAPE) << "a square screen keeps the start state";

    Screen::SetSize(540, 960);
    // The screen is upright by now, but this frame's answer was already worked out by the call
    // above, so the old state must come back.
    EXPECT_EQ(controller->GetState(), State::LANDSCAPE) << "not again within the frame";
    Frames(1);
    EXPECT_EQ(controller->GetState(), State::PORTRAIT);
    EXPECT_EQ(controller->currWidth, 540);
    EXPECT_EQ(controller->currHeight, 960);

    Screen::SetSize(960, 540);
    Frames(1);
    EXPECT_EQ(controller->GetState(), State::LANDSCAPE);

    // The device turning wins while the screen keeps its shape; a square screen leaves it so.
    struct Step {
        DeviceOrientation device;
        int width, height;
        State expected;
    };
    // At 800 by 800 the screen has no longer side, so the device decides. Lying face up or face
    // down says nothing about the turn and keeps the state of the step before, which is why the
    // order of the steps matters.
    const Step steps[] = {
        {DeviceOrientation::Portrait, 800, 800, State::PORTRAIT},
        {DeviceOrientation::FaceUp, 800, 800, State::PORTRAIT},
        {DeviceOrientation::LandscapeRight, 800, 800, State::LANDSCAPE},
        {DeviceOrientation::PortraitUpsideDown, 800, 800, State::PORTRAIT},
        {DeviceOrientation::FaceDown, 800, 800, State::PORTRAIT},
        {DeviceOrientation::LandscapeLeft, 800, 800, State::LANDSCAPE},
    };
    for (const Step& s : steps) {
        Screen::SetDeviceOrientation(s.device);
        Screen::SetSize(s.width, s.height);
        Frames(1);
        EXPECT_EQ(controller->GetState(), s.expected) << static_cast<int>(s.device);
    }
}

TEST_F(SceneHelpersTest, TheCameraSlidesAlongItsOwnAxisByTheFrameTime) {
    auto* object = engine::GameObject::Create("Main Camera");
    auto* camera = object->AddComponent<KCamera>();
    // Sets the frame time to 0.1 seconds, on which the distances below depend: a slide of 2.5 is
    // 25 units a second times 0.1.
    Frames(1, 0.1);
    camera->ChangeCameraView(true);
    EXPECT_NEAR(object->transform().localPosition().x, -2.5f, 1e-4);
    camera->ChangeCameraView(false);
    camera->ChangeCameraView(false);
    // From -2.5, two slides of +2.5 end at 2.5.
    EXPECT_NEAR(object->transform().localPosition().x, 2.5f, 1e-4);
    // A quarter turn points the camera's own x axis along the parent's y, so the next slide leaves
    // x at 2.5 and adds 2.5 to y.
    object->transform().SetLocalRotation(90);
    camera->ChangeCameraView(false);
    EXPECT_NEAR(object->transform().localPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(object->transform().localPosition().y, 2.5f, 1e-4);
}

}  // namespace
