/*
 * Checks that the debug log stays silent until its switch is on, then writes each message at its
 * own level. A capture collects the entries while the console is off, and a separate test without
 * the fixture pins the default switches and group numbers.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "shell/KDebug.h"
#include "support/DebugSwitch.h"

namespace {

class KDebugTest : public ::testing::Test {
protected:
    // The capture is a member and so exists before this body runs; turning the console off keeps
    // the output quiet while entries are still collected.
    KDebugTest() { engine::Log::SetConsoleEnabled(false); }
    ~KDebugTest() override { engine::Log::SetConsoleEnabled(true); }
    engine::LogCapture log;
};

TEST_F(KDebugTest, WritesNothingWithTheDefaultSwitches) {
    EXPECT_FALSE(KDebug::isKumbaDebugActive);
    KDebug::Log("quiet");
    KDebug::LogWarning("quiet as well");
    KDebug::LogError("quiet too");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KDebugTest, WritesAtItsLevelWhileTheSwitchIsOn) {
    testsupport::DebugSwitch on(true);
    KDebug::Log("hello");
    KDebug::LogError("broken");
    KDebug::LogWarning("odd");
    // Entries come in the order of the calls, so the error stands before the warning; they are not
    // sorted by level.
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
    EXPECT_EQ(entries[0].message, "hello");
    EXPECT_EQ(entries[1].level, engine::LogLevel::Error);
    EXPECT_EQ(entries[1].message, "broken");
    EXPECT_EQ(entries[2].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[2].message, "odd");
}

}  // namespace

namespace {

TEST(KDebugSwitchesTest, StartOffWithTheRankingEventGroup) {
    EXPECT_FALSE(KDebug::isLevelEditorActive);
    EXPECT_FALSE(KDebug::isAdsMediationDebugActive);
    EXPECT_FALSE(KDebug::isTestModeActive);
    EXPECT_FALSE(KDebug::isLocalServerTestingActive);
    EXPECT_EQ(KDebug::ActiveDebugGroup, KDebugGroup::RankingEvent);
    EXPECT_EQ(static_cast<int>(KDebugGroup::None), 0);
    EXPECT_EQ(static_cast<int>(KDebugGroup::All), 1);
    EXPECT_EQ(static_cast<int>(KDebugGroup::RankingEvent), 2);
}

}  // namespace
