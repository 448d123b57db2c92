// The player's heroine skins: the first run, the merge with the backend's copy, what counts as
// owned and complete, the grants with their saves, uploads and analytics, equipping, and the
// purchase's chain of popups.
#include <gtest/gtest.h>

#include <functional>

#include "events/skins/PlayerSkinData.h"
#include "PlayerSkinsSupport.h"

namespace {

using skins_test::PlayerSkinsTest;
using skins_test::PopupType;

// The set items of the default skin in the order in which they are granted. The tests compare
// whole vectors, so the order counts as well.
const std::vector<std::string> kPrincess = {"amazonian_princess_head", "amazonian_princess_shoulders",
                                            "amazonian_princess_body", "amazonian_princess_staff"};
// The four items that make the set complete. The bonus item is left out on purpose, since
// completeness must not depend on it.
const std::vector<std::string> kQueenSet = {"ice_queen_head", "ice_queen_shoulders", "ice_queen_body",
                                            "ice_queen_staff"};

TEST_F(PlayerSkinsTest, AFirstRunOwnsAndWearsTheDefaultSkinWithAllItsItems) {
    PlayerSkinData& skins = Skins();
    EXPECT_EQ(Owned("amazonian_princess"), kPrincess);
    EXPECT_EQ(skins.OwnedSkins.size(), 1u);
    EXPECT_EQ(skins.Selected(), "amazonian_princess");
    EXPECT_TRUE(skins.UsedSkins.empty());
    // The first access has already written the record, without any explicit save by the test.
    const engine::Json stored = Stored();
    EXPECT_EQ(stored["OwnedSkins"]["amazonian_princess"], engine::Json(kPrincess));
    EXPECT_EQ(stored["SelectedSkin"], "amazonian_princess");
    EXPECT_EQ(stored["UsedSkins"], engine::Json::array());
    EXPECT_TRUE(stored["ActiveSkinOffer"].is_null());
    EXPECT_EQ(stored["SaveTime"], "0001-01-01T00:00:00") << "the minimum date, without offset";

    // Loaded again, the stored record stands as it is.
    const std::string text = KPlayerPrefs::GetString(PlayerSkinData::skinsDataKey, "", true);
    // Dropping the loaded data makes the next access read the stored text. Comparing the raw text
    // shows that loading alone changes nothing, not even the save time.
    PlayerSkinData::ResetForTests();
    Skins();
    EXPECT_EQ(KPlayerPrefs::GetString(PlayerSkinData::skinsDataKey, "", true), text);
}

TEST_F(PlayerSkinsTest, TheBackendsCopyIsMergedAsOneTableNothingRemoved) {
    // Changed in memory only, so the size read from the stored record at the end proves that the
    // merge itself saves.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_body"};
    PlayerSkinData::OwnedSkinsMap remote;
    // One item is new and one is held already. The local order comes first and only the new item
    // is appended: head, body, then staff, which makes 3.
    remote["ice_queen"] = {"ice_queen_staff", "ice_queen_head"};
    // An empty list still counts as owning the skin, so the merge must not skip it.
    remote["forest_ranger"] = {};
    Skins().InitializeSkins(&remote);
    EXPECT_EQ(Owned("ice_queen"), (std::vector<std::string>{"ice_queen_head", "ice_queen_body", "ice_queen_staff"}));
    EXPECT_TRUE(PlayerSkinData::IsSkinOwned("forest_ranger"));
    // The remote table does not mention this skin, and the merge leaves it as it was.
    EXPECT_EQ(Owned("amazonian_princess"), kPrincess);
    EXPECT_EQ(Stored()["OwnedSkins"]["ice_queen"].size(), 3u) << "saved";
}

TEST_F(PlayerSkinsTest, CompletenessNeedsTheSkinOwnedAndIgnoresTheBonusItem) {
    EXPECT_FALSE(PlayerSkinData::IsSkinSetComplete("ice_queen")) << "not owned";
    // An unknown skin is simply not complete, with no error.
    EXPECT_FALSE(PlayerSkinData::IsSkinSetComplete("no_such_skin"));
    EXPECT_TRUE(PlayerSkinData::IsSkinSetComplete("amazonian_princess"));
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_shoulders", "ice_queen_body"};
    EXPECT_FALSE(PlayerSkinData::IsSkinSetComplete("ice_queen"));
    Skins().OwnedSkins["ice_queen"] = kQueenSet;
    EXPECT_TRUE(PlayerSkinData::IsSkinSetComplete("ice_queen")) << "without the bonus item";
}

TEST_F(PlayerSkinsTest, BuyingTheLastSetItemGrantsTheBonusInTheSameSaveARewardDoesNot) {
    // Three of the four set items are owned, so the staff bought below completes the set.
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_shoulders", "ice_queen_body"};
    std::vector<std::string> changed;
    // The listener reads the stored record from inside the purchase. It has to find the three old
    // items, the staff and the bonus, 5 in all, which holds only if the bonus is added before the
    // save and the event comes after it.
    const uint64_t token = PlayerSkinData::OnSkinChanged.AddListener([&](const std::string& id) {
        changed.push_back(id);
        // Listeners see the bonus item saved already.
        EXPECT_EQ(Stored()["OwnedSkins"]["ice_queen"].size(), 5u);
    });
    PlayerSkinData::SavePurchasedItem("ice_queen", "ice_queen_staff", false, 150, false, 500);
    // The listener captures a local by reference and the event is static, so it must be removed
    // before the test ends.
    PlayerSkinData::OnSkinChanged.RemoveListener(token);
    // Two items were added, yet the event fired once.
    EXPECT_EQ(changed, std::vector<std::string>{"ice_queen"});
    EXPECT_EQ(Owned("ice_queen").back(), "ice_queen_bonus");

    // The same gap of one staff, this time closed by AddSkinItem. The set becomes complete but no
    // bonus follows, so the bonus hangs on the purchase path and not on completeness.
    Skins().OwnedSkins["forest_ranger"] = {"forest_ranger_head", "forest_ranger_shoulders", "forest_ranger_body"};
    Skins().AddSkinItem("forest_ranger", PlayerSkinItemType::Staff, "Shop");
    EXPECT_TRUE(PlayerSkinData::IsSkinSetComplete("forest_ranger"));
    EXPECT_FALSE(PlayerSkinData::IsItemOwned("forest_ranger", "forest_ranger_bonus"));
}

TEST_F(PlayerSkinsTest, AnItemGrantedAgainStillLogsAndSaves) {
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head"};
    // The stored record is blanked so that a save becomes visible. The list in memory does not
    // change, and without this step the test could not tell a fresh save from an old one.
    KPlayerPrefs::SetString(PlayerSkinData::skinsDataKey, "{}", true);
    Skins().AddSkinItem("ice_queen", PlayerSkinItemType::Head, "Calendar");
    EXPECT_EQ(Owned("ice_queen"), std::vector<std::string>{"ice_queen_head"});
    EXPECT_EQ(Stored()["OwnedSkins"]["ice_queen"], engine::Json(std::vector<std::string>{"ice_queen_head"}));
    const auto records = SentRecords("collectable_change");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["reason"], "Calendar");
    // A grant is logged with the item's price as a positive amount, even when the item was owned
    // before. Purchases are logged with a minus sign.
    EXPECT_EQ(records[0].data["amount"], 90);

    // Unknown skins and empty slots are ignored without a trace.
    Skins().AddSkinItem("no_such_skin", PlayerSkinItemType::Head, "x");
    // The count is still the one record from the repeated grant above.
    EXPECT_EQ(SentRecords("collectable_change").size(), 1u);
}

TEST_F(PlayerSkinsTest, PurchaseQueriesIgnoreTheDefaultSkin) {
    // The fresh state already owns the four default items, and they must not count as purchases.
    EXPECT_FALSE(PlayerSkinData::IsAnyItemPurchased());
    EXPECT_FALSE(PlayerSkinData::IsPurchasedItemFromSet("amazonian_princess_head"));
    // One default item that is owned and one ice queen item that is not yet. The same list turns
    // from false to true once the second is owned.
    const std::vector<std::string> ids = {"amazonian_princess_head", "ice_queen_body"};
    EXPECT_FALSE(PlayerSkinData::IsPurchasedAnyItemOf(&ids));
    // A null list is allowed and means that nothing was purchased.
    EXPECT_FALSE(PlayerSkinData::IsPurchasedAnyItemOf(nullptr));
    Skins().OwnedSkins["forest_ranger"] = {};
    EXPECT_FALSE(PlayerSkinData::IsAnyItemPurchased()) << "owned with no item";
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_body"};
    EXPECT_TRUE(PlayerSkinData::IsAnyItemPurchased());
    EXPECT_TRUE(PlayerSkinData::IsPurchasedItemFromSet("ice_queen_body"));
    EXPECT_TRUE(PlayerSkinData::IsPurchasedAnyItemOf(&ids));
}

TEST_F(PlayerSkinsTest, EquippingRecordsUsedSkinsOnceAndNeverTheDefault) {
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_body"};
    // Equipping the default skin sends a record but leaves the used list empty.
    PlayerSkinData::ChangeCurrentSkin("amazonian_princess");
    EXPECT_TRUE(Skins().UsedSkins.empty());
    PlayerSkinData::ChangeCurrentSkin("ice_queen");
    PlayerSkinData::ChangeCurrentSkin("ice_queen");
    EXPECT_EQ(Skins().UsedSkins, std::vector<std::string>{"ice_queen"});
    EXPECT_EQ(Stored()["SelectedSkin"], "ice_queen");
    PlayerSkinData::ChangeCurrentSkin("forest_ranger");
    EXPECT_EQ(Skins().Selected(), "ice_queen") << "not owned";
    const auto equipped = SentRecords("collectable_equipped");
    // The default skin once and the ice queen twice make 3 records, while the refused
    // forest_ranger sends none. Repeating a skin is therefore logged again although the used list
    // keeps it once.
    ASSERT_EQ(equipped.size(), 3u);
    // The flag is false for the default skin and true for the others, although both calls equip a
    // skin.
    EXPECT_EQ(equipped[0].data["equipped"], false);
    EXPECT_EQ(equipped[1].data["equipped"], true);
}

TEST_F(PlayerSkinsTest, CurrentItemsCountTheOwnedItemsBySlot) {
    EXPECT_EQ(Skins().GetCurrentItems(),
              (std::map<std::string, int32_t>{{"Head", 1}, {"Shoulders", 1}, {"Body", 1}, {"Staff", 1}}));
    Skins().OwnedSkins["ice_queen"] = {"ice_queen_head", "ice_queen_bonus"};
    // One head from the default skin and one from the ice queen make 2. Counting goes over all
    // owned skins, not just the selected one.
    EXPECT_EQ(Skins().GetCurrentItems().at("Head"), 2) << "the bonus item has no slot";
}

TEST_F(PlayerSkinsTest, PurchasesAreReportedWithTheirSignAndTheLocalSaveTime) {
    // 07:30 UTC with an offset of two hours is 09:30 local time, which is what the save time must
    // show.
    clock().SetUtcNow(engine::DateTime(2026, 4, 2, 7, 30, 0, 0, engine::DateTimeKind::Utc));
    clock().SetLocalOffset(engine::TimeSpan::FromHours(2));
    PlayerSkinData::SavePurchasedItem("ice_queen", "ice_queen_body", false, 0, true, 300);
    PlayerSkinData::SavePurchasedItem("ice_queen", "ice_queen_head", false, 90, false, 300);
    const auto records = SentRecords("collectable_change");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].data["amount"], 0);
    // The price of 90 is logged as -90, and the free body before it as 0. The stash is the last
    // argument of the call, passed through unchanged.
    EXPECT_EQ(records[1].data["amount"], -90);
    EXPECT_EQ(records[1].data["stash"], 300);
    EXPECT_EQ(records[1].data["reason"], "MakeoverPurchase");
    const std::string saved = Stored()["SaveTime"];
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(saved.rfind("2026-04-02T09:30:00", 0), 0u) << saved;
    EXPECT_NE(saved.substr(19), "Z") << "local, with its offset";
    // Date and time to the second take 19 characters and an offset such as +02:00 takes 6, which
    // makes 25 and leaves no room for a fraction.
    EXPECT_EQ(saved.size(), 25u) << saved;
}

TEST_F(PlayerSkinsTest, MakeoverProductsAreTheItemsOfTheAvailableSkins) {
    EXPECT_FALSE(PlayerSkinData::IsMakeoverOfferProduct("forest_ranger_staff")) << "no makeover";
    // The unknown skin stands first on purpose: the search has to pass over it and still find the
    // items of the skins behind it.
    HoldMakeover().AvailableSkins = {"no_such_skin", "forest_ranger", "ice_queen"};
    EXPECT_TRUE(PlayerSkinData::IsMakeoverOfferProduct("forest_ranger_staff"));
    EXPECT_EQ(PlayerSkinData::GetSkinByItemID("ice_queen_head"), "ice_queen");
    // The default skin is not among the available ones, so its item yields an empty ID although
    // the item itself exists.
    EXPECT_EQ(PlayerSkinData::GetSkinByItemID("amazonian_princess_head"), "");
    liveOps->LioraMakeover_->AvailableSkins.clear();
    EXPECT_FALSE(PlayerSkinData::IsMakeoverOfferProduct("forest_ranger_staff"));
}

TEST_F(PlayerSkinsTest, AGoldPurchaseLeadsThroughTheBlockerToTheItemPopup) {
    // With the tutorial marked as done, it cannot step in between the popups checked here.
    HoldMakeover().IsTutorialICompleted = true;
    manager->ShowPopupNow(PopupType::PopupMakeoverPurchase, {std::string("ice_queen")});
    Frames(2);
    ASSERT_EQ(Queued(), std::vector<PopupType>{PopupType::PopupMakeoverPurchase});
    PlayerSkinData::SavePurchasedItem("ice_queen", "ice_queen_head", true, 90, false, 300);
    EXPECT_EQ(Queued().back(), PopupType::PopupBlocker);
    // Thirty frames are still within the blocker's time, so the item popup must not have appeared
    // yet.
    Frames(30);
    EXPECT_EQ(Queued().back(), PopupType::PopupBlocker) << "for two seconds";
    ASSERT_TRUE(RunUntil([&] { return !Queued().empty() && Queued().back() == PopupType::PopupMakeoverItemPurchased; }, 200))
        << Queued().size();
    // The whole queue is compared, so both the blocker and the purchase popup that lay beneath it
    // have to be gone.
    EXPECT_EQ(Queued(), std::vector<PopupType>{PopupType::PopupMakeoverItemPurchased}) << "the covered popup closed";
}

}  // namespace
