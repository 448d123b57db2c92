// The `marble` executable as a user runs it: what it prints and the exit code it ends with.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "MarbleCommand.h"
#include "Options.h"
#include "SimCommand.h"
#include "StandIn.h"
#include "engine/KeyValueStore.h"
#include "engine/Prefs.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"
#include "MarbleExecutable.h"

namespace {

using Outcome = testsupport::MarbleOutcome;
using testsupport::Marble;

// Each test gets a fresh temporary data folder, and the runs within one test share it, so what one
// run stores is there for the next.
class CommandLineTest : public ::testing::Test {
protected:
    // Three frames are enough for refusals and for seeing which scene opens. Tests that need the
    // game to get further write out their own --frames.
    std::string Headless(const std::string& more) const {
        return "--headless --frames 3 --data " + data.str() + " " + more;
    }
    testsupport::TempDir data;
};

TEST_F(CommandLineTest, FailuresAreReportedWithAnExitCodeAndAReason) {
    // The cases show two exit codes: 2 for arguments that are refused and 1 for work that fails
    // later on. /dev/full can be opened but every write to it fails, so its screenshot gets past
    // the check of the folder and breaks only while it is being written.
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"a screenshot that cannot be written", Headless("--screenshot /dev/full"), 1,
         "cannot write the screenshot"},
        {"a screenshot in a missing folder", Headless("--screenshot " + data.str() + "/none/shot.png"), 2,
         "does not exist"},
        {"input naming a folder", Headless("--input " + data.str()), 2, "is a folder"},
        {"input naming nothing", Headless("--input " + data.str() + "/none.txt"), 2, "does not exist"},
        {"a level past the last", Headless("--level 9999"), 2, "past the last level"},
        {"sim past the last level", "sim --level 101", 2, "past the last level"},
        {"sim screenshot that cannot be written", "sim --level 1 --frames 3 --screenshot /dev/full", 1,
         "cannot write the screenshot"},
        {"a dialogue of no type", "dialogue " + Headless("--dialogue story:1"), 2, "--dialogue needs"},
        {"a dialogue without a number", "dialogue " + Headless("--dialogue garden:x"), 2, "--dialogue needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Marble(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // One of the cases named a file in this folder, and refusing it must not leave the folder
    // behind.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "none")) << "a missing folder is not made";
}

TEST_F(CommandLineTest, PlainMarbleStartsOnTheLoadingScreenAndReachesTheTitleOnceTheConsentIsGiven) {
    // A fresh player stays on the loading scene under the privacy popup; a level still opens
    // straight.
    const Outcome start = Marble("--headless --frames 120 --data " + data.str());
    EXPECT_EQ(start.status, 0) << start.output;
    EXPECT_NE(start.output.find("scene SceneLoadGame, 120 frames"), std::string::npos) << start.output;
    // Uses the same data folder, where no consent has been given yet, so the level opens in spite
    // of it.
    const Outcome level = Marble(Headless("--level 1"));
    EXPECT_NE(level.output.find("scene SceneGame"), std::string::npos) << level.output;
    const Outcome platform = Marble(Headless("--platform windows"));
    EXPECT_EQ(platform.status, 2);
    // Accepting the consent, the sequence goes on to the title.
    const Outcome accepted = Marble("--headless --frames 600 --data " + data.str() + " --input " +
                                    testsupport::FixturePath("accept-privacy.txt"));
    EXPECT_NE(accepted.output.find("scene ScenePlay, 600 frames"), std::string::npos) << accepted.output;
}

TEST_F(CommandLineTest, ALevelStartedFromTheCommandLineHasTheTutorialManager) {
    // Level 1's tutorial starts once the marbles are in.
    const std::string due = "TutorialManager: TutorialAim starts on level 1";
    // Not built with Headless(), whose three frames would end the run long before the marbles are
    // in.
    const Outcome level = Marble("--headless --frames 600 --data " + data.str() + " --level 1");
    EXPECT_EQ(level.status, 0) << level.output;
    EXPECT_NE(level.output.find(due), std::string::npos) << level.output;
}

TEST_F(CommandLineTest, AnOfflineStartElevenDaysAfterADeletionRequestWipesTheDeviceForGood) {
    // Opens the store in the folder the run will use, lets the given code write to it and closes
    // it again. It has to be closed before the executable starts, because that is another process
    // reading the same files.
    const auto withStore = [&](auto use) {
        engine::Prefs::UseStore(std::make_unique<engine::KeyValueStore>(data.str()));
        use();
        engine::Prefs::Close();
    };
    // The consent is needed to get past the loading screen; without it the run would never reach
    // the title, where the wipe happens. The request is dated eleven days back and stored as
    // ticks.
    withStore([] {
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        KPlayerPrefs::SetDataDeletionRequested(true);
        KPlayerPrefs::SetTimeWhenDataDeletionRequested(
            (TimeProvider::Current().Now() - engine::TimeSpan::FromDays(11)).Ticks());
    });
    const Outcome run = Marble("--headless --frames 600 --data " + data.str());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene ScenePlay, 600 frames"), std::string::npos) << run.output;
    // The title wiped the device, and what the run wrote after it did not outlive the quit.
    sqlite3* db = nullptr;
    // Read with SQLite directly and read-only, so that looking at the store cannot add anything to
    // it.
    ASSERT_EQ(sqlite3_open_v2((data.str() + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    // An aggregate without GROUP BY gives exactly one row even for an empty table, so the step
    // returns SQLITE_ROW either way. The text is NULL when no key is left and otherwise lists the
    // keys, which the failure message then shows.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(key) FROM kv", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    const unsigned char* keys = sqlite3_column_text(count, 0);
    EXPECT_EQ(keys, nullptr) << "left in the store: " << keys;
    // The text belongs to the statement, so it is finalized only after the check. The statement
    // has to go before the connection, which sqlite3_close would otherwise refuse to close.
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// The start-up's economy reads go to the address --economy names, not to the backend's.
TEST_F(CommandLineTest, TheEconomyServiceAnswersWhereEconomyPoints) {
    engine::Prefs::UseStore(std::make_unique<engine::KeyValueStore>(data.str()));
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    // This id ends the paths of the economy requests, which is how they are recognised below.
    KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, "cli-user");
    engine::Prefs::Close();
    // Two servers, so that each request can be told apart by where it arrived.
    standin::StandIn backend, economy;
    ASSERT_GT(backend.Start(), 0);
    ASSERT_GT(economy.Start(), 0);
    const Outcome run = Marble("--headless --frames 300 --data " + data.str() + " --backend " + backend.BaseUrl() +
                               " --economy " + economy.BaseUrl() + "economy");
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> paths;
    for (const auto& r : economy.Requests()) paths.push_back(r.method + " " + r.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "GET /economy/Inventory/cli-user"), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "GET /economy/Balances/cli-user"), paths.end());
    // The other half of the rule: the economy reads must not go to the backend as well.
    for (const auto& r : backend.Requests()) EXPECT_EQ(r.path.find("/economy/"), std::string::npos) << r.path;
}

TEST_F(CommandLineTest, TheDialogueCommandPlaysOneOverItsBackdrop) {
    const Outcome run = Marble("dialogue " + Headless("--dialogue garden:2"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene DialogueShowcase"), std::string::npos) << run.output;
    // A missing picture or file shows up as a line in the run's log, so the exit code alone would
    // not tell.
    std::ifstream log(data.path() / "logs" / "marble.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("does not exist"), std::string::npos) << text;
}

TEST_F(CommandLineTest, TheLiveOpsGalleryDrawsItsWidgetsWithoutAMissingTemplateOrState) {
    const std::string shot = data.str() + "/liveops.png";
    const Outcome run = Marble("liveops " + Headless("--screenshot " + shot));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("scene LiveOpsGallery"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::ifstream log(data.path() / "logs" / "marble.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // Parts of the log lines that a missing template, animation, controller, state or parameter
    // leaves behind; none of them may appear. The whole log is printed when one does.
    for (const char* fault : {"no template named", "has no template", "not found in assets/Animations", "cannot be read",
                              "no controller", "no state", "has no parameter"})
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << text;
}

TEST_F(CommandLineTest, AnOffscreenRunStopsWhenTerminated) {
    // Drawing off the screen through OpenGL must not take the process's signals (nobody reads
    // its events).
    const std::string shot = data.str() + "/shot.png", folder = data.str() + "/data";
    // Started directly instead of through Marble(), because the test needs the process id while
    // the run is still going. A million frames make sure that it does not end by itself before the
    // signal.
    std::vector<std::string> words = {MARBLE_EXECUTABLE, "--headless", "--frames", "1000000", "--level", "3",
                                      "--data", folder, "--screenshot", shot};
    std::vector<char*> argv;
    // posix_spawn takes an array of writable C strings ended by a null pointer. The pointers lead
    // into `words`, which must not change until the process is started.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // The child gets this setting in place of any inherited one: the loop copies the environment
    // without MARBLE_OFFSCREEN, so the variable cannot occur twice. The pointers are collected
    // only when the list is complete, since a growing vector moves its strings.
    std::vector<std::string> settings = {"MARBLE_OFFSCREEN=gl"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("MARBLE_OFFSCREEN=", 0) != 0) settings.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : settings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&quiet);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // well into its frames
    kill(pid, SIGTERM);
    int raw = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running. A hundred looks, a tenth
    // of a second apart, give it about ten seconds to end.
    for (int i = 0; i < 100 && done == 0; ++i) {
        done = waitpid(pid, &raw, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A child that ignored the signal is killed and waited for, so that neither a running process
    // nor a zombie stays behind after the failure.
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        FAIL() << "the run went on after SIGTERM";
    }
    // The process must have died of the signal itself; one that caught it and exited in its own
    // way would not pass.
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM);
}

TEST_F(CommandLineTest, SimSaysWhyALevelCannotStart) {
    // The level is damaged in a copy, so the assets shared by the other tests stay whole.
    const auto assets = data.path() / "assets";
    std::filesystem::copy(MARBLE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    // Cuts the level's JSON off in the middle of a key. The stream is a temporary and closes at
    // the end of this statement, so the broken file is complete on disk before the runs start.
    std::ofstream(assets / "Resources/Game/LevelsJSON/level2.json", std::ios::trunc) << "{\"pathIn";
    // The same command with the usual assets, to show that the damaged file alone makes the
    // difference.
    const Outcome healthy = Marble("sim --level 2 --frames 3");
    const Outcome damaged = Marble("sim --level 2 --frames 3", "MARBLE_ASSETS=" + assets.string() + " ");
    EXPECT_EQ(healthy.status, 0) << healthy.output;
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(
        damaged.output.find("cannot start: Level 2 cannot be played: Level file Game/LevelsJSON/level2"),
        std::string::npos)
        << damaged.output;
}

TEST(SimFramesTest, TenMinutesOfPlayAtAnyFrameLengthWithoutOverflow) {
    struct Case {
        // Ten minutes are 600 seconds: 36000 frames of a sixtieth and 1200 of half a second. At
        // 1e-7 seconds it would be six billion frames, more than an int holds, so the result stays
        // at the largest int.
        double frameDt;
        int frames;
    } cases[] = {{1.0 / 60.0, 36000}, {0.5, 1200}, {1e-7, std::numeric_limits<int>::max()}};
    for (const Case& c : cases) {
        Options options;
        options.frameDt = c.frameDt;
        EXPECT_EQ(SimFrames(options), c.frames) << c.frameDt;
    }
    Options counted;
    // A frame count that is given is taken as it is, in place of the ten minutes.
    counted.frames = 12;
    EXPECT_EQ(SimFrames(counted), 12);
}

}  // namespace

TEST(GreetingCommandsTest, TheIntroHandsOverAtItsEndAndTheVideoIsDrawn) {
    testsupport::TempDir data;
    const std::string common = "--headless --data " + data.str();
    // At sixty frames a second 300 frames are five seconds, well inside the story, while the 780
    // further down are thirteen and so one second past its end.
    const Outcome playing = Marble("intro " + common + " --frames 300");
    EXPECT_EQ(playing.status, 0) << playing.output;
    EXPECT_NE(playing.output.find("scene IntroScene, 300 frames"), std::string::npos) << playing.output;
    // Twelve seconds of story, then the next scene, whichever of the map, home or title the
    // build has.
    const Outcome ended = Marble("intro " + common + " --frames 780");
    EXPECT_EQ(ended.status, 0) << ended.output;
    // Checks that the intro was left, not which scene followed, so the test holds for each of the
    // possible next scenes.
    EXPECT_EQ(ended.output.find("scene IntroScene"), std::string::npos) << ended.output;

    const std::string shot = data.str() + "/video.png";
    const Outcome video = Marble("returning-video " + common + " --frames 120 --screenshot " + shot);
    EXPECT_EQ(video.status, 0) << video.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}
