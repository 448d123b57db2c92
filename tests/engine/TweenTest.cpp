// Tweens and sequences driven by the frame loop's manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each test gets one object whose transform is the usual target. The address of t() also serves as
// the key by which tweens are looked up and killed.
class TweenTest : public testsupport::EngineTest {
protected:
    // Long frames are not cut, so a test can step over a whole tween at once.
    TweenTest() { Time::SetMaximumDeltaTime(10); }
    GameObject* object = GameObject::Create("Thing");
    Transform& t() { return object->transform(); }
};

TEST_F(TweenTest, ValueAtChosenTimesForTwoEasings) {
    struct Case {
        Ease ease;
        float at;      // seconds into a 1 s tween from 0 to 10
        float value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 2.5f},   {Ease::Linear, 0.5f, 5.f},      {Ease::Linear, 1.f, 10.f},
        // OutBack: 1 + (s+1)(t-1)^3 + s(t-1)^2 with s = 1.70158; it passes 10 before settling.
        {Ease::OutBack, 0.25f, 8.1741f}, {Ease::OutBack, 0.5f, 10.8770f}, {Ease::OutBack, 0.75f, 10.6414f},
        {Ease::OutBack, 1.f, 10.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // Starts outside the tween's range, so a setter that is never called cannot pass for a
        // value.
        float value = -1;
        Tween::Value(0, 10, 1, [&value](float v) { value = v; }).SetEase(c.ease);
        // Uneven frames that add up to the chosen time.
        app->Step(c.at * 0.4);
        app->Step(c.at * 0.6);
        EXPECT_NEAR(value, c.value, 1e-3);
        // The setter holds a reference to this pass's local value, and tweens checked before 1 s
        // are still running, so they must go before the variable does.
        Tween::KillAll();
    }
}

TEST_F(TweenTest, MoveEndsOnItsTargetAndCallsOnCompleteOnce) {
    int completes = 0;
    Tween::Move(t(), {4, 2, 0}, 0.5f).SetEase(Ease::InOutQuad).OnComplete([&completes] { ++completes; });
    Frames(15, 0.02);  // 0.3 s: InOutQuad at 0.6 is 0.68
    // In its second half InOutQuad is 1 - 2(1 - t)^2. At 0.6 that is 1 - 2 x 0.16 = 0.68, so x
    // stands at 2.72.
    EXPECT_NEAR(t().position().x, 4 * 0.68f, 1e-3);
    // Runs 0.2 s past the end, so that a second call of OnComplete would be counted.
    Frames(20, 0.02);
    EXPECT_EQ(t().position(), Vector3(4, 2, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(Tween::IsTweening(&t()));
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    std::vector<float> seen;
    int steps = 0;
    // The delay is waited once, before the first loop, so the loops span 0.25 to 0.75, 0.75 to
    // 1.25 and 1.25 to 1.75 s.
    Tween tw = Tween::Value(0, 1, 0.5f, [&seen](float v) { seen.push_back(v); })
                   .SetEase(Ease::Linear)
                   .SetDelay(0.25f)
                   .SetLoops(3, LoopType::Yoyo)
                   .OnStepComplete([&steps] { ++steps; });
    app->Step(0.2);
    EXPECT_TRUE(seen.empty());  // still waiting
    app->Step(0.3);             // 0.25 s into the first loop
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4);
    app->Step(0.5);             // 0.25 s into the second loop, going back
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4);
    EXPECT_EQ(steps, 1);
    // Now at 1.2 s, 0.45 s into the 0.5 s way back: 1 - 0.9 = 0.1.
    app->Step(0.2);
    EXPECT_NEAR(seen.back(), 0.1f, 1e-4);
    app->Step(1);  // past the end: three loops, ends forward at 1
    EXPECT_NEAR(seen.back(), 1, 1e-4);
    // The last step crossed the ends of the second and third loops in one frame, and each was
    // still reported.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, IncrementalLoopsAndRelativeAndFrom) {
    t().SetPosition({1, 0, 0});
    // Relative adds the 2 to the starting x of 1, and Incremental starts the second loop where the
    // first ended.
    Tween::MoveX(t(), 2, 1).SetEase(Ease::Linear).SetRelative().SetLoops(2, LoopType::Incremental);
    Frames(3, 0.5);
    EXPECT_NEAR(t().position().x, 4, 1e-4);  // 1 -> 3, then 3 -> 5
    Frames(1, 0.5);
    EXPECT_NEAR(t().position().x, 5, 1e-4);

    t().SetLocalScale({1, 1, 1});
    // From turns the tween round: the given 0 becomes the start and the present scale of 1 the
    // end.
    Tween::Scale(t(), 0.f, 1).From().SetEase(Ease::Linear);
    EXPECT_EQ(t().localScale(), Vector3(0, 0, 0));  // From applies its start at once
    Frames(1, 0.25);
    EXPECT_NEAR(t().localScale().x, 0.25f, 1e-4);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    int completes = 0, kills = 0;
    Tween a = Tween::MoveX(t(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(1, 0.5);
    a.Kill();
    // These frames would have carried a live tween to 10; x has to stay at the 5 it had when
    // killed.
    Frames(2, 0.5);
    EXPECT_NEAR(t().position().x, 5, 1e-4);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    a.Kill();  // a second kill does nothing
    EXPECT_EQ(kills, 1);

    Tween::MoveX(t(), 20, 1).OnComplete([&] { ++completes; });
    // With true, Kill puts the target on its end value and calls OnComplete at once, without a
    // frame. It returns how many tweens it ended: one, as the first was already gone.
    EXPECT_EQ(Tween::Kill(&t(), true), 1);
    EXPECT_EQ(t().position().x, 20);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    int completes = 0;
    Tween tw = Tween::Scale(t(), 3, 1).OnComplete([&] { ++completes; });
    Frames(1, 0.1);
    GameObject::Destroy(object);
    // Two seconds, well beyond the tween's one, so a completion that still came would be counted.
    Frames(20, 0.1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    Tween::Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so five frames of 0.1 s take it half-way
    // while the other stays at 0.
    Tween::Value(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(5, 0.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, SequenceOrdersAppendJoinInsertAndCallbacks) {
    std::vector<std::string> log;
    // The inner lambda copies the string, because the parameter is gone by the time the callback
    // runs; only the log is shared by reference.
    auto mark = [&log](std::string s) { return [&log, s] { log.push_back(s); }; };
    float a = 0, b = 0, c = 0;
    Sequence s = Sequence::Create();
    // The timeline this builds: a runs from 0 to 0.5 s with b beside it until 0.25, the callback
    // falls at 0.5, the interval lasts until 1, and c runs from 1 to 1.5. InsertCallback takes an
    // absolute time and does not lengthen the sequence.
    s.Append(Tween::Value(0, 1, 0.5f, [&a](float v) { a = v; }).SetEase(Ease::Linear).OnComplete(mark("a done")))
        .Join(Tween::Value(0, 1, 0.25f, [&b](float v) { b = v; }).SetEase(Ease::Linear).OnComplete(mark("b done")))
        .AppendCallback(mark("after a"))
        .AppendInterval(0.5f)
        .Append(Tween::Value(0, 1, 0.5f, [&c](float v) { c = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.1f, mark("at 0.1"));
    s.OnComplete(mark("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    app->Step(0.3);
    EXPECT_NEAR(a, 0.6f, 1e-4);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    // The clock reaches 1.2 s, 0.2 s into the half second of c.
    app->Step(0.9);  // one long frame steps over the callback, the interval and into c
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(c, 0.4f, 1e-4);
    app->Step(1);
    EXPECT_EQ(c, 1);
    // The order is that of the timeline, not of the calls that built it: the callback inserted
    // last is logged first. At 0.5 s the end of a comes before the callback appended after it.
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.1", "b done", "a done", "after a", "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceStartsEachTweenFromWhereThePreviousLeft) {
    // Both tweens are made while x is 0, so the second has to read its start when its turn comes.
    // Had it kept the 0 seen when it was made, it would go from 0 to 0 and x would not be 1 at
    // 0.75 s.
    Sequence::Create()
        .Append(Tween::MoveX(t(), 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tween::MoveX(t(), 0, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    app->Step(0.75);
    EXPECT_NEAR(t().position().x, 1, 1e-4);  // half-way back from 2
    app->Step(0.5);                          // 0.25 s into the second loop
    EXPECT_NEAR(t().position().x, 1, 1e-4);
    // 2.25 s in all, past the end of the second loop at 2 s.
    app->Step(1);
    EXPECT_NEAR(t().position().x, 0, 1e-4);
}

TEST_F(TweenTest, DelayedCallAndTweensMadeInCallbacks) {
    int calls = 0;
    float later = -1;
    Tween::DelayedCall(0.5f, [&] {
        ++calls;
        Tween::Value(0, 1, 0.1f, [&later](float v) { later = v; });
    });
    // 0.4 s, one frame short of the delay.
    Frames(4, 0.1);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, -1);  // a tween made during the step starts on the next one
    Frames(2, 0.1);
    EXPECT_EQ(later, 1);
}

}  // namespace
