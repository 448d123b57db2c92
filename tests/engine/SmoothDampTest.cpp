/*
 * Steps a damped move frame by frame towards a fixed target and checks that it arrives, keeps to
 * its speed limit and never backs away. The velocity is carried between calls by reference, so
 * each run starts with a fresh one.
 */
#include <gtest/gtest.h>

#include "engine/SmoothDamp.h"

namespace {

using engine::Vector2;

TEST(SmoothDampTest, ArrivesWithoutPassingTheTargetOrItsSpeedLimit) {
    struct Case {
        float smoothTime, maxSpeed;
    };
    for (Case c : {Case{0.3f, 1000}, Case{1, 1000}, Case{1, 20}, Case{0.05f, 1000}}) {
        SCOPED_TRACE(c.smoothTime);
        Vector2 at{0, 0}, velocity{}, target{100, -50};
        const float dt = 1.f / 60;
        float distance = Vector2::Distance(at, target);
        int frames = 0;
        // The cap of 6000 frames, 100 s of simulated time, ends a run that never arrives, and the
        // check after the loop then fails.
        for (; frames < 6000 && Vector2::Distance(at, target) > 0.01f; ++frames) {
            Vector2 next = engine::SmoothDamp(at, target, velocity, c.smoothTime, c.maxSpeed, dt);
            float step = Vector2::Distance(at, next);
            EXPECT_LE(step, c.maxSpeed * dt * 1.5f + 1e-3f);
            float now = Vector2::Distance(next, target);
            EXPECT_LE(now, distance + 1e-3f) << "never moves away";
            distance = now;
            at = next;
        }
        EXPECT_LT(Vector2::Distance(at, target), 0.01f);
        // At a limit of 20 the distance of about 112 takes over 5 s whatever the smoothing time,
        // so only the cases with a high limit are timed.
        if (c.maxSpeed >= 1000) {
            EXPECT_LT(static_cast<float>(frames) * dt, c.smoothTime * 8 + 0.1f) << "about smoothTime to settle";
        }
    }
    // At rest on the target it stays.
    Vector2 velocity{};
    EXPECT_EQ(engine::SmoothDamp({3, 4}, {3, 4}, velocity, 0.5f, 10, 0.016f), (Vector2{3, 4}));
    EXPECT_EQ(velocity, (Vector2{}));
}

}  // namespace
