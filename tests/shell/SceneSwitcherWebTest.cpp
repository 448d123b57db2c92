// The web build's scene switch: which asset bundles it fetches from the content host before it
// lets the engine load the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/AssetBundle.h"
#include "foundation/KAssetLoader.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "garden/KFriendGarden.h"
#include "garden/KSceneGarden.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "shell/startup/KSceneLoading.h"
#include "support/BundleServer.h"
#include "support/EngineFixture.h"
#include "support/ScopedPlatform.h"
#include "support/TempStore.h"

namespace {

GardenElement Element(const std::string& name, int32_t level) {
    GardenElement element;
    element.elementName = name;
    element.level = level;
    return element;
}

// Puts small bundles on a local content server and compares the names requested from it with those
// a scene should need. The platform is set to the web for the whole fixture, since the desktop
// build fetches nothing.
class SceneSwitcherWebTest : public testsupport::EngineTest {
protected:
    SceneSwitcherWebTest() {
        KAssetLoader::ResetForTests();
        KSceneLoading::ResetForTests();
        KPlayer::ResetForTests();
        for (const char* name : {"SceneLoadGame", "ScenePlay", "SceneMap", "SceneGame", "SceneGarden"})
            app->world().RegisterScene(name, [](engine::Scene&) {});
        // Bundles 0 to 12 cover the levels the garden cases use, so a wrong choice shows up as a
        // wrong name and not as a failed download.
        for (int n = 0; n <= 12; ++n)
            content.Put("garden/" + std::to_string(n),
                        AssetBundle::Write({testsupport::TemplateAsset("g" + std::to_string(n))}));
        for (int n = 1; n <= 6; ++n) {
            const std::string part = std::to_string(n);
            content.Put("map/" + part, AssetBundle::Write({testsupport::TemplateAsset("MapAddons" + part),
                                                           testsupport::TemplateAsset("MapBkg" + part)}));
        }
        // Fetched once and used after later resets, so the tests rely on ResetForTests keeping the
        // same loader object.
        loader = KAssetLoader::Instance();
    }
    ~SceneSwitcherWebTest() override {
        // These are statics that the tests set directly; they go back to their resting values,
        // with -1 for no level played.
        KSceneMap::lastPlayedLevel = -1;
        KSceneMap::decreaseCurrentMapPart = false;
        KSceneGarden::isMyGarden = false;
        KSceneGarden::loadedGarden.reset();
        KMetaData::CurrentLevel(1);
        KPlayer::ResetForTests();
        KSceneLoading::ResetForTests();
        KAssetLoader::ResetForTests();
    }

    // Switches (from the title, so no gold goes out) and waits until the scene is in.
    void Enter(const std::string& scene, bool freshCache = true, const std::function<void()>& eachFrame = {}) {
        // A cached bundle is not requested again. In the garden cases, level 9 fetches bundles 9
        // and 10, so without this reset the level 10 case after it would request nothing.
        if (freshCache) KAssetLoader::ResetForTests();
        content.ClearRequested();
        KSceneLoading::sceneToLoad = "ScenePlay";
        bool requested = false;
        // The action runs together with the load request, which makes it the place to check that
        // the wait is over.
        KSceneLoading::LoadScene(scene, [&] {
            requested = true;
            EXPECT_TRUE(loader->IsWaitConditionReached()) << "the scene loads after its bundles";
        });
        ASSERT_TRUE(RunUntil([&] {
            // Called before the flag is looked at, so the caller also sees the frames in which the
            // bundles are still on their way.
            if (eachFrame) eachFrame();
            return requested;
        }, 2000)) << scene;
        // The load has been requested but not carried out; the scene becomes active with this
        // frame.
        Frames(1);
        EXPECT_TRUE(KSceneLoading::IsActiveScene(scene));
    }
    // As a set, because the order in which bundles are requested is no part of the rule.
    std::set<std::string> Requested() const {
        const auto seen = content.Requested();
        return {seen.begin(), seen.end()};
    }

    // Declared before the other members, so the platform is already the web when they are built
    // and when the constructor asks for the loader.
    testsupport::ScopedPlatform web{PlatformInfo::Platform::Web};
    testsupport::TempStore store;
    testsupport::BundleServer content;
    KAssetLoader* loader = nullptr;
};

TEST_F(SceneSwitcherWebTest, ALevelTakesTheHalfOfItsBackgroundThatItsMapPartUses) {
    struct Case {
        int32_t level;
        int32_t mapPart;
        float top;
    };
    // Level 30 lies on map part 3 and takes the part of the texture that starts at 0; level 45
    // lies on part 4 and takes the one that starts at 512.
    const Case cases[] = {{30, 3, 0}, {45, 4, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Map parts are worked out from the level counted from zero, so level 30 is asked for as
        // 29. The check guards the cases against a change in the map's layout.
        ASSERT_EQ(KSceneMap::GetMapPart(c.level - 1), c.mapPart);
        KMetaData::CurrentLevel(c.level);
        auto level = KLevel::LoadLevel(c.level);
        ASSERT_TRUE(level) << level.error();
        // The bundle's number follows from the level's own data, so the level is read first and
        // the bundle put on the server before the scene is entered.
        const std::string b = std::to_string(KMetaData::GetBkgIndexResource(level->backgroundIndex));
        content.Put("background/" + b, AssetBundle::Write({testsupport::TwoBackgrounds("bkg" + b)}));
        Enter("SceneGame");
        EXPECT_EQ(Requested(), std::set<std::string>{"background/" + b});
        ASSERT_NE(loader->gameBckg, nullptr);
        EXPECT_EQ(loader->gameBckg->rect().y, c.top);
        ASSERT_TRUE(loader->currentLevel.has_value());
        EXPECT_EQ(loader->currentLevel->backgroundIndex, level->backgroundIndex);
    }
}

TEST_F(SceneSwitcherWebTest, TheMapFetchesThePartOfTheLastPlayedLevel) {
    KSceneMap::lastPlayedLevel = 44;  // level 45, map part 4
    Enter("SceneMap");
    EXPECT_EQ(Requested(), std::set<std::string>{"map/4"});
    ASSERT_NE(loader->mapAddon, nullptr);
    ASSERT_NE(loader->mapBckg, nullptr);
    EXPECT_EQ((*loader->mapAddon)["name"], "MapAddons4");
    EXPECT_EQ((*loader->mapBckg)["name"], "MapBkg4");

    KSceneLoading::sceneToLoad = "ScenePlay";
    // With the flag set, part 4 becomes 4 - 1 = 3, though the last played level is still 44.
    KSceneMap::decreaseCurrentMapPart = true;
    Enter("SceneMap");
    EXPECT_EQ(Requested(), std::set<std::string>{"map/3"}) << "the part before, after a boss level";
}

TEST_F(SceneSwitcherWebTest, TheGardenFetchesTheBundlesOfItsElementsLevels) {
    struct Case {
        const char* what;
        bool mine;
        std::vector<GardenElement> own;
        std::map<std::string, std::string> friendStates;
        std::set<int32_t> bundles;
    };
    // An element of the own garden brings its level and the two after it, up to 10: 7 gives 7, 8
    // and 9, while 9 gives 9 and 10. A friend's element brings its level and the next, as 4 gives
    // 4 and 5, but 12 stands alone. Texts without a level add nothing, and with no garden at all
    // bundle 0 is fetched.
    const Case cases[] = {
        {"own at level 9", true, {Element("tree", 9)}, {}, {9, 10}},
        {"own at level 10", true, {Element("tree", 10)}, {}, {10}},
        {"own at 7 and 0", true, {Element("tree", 7), Element("pond", 0)}, {}, {0, 1, 2, 7, 8, 9}},
        {"a friend's last lvl says 12", false, {}, {{"tree", "tree_lvl3_lvl12"}}, {12}},
        {"a friend's single digit", false, {}, {{"pond", "pond_lvl4_opt2"}}, {4, 5}},
        {"a friend's text without a level",
         false,
         {},
         {{"a", "bush_lvl"}, {"b", "lvl_x"}, {"c", "stone"}, {"d", "fence_lvl9"}},
         {9, 10}},
        {"nobody's garden", false, {}, {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KSceneGarden::isMyGarden = c.mine;
        // The player's garden outlives a case, so the elements of the one before are cleared or
        // their levels would add bundles.
        KPlayer::garden.gardenElements.clear();
        for (const GardenElement& e : c.own) KPlayer::garden.gardenElements[e.elementName] = e;
        // No states stands for no loaded garden, which is a different case from a loaded garden
        // without elements.
        if (c.friendStates.empty())
            KSceneGarden::loadedGarden.reset();
        else
            KSceneGarden::loadedGarden = KFriendGarden(c.friendStates);
        Enter("SceneGarden");
        EXPECT_EQ(loader->bundleIndexes, c.bundles);
        std::set<std::string> names;
        for (int32_t n : c.bundles) names.insert("garden/" + std::to_string(n));
        EXPECT_EQ(Requested(), names);
    }
}

TEST_F(SceneSwitcherWebTest, TheLoadingPopupShowsWhileABundleIsFetchedButNotOnTheFirstSceneAndGoesWithTheWait) {
    using Popups = KSingletonePopupController;
    SystemPopups::RegisterTemplates();
    auto* object = engine::GameObject::Create("PopupController");
    // The controller has to survive the scene changes below, as the pointer to it is used through
    // all the steps.
    engine::GameObject::DontDestroyOnLoad(object);
    auto* popups = object->AddComponent<Popups>();
    KSceneMap::lastPlayedLevel = 44;
    struct Step {
        const char* from;
        bool freshCache;
        bool loading;
    };
    // The second step finds its bundle in the cache left by the first, so it must come right after
    // it. The third fetches again but starts from the first scene, where no popup is shown.
    const Step steps[] = {
        {"ScenePlay", true, true}, {"ScenePlay", false, false}, {"SceneLoadGame", true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.from) + (s.freshCache ? ", not cached" : ", cached"));
        popups->ClosePopupByType(Popups::PopupType::PopupLoading);
        Frames(1);
        ASSERT_FALSE(popups->IsAnyPopupOpened());
        // Goes to the engine directly and past the switcher. Enter sets sceneToLoad to the title
        // in every step, so the active scene is what tells the third step from the first.
        engine::SceneManager::LoadScene(s.from);
        Frames(1);
        bool shown = false, newCanvas = false;
        Enter("SceneMap", s.freshCache, [&] {
            // The top of the stack is read when the loading popup is known to be open, as the
            // stack may be empty in the other frames.
            if (!popups->IsPopupOpened(Popups::PopupType::PopupLoading)) return;
            shown = true;
            newCanvas = popups->popupStack.Top()->isNewType;
        });
        EXPECT_EQ(shown, s.loading);
        EXPECT_EQ(newCanvas, s.loading);
        EXPECT_FALSE(popups->IsPopupOpened(Popups::PopupType::PopupLoading)) << "a scene under it would stay paused";
    }
    // A loading popup that was up before the switch is its opener's to close.
    popups->ShowPopupOver(Popups::PopupType::PopupLoading, {}, true);
    Frames(1);
    Enter("SceneMap", true);
    EXPECT_TRUE(popups->IsPopupOpened(Popups::PopupType::PopupLoading));
}

TEST(FriendGardenLevelTest, TheDigitsAfterTheLastLvlAreReadWithinTheText) {
    // At most two digits are read, so 123 gives 12. The last "lvl" alone counts: in "lvl5lvl"
    // nothing follows it, and the earlier 5 is not used instead. A text that ends right after
    // "lvl" must give no level without reading past its end.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"tree_lvl1", 1},
        {"tree_lvl12", 12},
        {"tree_lvl123", 12},
        {"lvl3_lvl7x", 7},
        {"lvl5lvl", std::nullopt},
        {"tree_lvl", std::nullopt},
        {"tree_lvl_2", std::nullopt},
        {"tree", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, level] : cases) EXPECT_EQ(KSceneLoading::FriendElementLevel(text), level) << text;
}

TEST_F(SceneSwitcherWebTest, OtherScenesAndTheDesktopFetchNothing) {
    Enter("ScenePlay");
    EXPECT_TRUE(Requested().empty());
    // Overrides the fixture's web platform until the end of the test. Being a local it goes first,
    // before the fixture's own setting is undone.
    testsupport::ScopedPlatform desktop(PlatformInfo::Platform::Desktop);
    KSceneMap::lastPlayedLevel = 44;
    Enter("SceneMap");
    KMetaData::CurrentLevel(30);
    Enter("SceneGame");
    EXPECT_TRUE(Requested().empty());
}

}  // namespace
