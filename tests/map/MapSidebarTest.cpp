// The events sidebar in the map scene: set up on arrival, opened by a tap on its handle, closed by
// the back key and by a tap on the darkened map.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "map/hud/KQuestsSidebar.h"
#include "support/MapSceneFixture.h"

namespace {

class MapSidebarTest : public testsupport::MapSceneTestBase {
protected:
    static constexpr const char* kHandle = "MapCanvas/Sidebar/Panel/SidebarHandle";
    KQuestsSidebar* Sidebar() const { return map->sideBar.get(); }
};

TEST_F(MapSidebarTest, TheHandleOpensThePanelAndTheBackKeyOrTheFaderClosesIt) {
    CompleteLevels(4);
    Arrive(40);
    ASSERT_TRUE(Sidebar());
    EXPECT_TRUE(Sidebar()->initDone);
    EXPECT_EQ(KQuestsSidebar::Instance(), Sidebar());
    EXPECT_TRUE(Sidebar()->eventArenaRoot->activeSelf()) << "coming soon with the default remote settings";

    ASSERT_TRUE(driver->Click(kHandle)) << driver->lastError();
    EXPECT_TRUE(Sidebar()->isSidebarOpen());
    Frames(30);
    EXPECT_TRUE(driver->IsVisible("MapCanvas/Sidebar/Panel/EventsScroll/Viewport/EventsContent/EventsSection/Rows/EventArena"));
    driver->PressBack();
    Frames(30);
    EXPECT_FALSE(Sidebar()->isSidebarOpen());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneMap") << "the back key closed the panel, not the map";

    ASSERT_TRUE(driver->Click(kHandle));
    Frames(30);
    driver->TapAt({500, 800});
    Frames(30);
    EXPECT_FALSE(Sidebar()->isSidebarOpen()) << "a tap on the darkened map closes the panel";
    EXPECT_FALSE(Sidebar()->blackFader->GetComponent<engine::Image>()->enabled());
}

}  // namespace
