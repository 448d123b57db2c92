/*
 * Feeds simulated pointer, mouse-button, key and script input to a loaded shooter and checks the
 * angle it faces, the marble in flight, the swaps, the jumps between platforms and the aiming
 * line. Pointer positions are given relative to the shooter's place on the screen, a frame is run
 * and the state is read back. A marble held in main->shooterFlyingBall blocks the next shot, so a
 * test that fires again first marks it INPATH or clears the pointer. Aiming with a mouse and with
 * a finger differ, and the tests for touch switch the device mode before they send input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/KBall.h"
#include "gameplay/KHighlighterLineShooter.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooterInput.h"
#include "gameplay/KShooterReplaceArea.h"
#include "gameplay/KShooterScript.h"
#include "gameplay/KShooterTouchReplace.h"
#include "gameplay/KTextureResources.h"
#include "levelflow/tutorials/TutorialManager.h"
#include "support/ShooterFixture.h"

namespace {

using engine::InputState;
using engine::Vector2;
using engine::Vector3;
using testsupport::ShooterTest;

// The direction the shooter faces, in degrees from +x (its rotation less the quarter turn).
float Facing(const KShooter& shooter) {
    // fmod keeps the sign of its first operand, so 720 is added to keep that operand positive for
    // moderate negative rotations. A rotation of 45 gives 45 - 90 + 720 = 675, which wraps to 315
    // and is returned as -45.
    float degrees = std::fmod(shooter.transform().rotation() - 90 + 720, 360.0f);
    return degrees > 180 ? degrees - 360 : degrees;
}

class ShooterInputTest : public ShooterTest {
protected:
    // The base fixture is built first, so the shooter exists here. One call on an empty shooter
    // loads both the current and the next marble.
    ShooterInputTest() { shooter->CreateBallForShooter(); }

    // Worked out at the moment of the call: a value kept in a local is good only while the shooter
    // stays where it is, which a platform jump changes.
    Vector2 shooterScreen() const { return Screen(shooter->transform().position()); }
    void Move(Vector2 p) {
        NextFrame([p](InputState& s) { s.PointerMove(p); });
    }
};

// ---- Aiming and firing ---------------------------------------------------------------------

TEST_F(ShooterInputTest, AimingFollowsThePointerAndKeepsTheBaseUpright) {
    // Kept for the whole test, since aiming turns the shooter but does not move it.
    const Vector2 s = shooterScreen();
    const struct {
        Vector2 offset;
        float degrees;
    } cases[] = {{{0, 300}, 90}, {{300, 0}, 0}, {{-200, 200}, 135}, {{100, -100}, -45}};
    // The offsets are angles in disguise: (-200, 200) points to 135 degrees and (100, -100) to
    // -45. The last case leaves the shooter at -45, and the blocked checks below rely on that
    // value.
    for (const auto& c : cases) {
        Move({s.x + c.offset.x, s.y + c.offset.y});
        EXPECT_NEAR(Facing(*shooter), c.degrees, 0.01f);
        EXPECT_NEAR(shooter->postolje->transform().rotation(), 0, 1e-3f);
        EXPECT_NEAR(shooter->inputColliders[1].object->transform().rotation(), 0, 1e-3f);
    }
    // Blocked while a booster is at work or before the level starts.
    shooter->boosterBlocking = true;
    // This pointer would turn the shooter to 0 and the later one to 90, so a reading of -45 proves
    // that both moves were refused.
    Move({s.x + 300, s.y});
    EXPECT_NEAR(Facing(*shooter), -45, 0.01f);
    shooter->boosterBlocking = false;
    main->gameIsStarted = false;
    Move({s.x, s.y + 300});
    EXPECT_NEAR(Facing(*shooter), -45, 0.01f);
}

TEST_F(ShooterInputTest, WithAMouseTheLeftButtonOrTheSpaceKeyFiresAndTheRightButtonOnlySwaps) {
    const Vector2 s = shooterScreen();
    Click({s.x, s.y + 400});
    ASSERT_NE(main->shooterFlyingBall, nullptr);
    EXPECT_NEAR(Facing(*shooter), 90, 0.01f);

    // Marking the marble as lying in a chain clears the way for the next shot without building a
    // path.
    main->shooterFlyingBall->ballState = KBall::BallState::INPATH;
    // Firing has already moved the waiting marble up, so this is the one the space key must send
    // off.
    KBall* next = shooter->currentBall();
    NextFrame([](InputState& st) { st.KeyDown("Space"); });
    // Pressing the key fires nothing; the shot comes with the release in the following frame.
    EXPECT_NE(main->shooterFlyingBall, next);
    NextFrame([](InputState& st) { st.KeyUp("Space"); });
    EXPECT_EQ(main->shooterFlyingBall, next);

    // The way is cleared here too. Otherwise an unchanged flying marble might mean a refused shot
    // instead of a button that does not fire.
    main->shooterFlyingBall->ballState = KBall::BallState::INPATH;
    KBall* flying = main->shooterFlyingBall;
    NextFrame([](InputState& st) { st.MouseButton(1, true); });
    NextFrame([](InputState& st) { st.MouseButton(1, false); });
    EXPECT_EQ(main->shooterFlyingBall, flying);
    EXPECT_EQ(inner->animator->GetCurrentAnimatorStateInfo().name, "Shooter_SwapBalls");
}

TEST_F(ShooterInputTest, ATouchNearTheShooterDoesNotTurnItButStillFires) {
    KShooter::SetMouseDeviceForTests(false);
    const Vector2 s = shooterScreen();
    // About 424 pixels from the shooter, well outside the dead zone, so this touch does turn it.
    // The resulting 45 degrees is the baseline for the near touch.
    const Vector2 far{s.x + 300, s.y + 300};
    NextFrame([far](InputState& st) { st.PointerDown(far); });
    EXPECT_NEAR(Facing(*shooter), 45, 0.01f);
    NextFrame([far](InputState& st) { st.PointerUp(far); });
    ASSERT_NE(main->shooterFlyingBall, nullptr);
    main->shooterFlyingBall->ballState = KBall::BallState::INPATH;
    KBall* first = main->shooterFlyingBall;

    // 79 pixels away, to the left: inside the dead zone.
    const Vector2 near{s.x - 79, s.y};
    // A touch straight to the left would turn the shooter to 180 if it counted for aiming. The
    // angle must stay at 45 while the lift still fires a new marble.
    NextFrame([near](InputState& st) { st.PointerDown(near); });
    NextFrame([near](InputState& st) { st.PointerUp(near); });
    EXPECT_NEAR(Facing(*shooter), 45, 0.01f);
    EXPECT_NE(main->shooterFlyingBall, first);
}

TEST_F(ShooterInputTest, AGunChakraFiresOnTouchDownAndItsLiftFiresNothing) {
    KShooter::SetMouseDeviceForTests(false);
    // The child's name is what makes the current marble act as a gun chakra, whatever colour was
    // drawn for it, so it must be attached before the touch.
    engine::GameObject::Create("GunChakraBall", &shooter->currentBall()->gameObject());
    KBall* gun = shooter->currentBall();
    const Vector2 p{shooterScreen().x, shooterScreen().y + 300};
    NextFrame([p](InputState& st) { st.PointerDown(p); });
    EXPECT_EQ(main->shooterFlyingBall, gun);
    // With the way clear, the lift could fire the next marble. That the flying one is still the
    // gun marble shows that this lift was swallowed.
    gun->ballState = KBall::BallState::INPATH;
    NextFrame([p](InputState& st) { st.PointerUp(p); });
    EXPECT_EQ(main->shooterFlyingBall, gun);
    // The next lift fires again.
    Click(p);
    EXPECT_NE(main->shooterFlyingBall, gun);
}

TEST_F(ShooterInputTest, OnTouchScreensATapBehindTheShooterSwaps) {
    KShooter::SetMouseDeviceForTests(false);
    // It switched itself off when it started on the mouse device.
    auto* swap = shooter->inputColliders[1].object->GetComponent<KShooterTouchReplace>();
    EXPECT_FALSE(swap->enabled());
    swap->SetEnabled(true);
    // Rotation 0 faces straight down. It is set before the collider's position is read, so the tap
    // lands where the collider lies in this pose.
    shooter->transform().SetRotation(0);
    const Vector2 swapArea = Screen(shooter->inputColliders[1].object->transform().position());
    Click(swapArea);
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    EXPECT_EQ(inner->animator->GetCurrentAnimatorStateInfo().name, "Shooter_SwapBalls");
}

// ---- Platforms -----------------------------------------------------------------------------

TEST_F(ShooterInputTest, OnePositionMakesNoPlatformAndLegacyPointsAreConverted) {
    // With the flag false the point is converted, and (683, 584) becomes (0, -2). A lone position
    // yields no replace areas, and the shooter keeps showing its own base.
    shooter->SetShooterPositions({{683, 584}}, false);
    EXPECT_TRUE(shooter->replaceAreaList.empty());
    EXPECT_EQ(shooter->SecondShooterPlatform(), nullptr);
    EXPECT_NEAR(shooter->transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(shooter->transform().position().y, -2, 1e-5f);
    EXPECT_TRUE(shooter->postolje->activeSelf());
}

TEST_F(ShooterInputTest, ThreePlatformsLetTheShooterJumpToEitherOther) {
    // With the flag true the points are taken as world units. The shooter starts on the first one,
    // as the check of y = -3 below confirms.
    shooter->SetShooterPositions({{0, -3}, {2, -3}, {-2, 0}}, true);
    ASSERT_EQ(shooter->replaceAreaList.size(), 3u);
    auto area = [&](int i) {
        return shooter->replaceAreaList[static_cast<size_t>(i)]->GetComponent<KShooterReplaceArea>();
    };
    // Names count from 1 while the list counts from 0. With three platforms, SecondShooterPlatform
    // gives the one at index 2.
    EXPECT_EQ(shooter->replaceAreaList[2]->name(), "ReplaceArea3");
    EXPECT_EQ(shooter->SecondShooterPlatform(), shooter->replaceAreaList[2].get());
    EXPECT_EQ(shooter->replaceAreaCurrentActive.get(), area(0));
    // An active area is one the shooter can jump to, so the one it stands on is inactive. The
    // roles change over as soon as a jump starts, not when it lands.
    EXPECT_FALSE(area(0)->isActive);
    EXPECT_TRUE(area(1)->isActive && area(2)->isActive);
    EXPECT_FALSE(shooter->postolje->activeSelf());
    EXPECT_NE(shooter->replaceAreaList[1]->FindChild("Postolje"), nullptr);
    EXPECT_NEAR(shooter->transform().position().y, -3, 1e-5f);

    // A tap on the platform it stands on does nothing but fire.
    Click(Screen({0, -3, 0}));
    EXPECT_FALSE(shooter->isShooterChangingPosition);
    // The tap above did fire. Clearing the pointer lets the null check after the next tap prove
    // that a jump brings no shot.
    main->shooterFlyingBall = nullptr;

    // A tap on the second platform: a jump of 2 units at 13 units a second, 1.5 times as large
    // half-way, and no shot.
    Click(Screen({2, -3, 0}));
    EXPECT_EQ(main->shooterFlyingBall, nullptr);
    ASSERT_TRUE(shooter->isShooterChangingPosition);
    EXPECT_FLOAT_EQ(shooter->distanceBetweenShooterPositions, 2);
    EXPECT_EQ(shooter->replaceAreaCurrentActive.get(), area(1));
    EXPECT_TRUE(area(0)->isActive);
    EXPECT_FALSE(area(1)->isActive);
    float largest = 0;
    // Two units at 13 units a second take about 0.15 s, or some 10 frames. The limit of 40 turns a
    // jump that does not end into a failed check instead of an endless loop.
    for (int i = 0; i < 40 && shooter->isShooterChangingPosition; ++i) {
        Frames(1);
        largest = std::max(largest, shooter->transform().localScale().x);
    }
    EXPECT_FALSE(shooter->isShooterChangingPosition);
    // The scale is sampled once a frame and the peak can fall between two samples, hence the wide
    // tolerance.
    EXPECT_NEAR(largest, 1.5f, 0.15f);
    EXPECT_FLOAT_EQ(shooter->transform().localScale().x, 1);
    EXPECT_NEAR(shooter->transform().position().x, 2, 1e-5f);

    // And on to the third.
    Click(Screen({-2, 0, 0}));
    EXPECT_TRUE(shooter->isShooterChangingPosition);
    EXPECT_EQ(shooter->replaceAreaCurrentActive.get(), area(2));
}

TEST_F(ShooterInputTest, WhileATutorialIsOnTheRightButtonAndThePlatformsRefuseClicks) {
    TutorialManager* tutorials = TutorialManager::Create();
    ASSERT_NE(tutorials, nullptr);
    shooter->SetShooterPositions({{0, -3}, {2, -3}}, true);
    const std::string idle = inner->animator->GetCurrentAnimatorStateInfo().name;
    auto rightClick = [&] {
        NextFrame([](InputState& st) { st.MouseButton(1, true); });
        NextFrame([](InputState& st) { st.MouseButton(1, false); });
    };

    // The same clicks are sent with the flag up and then down. The second round shows that they
    // were well aimed and that the flag alone held them back.
    tutorials->TutorialIsOn = true;
    rightClick();
    EXPECT_EQ(inner->animator->GetCurrentAnimatorStateInfo().name, idle) << "no swap under the flag";
    Click(Screen({2, -3, 0}));
    EXPECT_FALSE(shooter->isShooterChangingPosition) << "no jump under the flag";
    EXPECT_EQ(main->shooterFlyingBall, nullptr) << "a tap on a platform is no shot either";

    // The same clicks once the flag is down.
    tutorials->TutorialIsOn = false;
    rightClick();
    EXPECT_EQ(inner->animator->GetCurrentAnimatorStateInfo().name, "Shooter_SwapBalls");
    Frames(30);
    Click(Screen({2, -3, 0}));
    EXPECT_TRUE(shooter->isShooterChangingPosition);
}

TEST_F(ShooterInputTest, HalfWayThroughAJumpTheShooterIsOneAndAHalfTimesItsSize) {
    shooter->SetShooterPositions({{0, -2}, {2.6f, -2}}, true);
    // The jump is started directly and stepped by hand, so neither a tap nor the frame rate
    // affects the sums.
    shooter->ReplaceShooter(*shooter->replaceAreaList[1]->GetComponent<KShooterReplaceArea>());
    // 0.26 units a fixed step of 0.02 s: five steps reach the middle.
    for (int i = 0; i < 5; ++i) shooter->FixedUpdate();
    EXPECT_NEAR(shooter->transform().position().x, 1.3f, 1e-4f);
    EXPECT_NEAR(shooter->transform().localScale().x, 1.5f, 1e-4f);
    // A sixth step would carry the shooter on to x = 1.56. While paused it must stay at 1.3, in
    // the middle of the jump.
    KMain::isGamePaused = true;
    shooter->FixedUpdate();
    EXPECT_NEAR(shooter->transform().position().x, 1.3f, 1e-4f);
}

// ---- Aiming line ---------------------------------------------------------------------------

TEST_F(ShooterInputTest, TheAimingLineRunsFiveHundredUnitsOrToTheFirstMarbleInItsWay) {
    auto* line = shooter->gameObject().GetComponentInChildren<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    const Vector2 s = shooterScreen();
    Move({s.x + 300, s.y});
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(line->GetPosition(0).x, 0, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).x, 500, 1e-2f);
    EXPECT_NEAR(line->GetPosition(1).y, -2, 1e-3f);

    // A path across the aim, with marbles at x = 3 and x = 5; it starts far to the left, where the
    // feed puts its first marble.
    std::vector<KLevelPath::PathPoint> points;
    // The points lie 0.001 apart, so index i is at x = i * 0.001 - 8: index 11000 is x = 3 and
    // index 13000 is x = 5. The path runs 0.1 below the line of aim, close enough for its marbles
    // to be hit.
    for (int i = 0; i <= 16000; ++i) points.push_back({static_cast<float>(i) * 0.001f - 8.0f, -2.1f, 0});
    KLevelPath* path = AddPath(points);
    AddChain(path, 11000, {KBallType::red});
    AddChain(path, 13000, {KBallType::blue});
    // The pointer has not moved, but a frame has to run for the line to be measured against the
    // new marbles.
    Move({s.x + 300, s.y});
    EXPECT_NEAR(line->GetPosition(1).x, 3.0f, 0.01f);
    EXPECT_EQ(line->endColor(), KTextureResources::GetColorByBallType(shooter->currentBall()->Type()).ToColor());

    // Aimed away from the marbles, the line is long again.
    Move({s.x, s.y + 300});
    const Vector3 start = line->GetPosition(0), end = line->GetPosition(1);
    EXPECT_NEAR(std::hypot(end.x - start.x, end.y - start.y), 500, 1e-2f);
    // The line has no ends: (4, 3) is 3 away from the x axis, although the distance to the point
    // (1, 0) is about 4.24.
    EXPECT_FLOAT_EQ(KHighlighterLineShooter::DistanceToLine({0, 0, 0}, {1, 0, 0}, {4, 3, 0}), 3);
}

// ---- Script actions ------------------------------------------------------------------------

TEST(ShooterScript, ReadsTheGameActionsAndSkipsTheRest) {
    engine::LogCapture log;
    // The comment and the move line are skipped in silence. The lines for frames 21, 22 and 23
    // have a missing angle, an angle that is no number and a word too many, which makes the three
    // warnings.
    const auto actions = KShooterScript::ReadActions(
        "# a short game\n"
        "10 aim 45\n"
        "12 move 100 100\n"
        "15 fire\n"
        "20 swap\n"
        "21 aim\n"
        "22 aim north\n"
        "23 fire now\n"
        "30 aim -12.5\n");
    using Kind = KShooterScript::Action::Kind;
    const std::vector<KShooterScript::Action> expected = {
        {Kind::Aim, 45, 10}, {Kind::Fire, 0, 15}, {Kind::Swap, 0, 20}, {Kind::Aim, -12.5f, 30}};
    EXPECT_EQ(actions, expected);
    EXPECT_EQ(log.CountContaining("Shooter script", engine::LogLevel::Warning), 3);
}

TEST_F(ShooterInputTest, AScriptAimsFiresAndSwapsOnItsFrames) {
    shooter->gameObject().AddComponent<KShooterScript>();
    std::vector<std::string> events;
    KLevelTrace::SetListener([&](const std::string& line) { events.push_back(line); });
    // Script lines carry absolute frame numbers, so they are built from the current count. If it
    // is 100, the aim falls on 102, the shots on 104 and 105 and the swap on 106.
    const int start = engine::Time::frameCount();
    app->AddInputSource(engine::ScriptedInput::FromText(
        std::to_string(start + 2) + " aim 60\n" + std::to_string(start + 4) + " fire\n" +
        std::to_string(start + 5) + " fire\n" + std::to_string(start + 6) + " swap\n"));
    // Stops at start + 3, after the aim and before the first shot; two more frames take in both
    // shots.
    Frames(3);
    EXPECT_NEAR(Facing(*shooter), 60, 0.01f);
    Frames(2);
    // The listener writes to the local events list, so it is removed before the ASSERT below can
    // leave the test.
    KLevelTrace::SetListener(nullptr);
    ASSERT_EQ(events.size(), 1u);  // the second fire comes while the first marble flies
    EXPECT_NE(events[0].find("shot"), std::string::npos);
    EXPECT_NE(events[0].find("angle 60.0"), std::string::npos);
    // The aim holds on the frames after, through the pointer.
    Frames(2);
    EXPECT_NEAR(Facing(*shooter), 60, 0.01f);
    EXPECT_EQ(inner->animator->GetCurrentAnimatorStateInfo().name, "Shooter_SwapBalls");
}

}  // namespace
