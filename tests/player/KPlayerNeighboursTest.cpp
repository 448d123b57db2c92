// What the player state asks of the garden when potions change, and of the garden table.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "garden/KGarden.h"
#include "garden/KSceneGarden.h"
#include "player/KPlayer.h"
#include "support/PlayerStateFixture.h"

namespace {

// A test can load the same garden object under a scene name of its choice, so it stands either in
// the garden's own scene or in one with another name.
class KPlayerGardenTest : public testsupport::PlayerStateTest {
protected:
    // Opens `scene` with a garden root whose one element counts its refreshes.
    void Open(const char* scene) {
        engine::SceneManager::Register(scene, [this](engine::Scene&) {
            auto* garden = engine::GameObject::Create("Garden")->AddComponent<KSceneGarden>();
            garden->elementStateRefreshers.push_back([this] { ++refreshes; });
        });
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }
    int refreshes = 0;
};

// Potions go up by 5 on all three calls, giving 15, while the counter stays 0 in SceneMap and
// reaches 1 under the garden's own name. SceneMap holds a garden too, so its presence alone must
// not cause a refresh.
TEST_F(KPlayerGardenTest, NewPotionsRefreshTheGardenOnlyWhileItIsTheActiveScene) {
    KPlayer::AddPlayerPotions(5, "quest");  // no scene at all
    Open("SceneMap");
    KPlayer::AddPlayerPotions(5, "quest");
    EXPECT_EQ(refreshes, 0);
    Open(KSceneGarden::kSceneName);
    KPlayer::AddPlayerPotions(5, "quest");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(KPlayer::potions, 15);
}

TEST_F(KPlayerGardenTest, AnOlderGardenIsBroughtUpToTheTableVersionKeepingItsElements) {
    // Version 0 lies behind the table, and the level 2 fountain shows whether the update keeps the
    // player's elements or replaces them with defaults.
    KPlayer::garden =
        Garden(0, {{"fountain", GardenElement("fountain", 2, {}, KGarden::ElementCondition::POTIONS,
                                              KGarden::State::COMPLETED, "gold")}});
    KGarden::UpdateGardenVersion();
    EXPECT_EQ(KPlayer::garden.version, KGarden::gardenVersion);
    ASSERT_EQ(KPlayer::garden.gardenElements.count("fountain"), 1u);
    EXPECT_EQ(KPlayer::garden.gardenElements.at("fountain").level, 2);
    EXPECT_EQ(KGarden::GetDefaultGarden().version, KGarden::gardenVersion);
}

}  // namespace
