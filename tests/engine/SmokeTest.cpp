/*
 * Steps a fresh app three times and expects a frame count of exactly 3.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
TEST(Smoke, Frames) { engine::App app; app.RunFrames(3, 0.02); EXPECT_EQ(engine::Time::frameCount(), 3); }
