// The welcome-back gift: once per grant of the backend, from two passed levels.
#include "map/scene/WelcomeBack.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <chrono>

#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/BackendFixture.h"
#include "support/MapSceneFixture.h"
#include "support/PlayerStateFixture.h"

namespace {

using Popups = KSingletonePopupController;

// Puts a popup controller next to the player state, with placeholders installed so that the gift
// can be shown without its real popup. The tests read the result from the controller's stack and
// from the stored flag.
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
    // The flag must survive a check that came too early. If it were cleared here, the gift would
    // be lost once the second level is passed.
    EXPECT_TRUE(KPlayerPrefs::GetWelcomeBackCondition());
}

TEST_F(WelcomeBackTest, TheGiftShowsOnceWithItsFourRewards) {
    CompleteLevels(2);
    KPlayerPrefs::SetWelcomeBackCondition(true);
    WelcomeBack::CheckWelcomeBack();
    // The second check must find the flag cleared by the first, otherwise the stack would hold two
    // popups.
    WelcomeBack::CheckWelcomeBack();
    ASSERT_EQ(popups->popupStack.Count(), 1);
    const auto& params = popups->popupStack.Top()->param;
    ASSERT_EQ(params.size(), 3u);
    // Order and amounts both count in this comparison. any_cast throws unless the stored type
    // matches exactly, so the popup must be handed a vector of Reward, a bool and a std::string,
    // not a string literal.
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

namespace {

// The same set-up on top of a backend that records requests, to see what the grant sends. Level
// scores are static, so the destructor empties them for the tests that follow.
class WelcomeBackSaveTest : public testsupport::BackendTest {
protected:
    WelcomeBackSaveTest() {
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<KSingletonePopupController>();
    }
    ~WelcomeBackSaveTest() override {
        KPopupPlaceholder::Uninstall();
        KPlayer::SetLevelScores({});
    }
    KSingletonePopupController* popups = nullptr;
};

TEST_F(WelcomeBackSaveTest, TheGrantSendsOneEmptyPlayerDataSave) {
    KPlayer::SetLevelScores({{1, LevelStats(1000, 3)}, {2, LevelStats(1000, 3)}});
    KPlayerPrefs::SetWelcomeBackCondition(true);
    // The client is brought up first and the record cleared after it, so that nothing sent by then
    // counts towards the one save expected below.
    client();
    backend.ClearRequests();
    WelcomeBack::CheckWelcomeBack();
    WelcomeBack::CheckWelcomeBack();
    ASSERT_TRUE(backend.WaitForRequests(1, std::chrono::seconds(10)));
    // Waiting for the first request alone would not show a second one. The test therefore also
    // waits until no request is under way and runs a few more frames before it counts.
    ASSERT_TRUE(RunUntilReal([] { return engine::HttpClient::InFlight() == 0; }));
    Frames(3);
    const auto requests = backend.Requests();
    ASSERT_EQ(requests.size(), 1u) << "the second check finds the flag cleared";
    EXPECT_EQ(requests[0].endpoint, "SaveUserDataMultiKey");
    // Only the keys every save adds, with an empty log text.
    std::vector<std::string> keys;
    // A marker that differs from the expected empty text, so a save without a "Point" entry fails
    // instead of passing for an empty one.
    std::string point = "?";
    const auto body = requests[0].Json();
    for (const auto& entry : body["dataToUpdate"]) {
        keys.push_back(entry["Key"].get<std::string>());
        if (entry["Key"] == "Point") point = entry["Value"].get<std::string>();
    }
    // The order of the keys is part of the comparison, and so is the absence of others: the grant
    // adds no player data of its own to the save.
    EXPECT_EQ(keys, (std::vector<std::string>{"LastSaveTime", "Platform", "Point", "Email", "PlayerName"}));
    EXPECT_EQ(point, "");
}

}  // namespace

namespace {

// The tests above call the check themselves; here the map scene has to do it.
class WelcomeBackOnTheMapTest : public testsupport::MapSceneTestBase {};

TEST_F(WelcomeBackOnTheMapTest, TheMapOffersTheGiftWhenItStarts) {
    CompleteLevels(2);
    // Levels and flag are set before Arrive(), because the check happens while the map starts.
    KPlayerPrefs::SetWelcomeBackCondition(true);
    Arrive();
    // Asks whether the popup is anywhere in the stack, so another popup shown on arrival does not
    // disturb the test.
    EXPECT_TRUE(popups->popupStack.Contains(KSingletonePopupController::PopupType::PopupDeepLinkReward));
    EXPECT_FALSE(KPlayerPrefs::GetWelcomeBackCondition());
}

}  // namespace
