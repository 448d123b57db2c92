/*
 * Exercises the alchemist reward popup, the info popup and the four rewarded-ad types of the
 * puzzle. The popup tests run on the event scene fixture: an event is placed in the registry, the
 * scene is entered, and the popup is then opened through the popup controller and driven by clicks
 * on object paths. Animator state names, label texts, player potions and sent funnel records serve
 * as the evidence. The ad tests need no scene, only stored preferences and a fake video provider
 * whose readiness they switch.
 */
#include <gtest/gtest.h>

#include "SceneAlchemistFixture.h"
#include "colorsort/ads/MovesAd.h"
#include "colorsort/ads/TicketAd.h"
#include "colorsort/ads/UndoAd.h"
#include "colorsort/ads/VialAd.h"
#include "colorsort/popups/PopupAlchemistInfo.h"
#include "colorsort/popups/PopupAlchemistReward.h"
#include "liveops/KTCRewardItem.h"
#include "platform/RewardedAds.h"
#include "player/KPlayer.h"
#include "shop/AdsManager.h"
#include "support/PlayerPrefsFixture.h"

namespace {

class PopupAlchemistRewardTest : public colorsorttest::SceneAlchemistTest {
protected:
    // The one level is won with its fill already played (`fresh` is 0), so the scene does not open
    // the reward by itself and the popup comes from the direct call. Two rewards of different
    // types replace the fixture's single one, which lets the test count the rows.
    PopupAlchemistReward* Show() {
        auto config = Levels(1);
        config.Rewards = {Reward::AsStored(RewardType::potion, 3), Reward::AsStored(RewardType::life, 2)};
        MakeEvent(config, 1, 0);
        Enter();
        popups->ShowPopupNow(PopupType::PopupAlchemistReward);
        Frames(1);
        return engine::World::Current().FindObjectOfType<PopupAlchemistReward>();
    }
    // An unset animator gives an empty name, so a comparison fails with a readable message instead
    // of dereferencing null.
    static std::string State(const engine::Handle<engine::Animator>& a) {
        return a.get() ? a.get()->GetCurrentAnimatorStateInfo().name : "";
    }
};

TEST_F(PopupAlchemistRewardTest, GrantsAsItShowsThenOpensAndClaimsOnTwoTaps) {
    // Read before Show(), because showing the popup already pays out the rewards.
    const int potions = KPlayer::GetPlayerPotions();
    PopupAlchemistReward* popup = Show();
    ASSERT_NE(popup, nullptr);
    // Granted before any tap, one row per reward.
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 3);
    ASSERT_EQ(popup->rewards.size(), 2u);
    ASSERT_EQ(popup->rewardsRoot.get()->children().size(), 2u);
    auto* row = popup->rewardsRoot.get()->children()[0]->GetComponent<KTCRewardItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->amount.get()->text(), "x3");
    EXPECT_EQ(State(popup->animator), "StarChestReward_in");
    EXPECT_EQ(State(popup->chestAnimator), "ColorSortChestRewardDefault_In");

    const std::string button = PathOf(&popup->buttonGO.get()->gameObject());
    ASSERT_TRUE(driver->Click(button)) << driver->lastError();
    EXPECT_EQ(State(popup->animator), "StarChestReward_open");
    EXPECT_EQ(State(popup->chestAnimator), "ColorSortChestReward_Open");
    EXPECT_TRUE(SentRecords("funnel").size() == 1u);  // the scene's first entry only
    // The label is read 40 frames after the tap, about two thirds of a second at 60 frames a
    // second, to give the opening time to run.
    Frames(40);
    EXPECT_EQ(driver->Text(button), "Claim");

    ASSERT_TRUE(driver->Click(button)) << driver->lastError();
    EXPECT_EQ(State(popup->animator), "StarChestReward_out");
    // With the button inactive no click can reach it, so the second claim below is a direct call.
    EXPECT_FALSE(popup->buttonGO.get()->gameObject().activeSelf());
    ASSERT_EQ(SentRecords("funnel").size(), 2u);
    EXPECT_EQ(SentRecords("funnel")[1].data["step"], "reward");
    EXPECT_EQ(SentRecords("funnel")[1].data["funnel"], "alchemist_minigame");
    // A second claim neither reports nor leaves again.
    popup->Claim();
    EXPECT_EQ(SentRecords("funnel").size(), 2u);
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HomescreenScene");
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupAlchemistReward));
    // The rewards came once.
    EXPECT_EQ(KPlayer::GetPlayerPotions(), potions + 3);
}

TEST_F(PopupAlchemistRewardTest, TheInfoPopupClosesWithItsButton) {
    MakeEvent(Levels(3));
    Enter();
    // Queued rather than shown at once, so a frame must pass before the popup can be found.
    popups->ShowPopupLater(PopupType::PopupAlchemistInfo);
    Frames(1);
    auto* popup = engine::World::Current().FindObjectOfType<PopupAlchemistInfo>();
    ASSERT_NE(popup, nullptr);
    const std::string panel = PathOf(&popup->gameObject()) + "/Panel";
    EXPECT_EQ(driver->Text(panel + "/Title"), "How to play");
    ASSERT_TRUE(driver->Click(panel + "/ButtonClose")) << driver->lastError();
    Frames(30);
    EXPECT_FALSE(popups->IsAnyPopupOpened());
}

class ColorSortAdTypesTest : public testsupport::PlayerPrefsTest {
protected:
    ColorSortAdTypesTest() {
        auto fake = std::make_unique<platform::FakeRewardedAds>();
        // Keep the raw pointer before ownership moves to the platform; tests use it to switch
        // readiness.
        videos = fake.get();
        platform::InstallRewardedAds(std::move(fake));
    }
    ~ColorSortAdTypesTest() override { platform::InstallRewardedAds(nullptr); }
    platform::FakeRewardedAds* videos = nullptr;
};

TEST_F(ColorSortAdTypesTest, TheAdvertisementManagerMakesEachWithItsPlacementAndTheVendorDecides) {
    AdsManager* manager = AdsManager::Instance();
    manager->Init();
    ASSERT_EQ(manager->adTypes.size(), 4u);
    // The array follows the order in which the manager creates its types, since the loop compares
    // by index.
    const char* names[] = {TicketAd::Name, VialAd::Name, UndoAd::Name, MovesAd::Name};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(manager->adTypes[i]->adType(), names[i]);
        EXPECT_FALSE(manager->adTypes[i]->hasStages());
        EXPECT_NE(manager->Placement(names[i]), nullptr);
    }
    // Creating the types a second time must leave four entries, not append another four.
    manager->CreateAdTypes();
    EXPECT_EQ(manager->adTypes.size(), 4u);

    // Readiness needs both the manager's flag and a ready video. Each negative check below turns
    // off just one of them while the other stays on.
    manager->adsAvailable = true;
    EXPECT_TRUE(manager->IsAdReady<TicketAd>(true));
    EXPECT_TRUE(manager->IsAdReady<MovesAd>(true));
    videos->ready = false;
    EXPECT_FALSE(manager->IsAdReady<VialAd>(true));
    manager->adsAvailable = false;
    videos->ready = true;
    EXPECT_FALSE(manager->IsAdReady<UndoAd>(true));
}

}  // namespace
