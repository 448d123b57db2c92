/*
 * Loads scenes and builds templates by registered name and checks what is created, kept and
 * destroyed. A scene load is only requested by the call and happens in the next step, so the tests
 * step once before they look. Handles track objects across loads, since they turn false when their
 * object is gone.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Scenes : public testsupport::EngineTest {};

// Kept outside the component because it must be read after the instances are gone. It is shared by
// the whole program, so the test resets it first.
int g_destroyed = 0;
class CountsDestroy : public Component {
public:
    void OnDestroy() override { ++g_destroyed; }
};

TEST_F(Scenes, PersistentObjectSurvivesTwoLoadsOthersGo) {
    g_destroyed = 0;
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoaded([&](const std::string& n) { loaded.push_back(n); });
    SceneManager::Register("A", [](Scene&) {
        auto* keeper = GameObject::Create("Keeper");
        // The child is not marked persistent itself; it survives because its parent is.
        GameObject::Create("KeeperChild", keeper);
        GameObject::DontDestroyOnLoad(keeper);
        GameObject::Create("LevelThing")->AddComponent<CountsDestroy>();
    });
    SceneManager::Register("B", [](Scene&) { GameObject::Create("BThing")->AddComponent<CountsDestroy>(); });

    SceneManager::LoadScene("A");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");  // takes effect at the next frame
    app->Step(0.01);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    Handle<GameObject> keeper = GameObject::Find("Keeper")->handle();
    Handle<GameObject> thing = GameObject::Find("LevelThing")->handle();

    SceneManager::LoadScene("B");
    app->Step(0.01);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeper->IsPersistent());
    EXPECT_NE(GameObject::FindPath("Keeper/KeeperChild"), nullptr);
    EXPECT_FALSE(thing);
    // Only LevelThing has been destroyed so far; BThing adds the second when its scene is
    // reloaded.
    EXPECT_EQ(g_destroyed, 1);

    Handle<GameObject> bThing = GameObject::Find("BThing")->handle();
    // Loading the scene that is already active is not skipped: its objects are destroyed and its
    // builder runs again.
    SceneManager::LoadScene("B");
    app->Step(0.01);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(bThing);
    EXPECT_NE(GameObject::Find("BThing"), nullptr);  // a fresh copy
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B", "B"}));

    GameObject::Destroy(keeper.get());
    app->Step(0.01);
    EXPECT_FALSE(keeper);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::Register("A", [](Scene&) {});
    SceneManager::LoadScene("A");
    app->Step(0.01);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The extra step would carry out a load that had been queued in spite of the failure.
    app->Step(0.01);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(log.CountContaining("Nowhere", LogLevel::Error), 1);
}

TEST_F(Scenes, TemplatesBuildFreshCopiesAndUnknownNamesFail) {
    // The builder is handed a root that already exists and only fills it in, once for each
    // instance.
    Templates::Register("Effect", [](GameObject& root) { GameObject::Create("Sparks", &root); });
    auto* a = Templates::Instantiate("Effect");
    auto* b = Templates::Instantiate("Effect");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->FindChild("Sparks"), nullptr);
    EXPECT_EQ(Templates::Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_EQ(log.CountContaining("NoSuchTemplate", LogLevel::Error), 1);
    Templates::Unregister("Effect");
}

}  // namespace
