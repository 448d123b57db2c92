/*
 * Checks the clipboard wrapper with and without SDL's video subsystem, and the frame-rate and
 * package helpers on a desktop.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "foundation/Clipboard.h"
#include "foundation/FrameRate.h"
#include "foundation/KPackageUtil.h"
#include "support/EngineFixture.h"

namespace {

class ClipboardTest : public testsupport::EngineTest {};

TEST_F(ClipboardTest, WithoutADisplayBothDirectionsFailQuietly) {
    // Video must be off here, as a running subsystem could let the copy succeed and no warning
    // would be logged.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Clipboard::Copy("secret-player-code");
    EXPECT_EQ(Clipboard::Text(), "");
    EXPECT_EQ(log.CountContaining("Clipboard.set failed"), 1);
    EXPECT_EQ(log.CountContaining("Clipboard.get failed"), 1);
    // The failure message must not carry the text that was to be copied.
    EXPECT_EQ(log.CountContaining("secret-player-code"), 0);
}

TEST_F(ClipboardTest, RoundTripsThroughTheVideoSubsystem) {
    // SDL reads this hint when video starts, so it has to come first; the dummy driver needs no
    // display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Clipboard::Copy("ABC-123 ü");
    EXPECT_EQ(Clipboard::Text(), "ABC-123 ü");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ClipboardTest, FrameRateAndPackageCheckOnTheDesktop) {
    FrameRate::Set();  // sets the running app's target; must not touch anything else
    EXPECT_FALSE(KPackageUtil::Instance().IsKumbaInstalled());
    EXPECT_EQ(&KPackageUtil::Instance(), &KPackageUtil::Instance());
}

}  // namespace
