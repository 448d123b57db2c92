/*
 * Exercises small helpers for buttons, fades, loading texts, scrolling, animation callbacks and
 * debug drawing in an engine that the fixture steps by hand. Each test builds its objects, mostly
 * under the shared canvas, calls a helper, then advances time with Frames and inspects the
 * objects. Helpers that run over time are started as routines, which do their first step inside
 * Start and the rest as frames pass. Sounds and log lines are checked through recorders instead of
 * real output.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AnimationCallbackExecutioner.h"
#include "foundation/DebugDraw.h"
#include "foundation/Extensions.h"
#include "foundation/LoadingDots.h"
#include "foundation/ObjectExtensions.h"
#include "foundation/ScrollRectExtensions.h"
#include "foundation/Utils.h"
#include "support/DebugSwitch.h"
#include "support/PresentationFixture.h"
#include "support/TempStore.h"

namespace {

class UiHelpersTest : public testsupport::PresentationTest {
protected:
    UiHelpersTest() : PresentationTest(540, 960, false) {
        canvas = engine::DefaultControls::CreateCanvas("Canvas");
    }
    // Needs an Image on the object; there is no null check.
    float Alpha(engine::GameObject* o) { return o->GetComponent<engine::Image>()->color().a; }

    engine::GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(UiHelpersTest, SetListenerLeavesOnlyTheNewCallback) {
    auto* button =
        engine::DefaultControls::CreateButton(canvas, "Play", "Play")->GetComponent<engine::Button>();
    int old = 0, fresh = 0;
    button->onClick.AddListener([&] { ++old; });
    button->onClick.AddListener([&] { ++old; });
    Extensions::SetListener(button->onClick, std::function<void()>([&] { ++fresh; }));
    button->Press();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);

    engine::UIEvent<engine::Vector2> scrolled;
    engine::Vector2 got{};
    scrolled.AddListener([](engine::Vector2) {});
    // The replacement must also work for events with an argument: the earlier listener is gone, so
    // one remains and it receives the value.
    Extensions::SetListener(scrolled,
                            std::function<void(engine::Vector2)>([&](engine::Vector2 v) { got = v; }));
    scrolled.Invoke({0, 0.5f});
    EXPECT_EQ(scrolled.listenerCount(), 1);
    EXPECT_EQ(got.y, 0.5f);
}

TEST_F(UiHelpersTest, SetListenerWithSoundClicksAfterTheCallback) {
    testsupport::TempStore store;  // the audio switches are stored
    // The reference cast throws std::bad_cast if the audio device is not the recorder, which fails
    // the test at once.
    auto& recorder = dynamic_cast<engine::AudioRecorder&>(engine::Audio::device());
    auto* button =
        engine::DefaultControls::CreateButton(canvas, "Shop", "Shop")->GetComponent<engine::Button>();
    int old = 0;
    std::vector<std::string> order;
    button->onClick.AddListener([&] { ++old; });
    Extensions::SetListenerWithSound(
        button->onClick, std::function<void()>([&] {
            // Stores how many sounds had been played when the callback ran. "callback:0" together
            // with one recorded click afterwards shows that the callback comes first.
            order.push_back("callback:" + std::to_string(recorder.Played().size()));
        }));
    // Drops anything recorded earlier, so the count starts from zero at the press.
    recorder.Clear();
    button->Press();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(order, std::vector<std::string>{"callback:0"});
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"FX/Sounds/Click1"});
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 1);
    EXPECT_FLOAT_EQ(recorder.calls().back().pitch, 1);
}

TEST_F(UiHelpersTest, GetSpriteFindsTheFirstPairWithTheKey) {
    auto disc = engine::Sprite::Disc();
    auto square = engine::Sprite::Square();
    std::vector<TextImagePair> pairs = {{"gem", disc}, {"gold", square}, {"gem", square}};
    engine::SpritePtr out;
    // "gem" occurs twice, with the disc first, so the disc must win over the later square.
    EXPECT_EQ(Utils::GetSprite(pairs, "gem", out), disc);
    EXPECT_EQ(out, disc);
    // A missing key also clears the output, which still held the disc from the call before.
    EXPECT_EQ(Utils::GetSprite(pairs, "life", out), nullptr);
    EXPECT_EQ(out, nullptr);
}

TEST_F(UiHelpersTest, FadesEaseToTheEndAndMayDeactivate) {
    auto* fader =
        engine::DefaultControls::CreateImage(canvas, "BlackFader", {100, 100}, engine::Color::Black());
    fader->SetActive(false);
    // The first flag chooses the direction, true towards opaque; the second asks for the object to
    // be deactivated at the end.
    engine::Routines::Start(ObjectExtensions::ColorFade(*fader, 0.5f, true, false));
    EXPECT_TRUE(fader->activeSelf());  // activated first
    // 0.3 s of a 0.5 s fade. The five further frames below bring the total to 0.8 s, past the end,
    // so the final value must be exact.
    Frames(3, 0.1);
    float midway = Alpha(fader);
    EXPECT_GT(midway, 0.5f);  // an ease-out is past half early
    EXPECT_LT(midway, 1.0f);
    Frames(5, 0.1);
    // Black stays black: only the alpha moves.
    EXPECT_EQ(fader->GetComponent<engine::Image>()->color(), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(fader->activeSelf());

    // With the direction flag false the range is run backwards, from 0.8 down to 0.2, and the last
    // flag switches the object off when it is done.
    engine::Routines::Start(ObjectExtensions::FadeAlphaFromTo(*fader, 0.3f, 0.2f, 0.8f, false, true));
    Frames(6, 0.1);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.2f);
    EXPECT_FALSE(fader->activeSelf());

    // No duration: the end value at once.
    engine::Routines::Start(ObjectExtensions::ColorFade(*fader, 0, false, false));
    // No frame has passed since Start, so the value was set in the routine's first step. The
    // object was inactive after the previous fade and is active again.
    EXPECT_EQ(Alpha(fader), 0);
    EXPECT_TRUE(fader->activeSelf());
}

TEST_F(UiHelpersTest, AFadeOutKeepsTheTintAtEveryStep) {
    const engine::Color tint(0.2f, 0.4f, 0.6f, 0.7f);
    auto* panel = engine::DefaultControls::CreateImage(canvas, "Tinted", {100, 100}, tint);
    engine::Routines::Start(ObjectExtensions::ColorFade(*panel, 0.5f, false, false));
    // Starts above any valid alpha, so the first comparison passes whatever value the fade begins
    // with.
    float last = 1.1f;
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.1);
        const engine::Color now = panel->GetComponent<engine::Image>()->color();
        // Alpha is set to 1 on both sides so that only red, green and blue are compared.
        EXPECT_EQ(engine::Color(now.r, now.g, now.b, 1), engine::Color(tint.r, tint.g, tint.b, 1)) << "step " << i;
        EXPECT_LE(now.a, last) << "step " << i;
        last = now.a;
    }
    EXPECT_EQ(last, 0);
}

TEST_F(UiHelpersTest, AFadeStopsWhenItsObjectGoes) {
    auto* fader = engine::DefaultControls::CreateImage(canvas, "Fader", {10, 10}, engine::Color::White());
    auto routine = engine::Routines::Start(ObjectExtensions::ColorFade(*fader, 1, false, true));
    // Destroyed before any frame has run, so the fade meets a missing object at its very first
    // later step.
    engine::GameObject::Destroy(fader);
    Frames(20, 0.1);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(UiHelpersTest, LoadingDotsCycleUntilTheTextGoes) {
    auto* label = engine::DefaultControls::CreateText(canvas, "Loading", "", 20);
    auto* text = label->GetComponent<engine::Text>();
    auto dots = engine::Routines::Start(LoadingDots::Animate(*text, 0.5f, "Loading"));
    // The text right after Start, before any frame: the first step writes the bare label.
    std::vector<std::string> seen = {text->text()};
    for (int i = 0; i < 4; ++i) {
        // Two frames of 0.25 s make one 0.5 s interval. Both numbers are exact in binary, so the
        // sum does not fall just short of the interval.
        Frames(2, 0.25);
        seen.push_back(text->text());
    }
    // After three dots the cycle returns to the bare text, so four intervals come back to the
    // start.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    engine::GameObject::Destroy(label);
    Frames(4, 0.25);
    EXPECT_FALSE(dots.IsRunning());
}

TEST_F(UiHelpersTest, ScrollToBringsTheTargetToTheTopOfTheView) {
    auto* view = engine::DefaultControls::CreateScrollView(canvas, "Rows", {300, 400});
    auto* content = engine::GameObject::FindPath("Canvas/Rows/Viewport/Content");
    ASSERT_NE(content, nullptr);
    std::vector<engine::GameObject*> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(engine::DefaultControls::CreateImage(content, "Row" + std::to_string(i), {280, 50},
                                                            engine::Color::White()));
    // Gives the new rows a frame to be laid out before positions are read.
    Frames(1);
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    auto* target = rows[3]->GetComponent<engine::RectTransform>();

    // Layout is brought up to date before the corners are measured, here and after each later
    // change; otherwise the numbers could be stale.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    target->GetWorldCorners(corners);
    const float before = corners[1].y;
    ScrollRectExtensions::ScrollTo(*scroll, *target);
    engine::Canvas::ForceUpdateCanvases();
    target->GetWorldCorners(corners);
    EXPECT_EQ(corners[1].y, before);  // not yet: it waits for the end of the frame

    Frames(2);
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 viewCorners[4];
    view->GetComponent<engine::RectTransform>()->GetWorldCorners(viewCorners);
    target->GetWorldCorners(corners);
    EXPECT_GT(corners[1].y, before);
    EXPECT_NEAR(corners[1].y, viewCorners[1].y, 0.5f);  // top edges meet
    // Left-over speed would carry the content away from the target again.
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(UiHelpersTest, AnimationCallbacksByIndex) {
    testsupport::DebugSwitch debug(true);
    auto* object = engine::GameObject::Create("Chest");
    auto* executioner = object->AddComponent<AnimationCallbackExecutioner>();
    int opened = 0, shaken = 0;
    executioner->animationEvents.resize(2);
    executioner->animationEvents[0].AddListener([&] { ++opened; });
    executioner->animationEvents[1].AddListener([&] { ++shaken; });
    executioner->InvokeAt(1);
    executioner->InvokeAt(1);
    // With two events the valid indexes are 0 and 1. Both 2 and -1 must call nothing and log an
    // error that names the object, which gives the count of 2 below.
    executioner->InvokeAt(2);
    executioner->InvokeAt(-1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(shaken, 2);
    EXPECT_EQ(log.CountContaining("Chest: no callback at index", engine::LogLevel::Error), 2);
}

TEST_F(UiHelpersTest, DebugCircleIsAClosedPolygonForItsDuration) {
    DebugDraw::DrawCircle({1, 2, 3}, 2, 4, engine::Color::Red(), 1);
    EXPECT_EQ(engine::GameObject::Find("DebugCircle"), nullptr);  // debug lines are off

    testsupport::DebugSwitch debug(true);
    // A radius of 0 or a segment count of 0 draws nothing, even with debug lines on.
    DebugDraw::DrawCircle({1, 2, 3}, 0, 4, engine::Color::Red(), 1);
    DebugDraw::DrawCircle({1, 2, 3}, 2, 0, engine::Color::Red(), 1);
    EXPECT_EQ(engine::GameObject::Find("DebugCircle"), nullptr);

    DebugDraw::DrawCircle({1, 2, 3}, 2, 4, engine::Color::Red(), 1);
    auto* circle = engine::GameObject::Find("DebugCircle");
    ASSERT_NE(circle, nullptr);
    auto* line = circle->GetComponent<engine::LineRenderer>();
    // Four segments need four points, not five, because loop joins the last point to the first.
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_TRUE(line->loop());
    EXPECT_EQ(line->startColor(), engine::Color::Red());
    // Centre (1, 2, 3) with radius 2, one point per quarter turn from the right: 1 + 2 = 3 for x,
    // then 2 + 2 = 4 for y, and so on. z keeps the centre's value.
    engine::Vector3 expected[] = {{3, 2, 3}, {1, 4, 3}, {-1, 2, 3}, {1, 0, 3}};
    for (int k = 0; k < 4; ++k) {
        // The tolerance is for the sine and cosine, which are not exactly 0 at quarter turns in
        // floating point.
        EXPECT_NEAR(line->GetPosition(k).x, expected[k].x, 1e-5) << k;
        EXPECT_NEAR(line->GetPosition(k).y, expected[k].y, 1e-5) << k;
        EXPECT_EQ(line->GetPosition(k).z, 3) << k;
    }
    // Half of the one-second duration has passed, so the circle must still exist; after that the
    // test runs until it is gone.
    Frames(1, 0.5);
    EXPECT_NE(engine::GameObject::Find("DebugCircle"), nullptr);
    RunUntil([] { return engine::GameObject::Find("DebugCircle") == nullptr; }, 2000, 0.01);
    EXPECT_EQ(engine::GameObject::Find("DebugCircle"), nullptr);
}
