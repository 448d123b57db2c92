// The sticker offer: what it sells for the stickers held, its countdown, and a purchase through
// the platform's store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "events/stickers/KPopupStickersCollecting.h"
#include "events/stickers/KPopupStickersOffer.h"
#include "events/stickers/KStickers.h"
#include "events/stickers/StickerEvent.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "liveops/KTCRewardItem.h"
#include "platform/Store.h"
#include "player/KPlayerPrefs.h"
#include "shop/KShopBundle.h"
#include "support/PopupFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Tests store the sticker state in the player prefs, open the popup through the manager and read
// its widgets. Purchases go to a fake store whose answers a test can control.
class StickersOfferTest : public testsupport::PopupTest {
protected:
    StickersOfferTest() {
        {
            // The shipped assets are needed only while the English texts load, so the folder is
            // scoped to this block.
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            KLocalization::InitLanguage("EN");
        }
        KShopBundle::Instance().ResetForTests();
        auto fake = std::make_unique<platform::FakeStore>();
        // The raw pointer is taken before ownership moves to the platform. It lets tests steer the
        // store and is good only while that store stays installed.
        store = fake.get();
        // The price texts given here are the ones the offer is later expected to display.
        store->AddProduct("stickeroffer_1", "$1.99", 1.99);
        store->AddProduct("stickeroffer_3", "$4.99", 4.99);
        platform::InstallStore(std::move(fake));
        KGameSettings::forceStickerOffer = false;
    }
    ~StickersOfferTest() override {
        platform::InstallStore(nullptr);
        KGameSettings::forceStickerOffer = false;
        KLocalization::ResetForTests();
    }

    // The state is written before the popup opens, because the opening picks its offer from it. In
    // these tests a chest started 1 hour ago is within the offer's window and one started 13 hours
    // ago is past it. Callers check the result for null before using it.
    KPopupStickersOffer* Show(int32_t collected, double chestHoursAgo) {
        KPlayerPrefs::SetStickersCollected(collected);
        KPlayerPrefs::SetStickersChestActive(clock().UtcNow().AddHours(-chestHoursAgo));
        KPlayerPrefs::SetStickerPhaseFinished(false);
        manager->ShowPopupNow(PopupType::PopupStickersOffer, {}, true);
        Frames(2);
        return Top<KPopupStickersOffer>();
    }
    // Gives one text per reward, its name and then its amount. Every child of the grid must carry
    // a KTCRewardItem.
    static std::vector<std::string> Rows(KPopupStickersOffer& offer) {
        std::vector<std::string> rows;
        for (const auto& child : offer.rewardsGrid.get()->children()) {
            auto* item = child->GetComponent<KTCRewardItem>();
            rows.push_back(item->rewardName.get()->text() + " " + item->amount.get()->text());
        }
        return rows;
    }

    platform::FakeStore* store = nullptr;
};

// Four stickers complete the first group and eight the second. The first sells 15 gold among two
// rewards for $1.99, the second 100 gold among three for $4.99 with the special card.
TEST_F(StickersOfferTest, TheFirstGroupsOfferIsSmallerThanTheSecondsAndShowsItsPrice) {
    struct Case {
        int32_t collected;
        const char* gold;
        size_t rows;
        const char* price;
        bool special;
    };
    for (const Case c : {Case{4, "x15", 2, "$1.99", false}, Case{8, "x100", 3, "$4.99", true}}) {
        SCOPED_TRACE(c.collected);
        KPopupStickersOffer* offer = Show(c.collected, 1);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->goldAmmountText.get()->text(), c.gold);
        EXPECT_EQ(offer->priceText.get()->text(), c.price);
        EXPECT_EQ(Rows(*offer).size(), c.rows);
        EXPECT_EQ(offer->firstOfferStickers.get()->activeSelf(), c.collected == 4);
        // Compares the sprite object itself, so the first group must show some other picture than
        // the special card.
        EXPECT_EQ(offer->cardLarge.get()->sprite() == StickerEvent::Shipped().specialCardBig, c.special);
        EXPECT_FALSE(offer->timeText.get()->text().empty());
        manager->HideAllPopups();
        Frames(1);
    }
    KPlayerPrefs::SetStickersCollected(8);
    // The rewards follow the sticker count in the prefs, so the count is set to the second group
    // just before.
    const auto rewards = KStickers::GetReward(false);
    EXPECT_EQ(rewards.back(), Reward::AsStored(RewardType::infinity_lives, 180));
}

// Two rewards get cells of 100 and three get cells of 80. With a gap of 6, neighbours stand 106 or
// 86 apart.
TEST_F(StickersOfferTest, TheOpeningSortsTheRewardsIntoAGridSizedByTheGroup) {
    struct Case {
        int32_t collected;
        float cell;
    };
    for (const Case c : {Case{4, 100}, Case{8, 80}}) {
        SCOPED_TRACE(c.collected);
        KPopupStickersOffer* offer = Show(c.collected, 1);
        ASSERT_NE(offer, nullptr);
        // More frames than Show() runs, so that the opening has finished with the grid before it
        // is measured.
        Frames(3);
        auto* grid = offer->rewardsGrid.get()->GetComponent<engine::GridLayoutGroup>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->cellSize.x, c.cell);
        EXPECT_EQ(grid->cellSize.y, c.cell);
        // The screen's layout pass (tests draw nothing); a sorted grid no longer moves.
        engine::LayoutRebuilder::Rebuild(*offer->rewardsGrid.get());
        std::vector<engine::Vector2> at;
        for (const auto& child : offer->rewardsGrid.get()->children())
            at.push_back(child->GetComponent<engine::RectTransform>()->anchoredPosition());
        ASSERT_GE(at.size(), 2u);
        // Two rows: two rewards stand one over the other; of three, the lone one on the second
        // row sits centred under the first two.
        if (at.size() == 2) {
            EXPECT_EQ(at[0].x, at[1].x);
            // The y axis points up, so the first reward has the larger y and the difference is
            // positive: 100 + 6 = 106.
            EXPECT_FLOAT_EQ(at[0].y - at[1].y, c.cell + 6);
        } else {
            EXPECT_EQ(at[0].y, at[1].y);
            EXPECT_FLOAT_EQ(at[1].x - at[0].x, c.cell + 6);
            EXPECT_LT(at[2].y, at[0].y);
            // The midpoint of the first two positions is where a centred single cell falls.
            EXPECT_FLOAT_EQ(at[2].x, (at[0].x + at[1].x) / 2);
        }
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(StickersOfferTest, TheOfferLeavesWhenItsWindowRunsOutUnlessForced) {
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        KGameSettings::forceStickerOffer = forced;
        // The returned popup is ignored, since an expired offer may already be closing. The
        // manager is asked after 40 frames instead.
        Show(4, 13);
        Frames(40);
        EXPECT_EQ(manager->IsPopupOpened(PopupType::PopupStickersOffer), forced);
        manager->HideAllPopups();
        Frames(1);
    }
}

// Follows one offer through a cancelled and then a completed purchase. The chest time and the
// finished flag in the prefs show whether the offer was used up.
TEST_F(StickersOfferTest, ABoughtOfferClosesTheChestAndTheShopThanksAndPays) {
    // The store gives no answer by itself, so each purchase stays open until Respond() and the
    // test picks the outcome.
    store->answer = platform::FakeStore::Answer::Never;
    KPopupStickersOffer* offer = Show(4, 1);
    ASSERT_NE(offer, nullptr);
    offer->buyButton.get()->onClick.Invoke();
    EXPECT_EQ(store->purchases, std::vector<std::string>{"stickeroffer_1"});
    // A cancelled purchase changes nothing.
    ASSERT_TRUE(store->Respond(platform::PurchaseStatus::Cancelled));
    Frames(2);
    // MinValue stands for no active chest, so any other value means the offer still has its chest.
    EXPECT_NE(KPlayerPrefs::GetStickersChestActive(), engine::DateTime::MinValue);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupStickersOffer));

    // The same button has to work again after a cancelled purchase.
    offer->buyButton.get()->onClick.Invoke();
    ASSERT_TRUE(store->Respond(platform::PurchaseStatus::Completed));
    // Read with no frame in between: the chest is closed while the store's answer is being
    // handled, not when the popup has gone.
    EXPECT_EQ(KPlayerPrefs::GetStickersChestActive(), engine::DateTime::MinValue);
    EXPECT_TRUE(KPlayerPrefs::GetStickersPhaseFinished());
    Frames(40);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupStickersOffer));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupInfo));
    // The reward popup only has to be in the stack here, while the thanks must already be open.
    EXPECT_TRUE(manager->popupStack.Contains(PopupType::PopupDeepLinkReward));
}

}  // namespace

namespace {

// Adds nothing to the offer's fixture; it gives these tests a suite name of their own and reuses
// the English texts that the info line needs.
class StickersCollectingTest : public StickersOfferTest {};

// Stickers fill groups of four. With 6 held, 2 are missing to reach 8, the 2 beyond the first
// group are shown, and the pictures start at index 4. With 8 held the text already counts towards
// 12, but the pictures still start at 4 and do not move on to 8.
TEST_F(StickersCollectingTest, TheTextCountsWhatIsMissingAndTheStickersStayWithinTheirPictures) {
    struct Case {
        int32_t collected;
        bool animated;
        const char* info;  // empty: the text is cleared
        int32_t shown;
        size_t firstPicture;
    };
    for (const Case c : {Case{6, false, "Collect 2 more stickers", 2, 4}, Case{1, true, "Collect 3 more stickers", 1, 0},
                         Case{4, true, "", 0, 4}, Case{8, false, "Collect 4 more stickers", 0, 4}}) {
        SCOPED_TRACE(c.collected);
        CompleteLevels(30);
        KPlayerPrefs::SpellChaseEventStartedWithSegmentation(1);
        KPlayerPrefs::SetStickersCollected(c.collected);
        KPlayerPrefs::SetStickersChestActive(engine::DateTime::MinValue);
        // With an argument this sets the flag, without one it reads it. It is set here so that the
        // later check proves that opening the popup clears it.
        KPlayerPrefs::ShouldShowStickerCollectingPopup(true);
        if (c.animated)
            manager->ShowPopupNow(PopupType::PopupStickersCollecting, {true}, true);
        else
            manager->ShowPopupNow(PopupType::PopupStickersCollecting, {}, true);
        Frames(2);
        auto* popup = Top<KPopupStickersCollecting>();
        ASSERT_NE(popup, nullptr);
        const std::string info = popup->infoText.get()->text();
        if (*c.info) {
            EXPECT_NE(info.find(c.info), std::string::npos) << info;
        } else {
            EXPECT_TRUE(info.empty()) << info;
        }
        EXPECT_FALSE(KPlayerPrefs::ShouldShowStickerCollectingPopup());
        int32_t shown = 0;
        for (auto& sticker : popup->OfferStickers) shown += sticker.get()->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        if (c.collected > 0) {
            EXPECT_EQ(popup->OfferStickersHidden[0].get()->sprite(), StickerEvent::Shipped().hiddenStickers[c.firstPicture]);
        }
        // The newest sticker is the last one shown, at index shown - 1. Its object is already
        // active and was counted above; only its picture is off until the entry has played, which
        // 40 frames allow for.
        if (c.animated && c.shown > 0) {
            EXPECT_FALSE(popup->OfferStickers[c.shown - 1].get()->enabled()) << "the newest waits for the entry";
            Frames(40);
            EXPECT_TRUE(popup->OfferStickers[c.shown - 1].get()->enabled());
            EXPECT_TRUE(popup->fxParticles.get()->activeSelf());
        }
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
