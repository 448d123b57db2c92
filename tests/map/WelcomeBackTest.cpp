// The welcome-back gift: once per grant of the backend, from two passed levels.
#include "map/scene/WelcomeBack.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PlayerStateFixture.h"

namespace {

using Popups = KSingletonePopupController;

class WelcomeBackTest : public testsupport::PlayerStateTest {
protected:
    WelcomeBackTest() {
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    }
    ~WelcomeBackTest() override { KPopupPlaceholder::Uninstall(); }
    Popups* popups = nullptr;
};

TEST_F(WelcomeBackTest, OneLevelPassedKeepsTheGrantForLater) {
    CompleteLevels(1);
    KPlayerPrefs::SetWelcomeBackCondition(true);
    WelcomeBack::CheckWelcomeBack();
    EXPECT_EQ(popups->popupStack.Count(), 0);
    EXPECT_TRUE(KPlayerPrefs::GetWelcomeBackCondition());
}

TEST_F(WelcomeBackTest, TheGiftShowsOnceWithItsFourRewards) {
    CompleteLevels(2);
    KPlayerPrefs::SetWelcomeBackCondition(true);
    WelcomeBack::CheckWelcomeBack();
    WelcomeBack::CheckWelcomeBack();
    ASSERT_EQ(popups->popupStack.Count(), 1);
    const auto& params = popups->popupStack.Top()->param;
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(std::any_cast<std::vector<Reward>>(params[0]),
              (std::vector<Reward>{Reward::AsStored(RewardType::infinity_lives, 60),
                                   Reward::AsStored(RewardType::InfiniteMineField, 30),
                                   Reward::AsStored(RewardType::InfiniteRainbowRush, 30),
                                   Reward::AsStored(RewardType::InfiniteChakraCharge, 30)}));
    EXPECT_TRUE(std::any_cast<bool>(params[1])) << "granted as it shows";
    EXPECT_EQ(std::any_cast<std::string>(params[2]), "welcome");
    EXPECT_FALSE(KPlayerPrefs::GetWelcomeBackCondition());
}

}  // namespace
