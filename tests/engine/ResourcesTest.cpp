/*
 * Loads, lists and writes assets through paths relative to a root folder, and checks which paths
 * are turned away. The fixture points the process-wide assets folder at a checked-in tree and the
 * data folder at a temporary directory, so the static calls in the tests need no set-up of their
 * own. Results carry either a value or an error text, and the tests match that text to tell a
 * refusal from a missing file or a parse failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        engine::Log::SetConsoleEnabled(false);
        engine::Paths::SetAssetsFolder(std::string(MARBLE_TEST_FIXTURES) + "/engine");
        engine::Paths::SetDataFolder(data.str());
    }
    // This body runs before the members are destroyed, so the global folders are reset while the
    // temporary directory still exists.
    ~ResourcesTest() override {
        engine::Paths::SetAssetsFolder("");
        engine::Paths::SetDataFolder("");
        engine::Log::SetConsoleEnabled(true);
    }
    // Initialised before the constructor body, which already needs its path.
    testsupport::TempDir data;
    engine::LogCapture log;
};

// An entry's path has no extension, so it is put back here, and a folder gets a slash instead.
// Comparing the whole vector also pins the order of a listing.
std::vector<std::string> Describe(const std::vector<engine::ResourceEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.path + (e.folder ? "/" : e.extension));
    return out;
}

}  // namespace

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    auto level = Resources::LoadJson("Game/LevelsJSON/level1");
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ((*level)["name"], "first");
    // A name with both a .json and a .png reads the JSON.
    auto both = Resources::LoadText("Game/LevelsJSON/level2");
    ASSERT_TRUE(both);
    EXPECT_EQ(*both, "{\"levelType\":2}\n");
    EXPECT_EQ(Resources::LoadText("Languages/en/strings").value().substr(0, 9), "<strings>");
    // The zero in second-to-none place and the 0xff show that binary content is neither cut at a
    // null nor decoded as text.
    EXPECT_EQ(Resources::LoadBytes("Data/blob").value(), (engine::Bytes{0x00, 0x01, 0x02, 0xff}));
    EXPECT_EQ(Resources::LoadText("Game/notes.txt").value(), "plain words\n");
    EXPECT_TRUE(Resources::Exists("Game/notes"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    const std::string absolute = std::string(MARBLE_TEST_FIXTURES) + "/engine/secret";
    // The first, second and fourth paths all name "secret" one level above the Resources folder.
    // The last string passes its length of 8 because a plain literal would end at the null and
    // become "Game/x".
    for (const std::string& path :
         {std::string("../secret"), std::string("Game/../../secret"), std::string("/etc/passwd"), absolute,
          std::string("Game\\notes"), std::string("C:/Windows/win"), std::string(""),
          std::string("Game//notes"), std::string("./Game/notes"), std::string("Game/.."),
          std::string("Game/x\0y", 8)}) {
        SCOPED_TRACE(path);
        auto text = Resources::LoadText(path);
        ASSERT_FALSE(text);
        // A missing file fails too, so only the wording proves that the path itself was rejected.
        EXPECT_NE(text.error().find("refused"), std::string::npos) << text.error();
        EXPECT_FALSE(Resources::Exists(path));
    }
    EXPECT_FALSE(Resources::List(".."));
    EXPECT_GE(log.CountContaining("refused", engine::LogLevel::Warning), 10);
}

TEST_F(ResourcesTest, LinkOutOfTheFolderIsRefused) {
    testsupport::TempDir assets;
    fs::create_directories(assets.path() / "Resources");
    std::ofstream(assets.path() / "outside.txt") << "secret";
    // The name "link" has nothing wrong in its spelling, and its target exists, so the load can
    // fail only by finding out where the link leads.
    fs::create_symlink(assets.path() / "outside.txt", assets.path() / "Resources" / "link.txt");
    engine::Paths::SetAssetsFolder(assets.str());
    auto text = Resources::LoadText("link");
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find("outside"), std::string::npos) << text.error();
}

TEST_F(ResourcesTest, MissingAssetsGiveErrorsNamingThem) {
    // The last of these is an existing folder, which counts as not found when loaded as a file.
    for (const char* path : {"Game/LevelsJSON/level99", "Nope/level1", "Game/LevelsJSON"}) {
        auto text = Resources::LoadText(path);
        ASSERT_FALSE(text);
        EXPECT_NE(text.error().find(std::string("'") + path + "' not found"), std::string::npos)
            << text.error();
    }
    auto broken = Resources::LoadJson("Game/LevelsJSON/broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("Game/LevelsJSON/broken"), std::string::npos);
    EXPECT_NE(broken.error().find("does not parse"), std::string::npos);
    EXPECT_FALSE(Resources::List("Nope"));
}

TEST_F(ResourcesTest, ListsAFolder) {
    auto levels = Resources::List("Game/LevelsJSON");
    ASSERT_TRUE(levels) << levels.error();
    EXPECT_EQ(Describe(*levels),
              (std::vector<std::string>{"Game/LevelsJSON/broken.json", "Game/LevelsJSON/level1.json",
                                        "Game/LevelsJSON/level2.json", "Game/LevelsJSON/level2.png"}));
    // A trailing slash is accepted, and only the direct children are listed: the level files
    // inside LevelsJSON do not appear.
    EXPECT_EQ(Describe(Resources::List("Game/").value()),
              (std::vector<std::string>{"Game/LevelsJSON/", "Game/notes.txt"}));
    EXPECT_EQ(Describe(Resources::List().value()),
              (std::vector<std::string>{"Data/", "Game/", "Languages/"}));
}

TEST_F(ResourcesTest, DownloadedContentFollowsTheSameRules) {
    auto downloads = Resources::Downloaded();
    EXPECT_EQ(downloads.folder(), data.str() + "/Downloads");
    EXPECT_FALSE(downloads.LoadText("Bundles/map/part1"));
    // Writing names the file with its extension and creates the folders on the way, while reading
    // leaves the extension out. The second write replaces the content.
    ASSERT_TRUE(downloads.Write("Bundles/map/part1.bytes", engine::AsBytes("first")));
    ASSERT_TRUE(downloads.Write("Bundles/map/part1.bytes", engine::AsBytes("second")));
    EXPECT_EQ(downloads.LoadText("Bundles/map/part1").value(), "second");
    EXPECT_EQ(Describe(downloads.List("Bundles/map").value()),
              (std::vector<std::string>{"Bundles/map/part1.bytes"}));
    for (const char* bad : {"../evil.txt", "/tmp/evil.txt", "Bundles/../../evil.txt"}) {
        EXPECT_FALSE(downloads.Write(bad, engine::AsBytes("x"))) << bad;
    }
    // Both relative names would land here, one level above Downloads, had they been followed.
    EXPECT_FALSE(fs::exists(data.path() / "evil.txt"));
    // This path leads back to a file that exists inside the folder, yet it fails, because stepping
    // out with ".." is enough.
    EXPECT_FALSE(downloads.LoadText("../Downloads/Bundles/map/part1"));
}
