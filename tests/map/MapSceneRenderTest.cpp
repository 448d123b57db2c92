#include <gtest/gtest.h>

#include <filesystem>

#include "support/MapSceneFixture.h"

namespace {

class MapSceneRenderTest : public testsupport::MapSceneTestBase {
protected:
    MapSceneRenderTest() : MapSceneTestBase(true) {}
};

TEST_F(MapSceneRenderTest, TheMapDrawsItsArtPinsAndTheHeroine) {
    CompleteLevels(2);
    Arrive(30);
    std::filesystem::create_directories("map-render");
    ASSERT_TRUE(backend->SaveScreenshot("map-render/map-part1.png"));
}

}  // namespace
