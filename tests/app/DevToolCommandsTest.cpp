// `marble leveltweak` and `marble startcheck` as a developer runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MarbleCommand.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::Marble;

// The four runs share one data folder and one output folder, and each relies on what the one
// before it left: the levels are written, checked as written, checked again with one file spoiled,
// and last the command runs with no mode. The "x" in the list is no number, yet the run must still
// exit with 0 and write level 3.
TEST(DevToolCommandsTest, LevelTweakWritesTheTreatedLevelsAndItsCheckReportsABrokenLimit) {
    testsupport::TempDir data;
    // Neither "made" nor "here" exists yet, so the command has to create the nested folder itself.
    const std::string out = (data.path() / "made" / "here").string();
    auto run = Marble("leveltweak --start 70 --end 72 --list 3,x --change --data " + data.str() + " --out " + out);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* file : {"level70.json", "level71.json", "level3.json"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(out) / file)) << file;

    run = Marble("leveltweak --start 70 --end 72 --check --data " + data.str() + " --out " + out);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("greater in level"), std::string::npos) << run.output;

    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the next run reads it.
    std::ofstream(std::filesystem::path(out) / "level70.json") << "{\"levelIndex\": 70, \"dragonflyToCollect\": 30}";
    run = Marble("leveltweak --start 70 --end 72 --check --data " + data.str() + " --out " + out);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Dragonfly greater in level 70"), std::string::npos) << run.output;

    // With neither --change nor --check the exit status is 2, which keeps a wrong call apart from
    // the 1 of a failed check.
    run = Marble("leveltweak --start 70 --end 72 --data " + data.str() + " --out " + out);
    EXPECT_EQ(run.status, 2) << run.output;
}

TEST(DevToolCommandsTest, StartCheckOverTheMapPartsPrintsWhatItLogsAndQuits) {
    testsupport::TempDir data;
    const auto run = Marble("startcheck --chapters --data " + data.str());
    ASSERT_EQ(run.status, 0) << run.output;
    // A fresh player has reached the first part; the queued chapters popup is not up yet when looked at.
    EXPECT_NE(run.output.find("start check went through 1 map part\n"), std::string::npos) << run.output;
    // This is the logged text itself, so it has to match byte for byte, including the non-ASCII
    // letter.
    EXPECT_NE(run.output.find("Nisu učitani svi chapteri unutar chapters popup-a"), std::string::npos) << run.output;
}

}  // namespace
