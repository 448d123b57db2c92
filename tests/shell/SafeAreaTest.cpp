// The notch fix's cameras across scene loads, the placement reset and the reading of the
// operating system's version.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "shell/popups/KNativeReviewRequest.h"
#include "shell/popups/KNotchFix.h"
#include "shell/popups/KTransformExtensions.h"
#include "support/EngineFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Screen;
using Platform = PlatformInfo::Platform;

class SafeAreaTest : public testsupport::EngineTest {
protected:
    // The size is the base of every fraction below: a height of 960 turns 48 pixels into 0.05.
    SafeAreaTest() {
        Screen::SetSize(540, 960);
        // Each level has its main camera, at a depth of its own.
        engine::SceneManager::Register("Level", [](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Main Camera");
            object->SetTag("MainCamera");
            // Depth 3 is what the black camera's expected depth of 2 is measured from.
            object->AddComponent<Camera>()->SetDepth(3);
        });
    }
    // The safe area and the black camera are static state, so they are put back here; otherwise
    // the next test would start with this one's notch.
    ~SafeAreaTest() override {
        Screen::SetSafeArea(std::nullopt);
        KNotchFix::blackCamera = {};
    }
    // The fix as the start-up makes it, then a scene with a main camera.
    Camera* StartAndLoad() {
        // The fix has to exist before the scene loads, since it is the load that makes it adjust
        // the new main camera.
        KNotchFix::Create();
        Frames(1);
        return Load();
    }
    Camera* Load() {
        engine::SceneManager::LoadScene("Level");
        Frames(2);
        return Camera::main();
    }
};

TEST_F(SafeAreaTest, OffIOSTheMainCameraKeepsTheWholeScreenAndTheBlackCameraIsOff) {
    for (Platform platform : {Platform::Desktop, Platform::Android}) {
        SCOPED_TRACE(static_cast<int>(platform));
        testsupport::ScopedPlatform answering(platform);
        // This area is smaller than the screen, so a camera that still fills the screen shows that
        // the platform decided it and not the size.
        Screen::SetSafeArea(Rect{0, 60, 540, 840});
        Camera* main = StartAndLoad();
        // The first round looks at the camera from the start-up, the second at the one from a
        // further load, as each load brings a new main camera.
        for (int load = 0; load < 2; ++load) {
            ASSERT_NE(main, nullptr);
            EXPECT_TRUE(main->FillsScreen());
            ASSERT_TRUE(KNotchFix::blackCamera);
            EXPECT_FALSE(KNotchFix::blackCamera->enabled());
            main = Load();
        }
        // The next platform runs the start-up again, so this round's black camera is destroyed
        // first and a frame passes before the new one is made.
        engine::GameObject::Destroy(&KNotchFix::blackCamera->gameObject());
        Frames(1);
    }
}

TEST_F(SafeAreaTest, OnIOSTheMainCameraKeepsToTheSafeAreaWithTheBlackCameraJustBehind) {
    testsupport::ScopedPlatform answering(Platform::IOS);
    Screen::SetSafeArea(Rect{0, 48, 540, 864});  // 48 pixels off the bottom and off the top
    Camera* main = StartAndLoad();
    ASSERT_NE(main, nullptr);
    // In fractions of the screen: 48 / 960 = 0.05 for the bottom edge and 864 / 960 = 0.9 for the
    // height.
    EXPECT_EQ(main->rect(), (Rect{0, 0.05f, 1, 0.9f}));
    ASSERT_TRUE(KNotchFix::blackCamera);
    EXPECT_TRUE(KNotchFix::blackCamera->enabled());
    // One less than the main camera's 3, so it is drawn before it and stays behind the picture.
    EXPECT_FLOAT_EQ(KNotchFix::blackCamera->depth(), 2);
    EXPECT_EQ(Camera::allCameras().front(), KNotchFix::blackCamera.get()) << "drawn first";

    // A safe area as tall as the screen leaves the next scene's camera whole.
    Screen::SetSafeArea(Rect{30, 0, 480, 960});
    main = Load();
    EXPECT_TRUE(main->FillsScreen());
    // Across the width only when asked.
    KNotchFix::FixNotchLandscape();
    // The same area that the load ignored now narrows the camera: it starts at 30 of 540 pixels
    // and is 480 wide, at full height.
    EXPECT_EQ(main->rect(), (Rect{30.f / 540, 0, 480.f / 540, 1}));
}

TEST_F(SafeAreaTest, ThePlacementResetClearsOffsetTurnAndScaleButNotTheParent) {
    engine::GameObject* parent = engine::GameObject::Create("List");
    parent->transform().SetPosition({5, 6, 0});
    engine::GameObject* box = engine::GameObject::Create("FriendBox", parent);
    box->transform().SetLocalPosition({3, -2, 1});
    box->transform().SetLocalRotation(45);
    box->transform().SetLocalScale({2, 0.5f, 3});
    KTransformExtensions::SetTransformToLocalSpaceIdentity(*box);
    EXPECT_EQ(box->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(box->transform().localRotation(), 0);
    EXPECT_EQ(box->transform().localScale(), (engine::Vector3{1, 1, 1}));
    // With a local offset of zero the box sits exactly on its parent, so its world position is the
    // parent's 5, 6, 0.
    EXPECT_EQ(box->transform().position(), (engine::Vector3{5, 6, 0}));
}

TEST(NativeReviewRequest, TheVersionIsTheNumbersAfterTheName) {
    using Version = KNativeReviewRequest::Version;
    // A part the text doesn't have is -1. At least two and at most four numbers are accepted; a
    // lone number, a fifth one, an empty part, text after the numbers or a number too big for 32
    // bits gives the default version and not a partial one.
    const struct {
        const char* text;
        Version version;
    } cases[] = {
        {"iPhone OS 16.4.1", {16, 4, 1, -1}},
        {"iOS 17.0", {17, 0, -1, -1}},
        {"15.7.5.2", {15, 7, 5, 2}},
        {"iPadOS", {}},
        {"", {}},
        {"iPhone OS 16.4.1 (beta)", {}},
        {"iOS 16", {}},
        {"iOS 1.2.3.4.5", {}},
        {"iOS 16..4", {}},
        {"iOS 99999999999.1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KNativeReviewRequest::ParseVersion(c.text), c.version);
    }
    PlatformInfo::SetOperatingSystemForTests("iPhone OS 16.4.1");
    EXPECT_EQ(KNativeReviewRequest::iOSVersion(), (Version{16, 4, 1, -1}));
    // The override is static, so it is lifted for the tests that follow.
    PlatformInfo::SetOperatingSystemForTests(std::nullopt);
}

}  // namespace
