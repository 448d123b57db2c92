/*
 * Loads path files by number through KMetaData and checks the KLevelPath objects built from them.
 * LoadPathFile reads and validates a file and reports whether it is a spline file. LoadPathsData
 * then turns the result into one path object per path, and fills the static flowerCordinates and
 * isSplineFile that the tests read back. The later fixture goes through LoadCurrentLevelPaths
 * instead, which takes the index from the controller's current level and hands the finished paths
 * to the controller. The remaining tests cover reading one file name again after its content
 * changed, and files that must fail with an error naming them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"

using engine::Vector3;

namespace {

// The assets folder points at the level fixtures for the whole life of a test, so the index given
// to Build picks a fixture file and not a shipped level.
class PathFileTest : public testsupport::EngineTest {
protected:
    // Takes both steps of a load. The spline flag written by the first step has to reach the
    // second, because it decides how the coordinates are read. A failed load is recorded and gives
    // an empty vector, so the size assertion in the calling test stops it before it indexes a
    // path.
    std::vector<KLevelPath*> Build(int32_t pathIndex) {
        bool isSpline = false;
        auto file = KMetaData::LoadPathFile(pathIndex, isSpline);
        EXPECT_TRUE(file.ok()) << file.error();
        if (!file) return {};
        auto* meta = engine::GameObject::Create("MetaData")->AddComponent<KMetaData>();
        return meta->LoadPathsData(*file, isSpline);
    }

    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("levels")};
};

TEST_F(PathFileTest, OlderFileIsConvertedAndCrossedByTheGrid) {
    auto paths = Build(1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_FALSE(KMetaData::isSplineFile);
    EXPECT_EQ(paths[0]->gameObject().name(), "LevelPath1");
    EXPECT_EQ(paths[0]->pathCordinatesArray.size(), 13660u);
    EXPECT_TRUE(paths[0]->pathCrosses.empty());
    ASSERT_EQ(KMetaData::flowerCordinates.size(), 2u);
    EXPECT_EQ(KMetaData::flowerCordinates[0], Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(KMetaData::flowerCordinates[1].x, -6.83f);
}

// Lengths of 10 and 6 units give about 10001 and 6001 points with both ends counted; the tolerance
// of 2 leaves room for rounding along the curve.
TEST_F(PathFileTest, SplineFileKeepsStoredCrossingsAndCrossesItsTwoPaths) {
    auto paths = Build(2);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(KMetaData::isSplineFile);
    EXPECT_EQ(KMetaData::flowerCordinates[0], Vector3(1.5f, -2, 0));  // world units as they are
    EXPECT_NEAR(double(paths[0]->pathCordinatesArray.size()), 10001, 2);
    EXPECT_NEAR(double(paths[1]->pathCordinatesArray.size()), 6001, 2);
    // Stored self-crossings (one pointing past the path's end is dropped), then the two paths'.
    EXPECT_EQ(paths[0]->pathCrosses, std::vector<int32_t>{1200});
    // 4800 is a stored self-crossing, while 5520 comes from the crossing with the second path. The
    // first path gets there at index 5520 and the second at 3000, so the higher index goes into
    // the backward list here and the lower one into pathCrosses there.
    EXPECT_EQ(paths[0]->pathCrossesBackward, (std::vector<int32_t>{4800, 5520}));
    EXPECT_EQ(paths[1]->pathCrosses, std::vector<int32_t>{3000});
    EXPECT_TRUE(paths[1]->pathCrossesBackward.empty());
}

// Crossings between paths are expected for a pair only; with three paths both lists stay empty on
// every one of them. Object names count from 1, so index 2 is LevelPath3.
TEST_F(PathFileTest, ThreePathsGetNoCrossingsBetweenThem) {
    auto paths = Build(3);
    ASSERT_EQ(paths.size(), 3u);
    for (KLevelPath* path : paths) {
        EXPECT_TRUE(path->pathCrosses.empty());
        EXPECT_TRUE(path->pathCrossesBackward.empty());
    }
    EXPECT_EQ(paths[2]->gameObject().name(), "LevelPath3");
}

TEST_F(PathFileTest, TheWordModesAnywhereMakesASplineFile) {
    auto paths = Build(7);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(KMetaData::isSplineFile);
    EXPECT_EQ(paths[0]->pathCordinatesArray.front(), (KLevelPath::PathPoint{0, 0, 0}));
    EXPECT_NEAR(double(paths[0]->pathCordinatesArray.size()), 1501, 2);
}

// The template already carries a KLevelPath, so the loader has to use that component and not add a
// second one; the count of 1 at the end checks this.
TEST_F(PathFileTest, PathObjectsComeFromTheTemplateWhenThereIsOne) {
    engine::Templates::Register("LevelPath", [](engine::GameObject& root) {
        engine::GameObject::Create("Background", &root);
        root.AddComponent<KLevelPath>();
    });
    auto paths = Build(1);
    // Unregistered before the assertions: a failing ASSERT returns from the test at once and would
    // leave the template in place for the tests after it.
    engine::Templates::Unregister("LevelPath");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0]->gameObject().FindChild("Background"), nullptr);
    EXPECT_EQ(paths[0]->gameObject().GetComponents<KLevelPath>().size(), 1u);
}

// Adds the scene that LoadCurrentLevelPaths works on: a controller whose BackgroundRoot is a child
// of "Level". The background needs a parent, since the new paths are expected beside it and not
// beneath it.
class CurrentLevelPaths : public PathFileTest {
protected:
    CurrentLevelPaths() {
        auto* scene = engine::GameObject::Create("Level");
        auto* background = engine::GameObject::Create("Background", scene);
        controller = engine::GameObject::Create("Main")->AddComponent<KMain>();
        controller->BackgroundRoot = background->handle();
        meta = engine::GameObject::Create("MetaData")->AddComponent<KMetaData>();
    }
    KMain* controller = nullptr;
    KMetaData* meta = nullptr;
};

TEST_F(CurrentLevelPaths, ControllerGetsThePathsNextToItsBackground) {
    controller->currentLevel.pathIndex = 2;
    ASSERT_TRUE(meta->LoadCurrentLevelPaths().ok());
    ASSERT_EQ(controller->levelPaths.size(), 2u);
    KLevelPath* second = controller->levelPaths[1].get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().parent()->name(), "Level");
    EXPECT_EQ(second->pathCrosses, std::vector<int32_t>{3000});
}

// The failure comes back as a result whose error names the file, and levelPaths stays empty, so no
// half-built path reaches the controller.
TEST_F(CurrentLevelPaths, BrokenFileLeavesTheControllerWithoutPaths) {
    controller->currentLevel.pathIndex = 4;
    auto result = meta->LoadCurrentLevelPaths();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("extractedpath4"), std::string::npos);
    EXPECT_TRUE(controller->levelPaths.empty());
}

// DelayDrawPathStart only schedules the drawing: directly after the call no rim exists, and one
// frame later each path has its own. The sprite is set on the paths before that frame runs.
TEST_F(CurrentLevelPaths, RimsAreDrawnAtTheEndOfTheFrame) {
    controller->currentLevel.pathIndex = 2;
    ASSERT_TRUE(meta->LoadCurrentLevelPaths().ok());
    auto rimSprite = engine::Sprite::Ring();
    for (auto& path : controller->levelPaths) path->holeRim = rimSprite;
    meta->DelayDrawPathStart();
    EXPECT_EQ(engine::GameObject::Find("PathHoleRim"), nullptr);
    Frames(1);
    for (auto& path : controller->levelPaths) {
        engine::GameObject* rim = path->gameObject().FindChild("PathHoleRim");
        ASSERT_NE(rim, nullptr);
        // The rim takes its whole pose from this one point: x and y as the position, and the third
        // value, the heading in degrees, plus 90 as the rotation. A path heading along 0 gets a
        // rim turned to 90.
        const auto& p = path->pathCordinatesArray[185];
        EXPECT_EQ(rim->transform().localPosition(), Vector3(p[0], p[1], 0));
        EXPECT_FLOAT_EQ(rim->transform().localRotation(), p[2] + 90.f);
        EXPECT_FLOAT_EQ(rim->transform().localScale().x, 0.482f);
        auto* renderer = rim->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sprite(), rimSprite);
        EXPECT_EQ(renderer->sortingLayerName(), "Hole");
    }
}

// Uses the base fixture on purpose, as CurrentLevelPaths would create the controller whose absence
// is tested here.
TEST_F(PathFileTest, CurrentLevelPathsNeedAController) {
    auto* meta = engine::GameObject::Create("MetaData")->AddComponent<KMetaData>();
    EXPECT_FALSE(meta->LoadCurrentLevelPaths().ok());
}

// A file read again under the same name gives what it holds now: another level's file, a
// broken one, then the first again.
TEST_F(PathFileTest, FileReadAgainGivesWhatItHoldsNow) {
    const std::filesystem::path fixtures = testsupport::FixturePath("levels/Resources/Game/PathsJSON");
    testsupport::TempDir folder;
    const std::filesystem::path paths = folder.path() / "Resources/Game/PathsJSON";
    std::filesystem::create_directories(paths);
    // Overrides the fixture's own folder for this test. It is declared after the temporary folder
    // and so is destroyed first, while that folder still exists.
    testsupport::ScopedAssetsFolder here{folder.str()};
    // Copies a numbered fixture over the same target each time, so the name asked for stays 50 and
    // only the content changes.
    auto put = [&](int from) {
        std::filesystem::copy_file(fixtures / ("extractedpath" + std::to_string(from) + ".json"),
                                   paths / "extractedpath50.json",
                                   std::filesystem::copy_options::overwrite_existing);
    };
    struct Step {
        int from;
        bool ok;
        size_t paths;
        bool spline;
    };
    for (Step step : {Step{1, true, 1, false}, Step{1, true, 1, false}, Step{2, true, 2, true},
                      Step{5, false, 0, false}, Step{1, true, 1, false}}) {
        put(step.from);
        // Starts as the opposite of the expected value, so the check below passes only if
        // LoadPathFile really writes the flag. For file 1, which expects false, it goes in as
        // true.
        bool isSpline = !step.spline;
        auto file = KMetaData::LoadPathFile(50, isSpline);
        ASSERT_EQ(file.ok(), step.ok) << "from file " << step.from;
        // After a failed load there is no content to look at, so the counts in that step are not
        // read.
        if (!step.ok) continue;
        EXPECT_EQ(file->paths.size(), step.paths) << "from file " << step.from;
        EXPECT_EQ(isSpline, step.spline) << "from file " << step.from;
    }
}

// Pairs a file index with a piece of text that the error must contain in addition to the file's
// resource name.
struct BrokenCase {
    int32_t pathIndex;
    const char* mentions;
};

// PathFileTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base class.
class BrokenPathFile : public PathFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPathFile, FailsNamingTheFile) {
    bool isSpline = false;
    auto file = KMetaData::LoadPathFile(GetParam().pathIndex, isSpline);
    ASSERT_FALSE(file.ok());
    EXPECT_NE(file.error().find("Game/PathsJSON/extractedpath" + std::to_string(GetParam().pathIndex)),
              std::string::npos)
        << file.error();
    EXPECT_NE(file.error().find(GetParam().mentions), std::string::npos) << file.error();
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPathFile,
                         ::testing::Values(BrokenCase{99, "extractedpath99"},  // missing
                                           BrokenCase{4, ": "},                // cut short
                                           BrokenCase{5, "too few points"},
                                           BrokenCase{6, "paths"}));  // wrong type

}  // namespace
