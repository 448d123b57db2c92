#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "events/skins/PlayerSkin.h"
#include "events/skins/PlayerSkinItemType.h"
#include "player/ListenerList.h"

// The player's heroine skins: what is owned item by item, what has been worn and what is worn
// now. One record per process, stored as JSON under "PLAYER_SKINS"; only the owned skins are
// mirrored to the backend. Not the event theming skins (`KSkin`).
class PlayerSkinData {
public:
    static constexpr const char* skinsDataKey = "PLAYER_SKINS";
    static constexpr const char* defaultSkinID = "amazonian_princess";

    // A skin id; raised when a skin is equipped or an item of it acquired.
    static inline ListenerList<const std::string&> OnSkinChanged;
    // An item id and its slot; raised when an item is bought or claimed.
    static inline ListenerList<const std::string&, PlayerSkinItemType> OnSkinItemPurchased;

    using OwnedSkinsMap = nlohmann::ordered_map<std::string, std::vector<std::string>>;
    // Owned skins by id, each with its owned item ids in the order they were acquired.
    OwnedSkinsMap OwnedSkins;
    // Every non-default skin equipped so far, once each, in order of first use.
    std::vector<std::string> UsedSkins;
    std::optional<std::string> SelectedSkin;
    std::optional<std::string> ActiveSkinOffer;
    // Local time, with its offset, of the last item bought or claimed in the purchase popup.
    engine::DateTime SaveTime = engine::DateTime::MinValue;

    template <class F>
    void JsonFields(F& f) {
        f.field("OwnedSkins", OwnedSkins);
        f.field("UsedSkins", UsedSkins);
        f.field("SelectedSkin", SelectedSkin);
        f.field("ActiveSkinOffer", ActiveSkinOffer);
        f.field("SaveTime", SaveTime);
    }

    // The loaded record; the first call reads the store (a fresh record when none reads).
    static PlayerSkinData& SkinData();
    // The catalogue by skin id, read from "Skins/Player" whenever it is empty when asked.
    static const std::map<std::string, PlayerSkin>& ExistingSkins();
    static const PlayerSkin* FindSkin(const std::string& skinID);

    // Adds what the backend's copy has and this one lacks (nothing is removed), makes sure the
    // default skin is owned and a skin selected, and saves when anything changed.
    void InitializeSkins(const OwnedSkinsMap* remoteData);
    // The equipped skin (the default before any).
    const std::string& Selected() const;

    static bool IsSkinOwned(const std::string& skinID);
    static bool IsItemOwned(const std::string& skinID, const std::string& itemID);
    // Every set item owned under the skin; the bonus item does not count.
    static bool IsSkinSetComplete(const std::string& skinID);
    // Some non-default skin has an owned item.
    static bool IsAnyItemPurchased();
    static int32_t GetItemSetCount(const std::string& skinID);
    static bool IsPurchasedItemFromSet(const std::string& itemID);
    static bool IsPurchasedAnyItemOf(const std::vector<std::string>* items);
    static bool IsMakeoverOfferProduct(const std::string& itemID);
    // The first skin of the makeover's `AvailableSkins` with that item; empty otherwise.
    static std::string GetSkinByItemID(const std::string& itemID);

    // Owned items counted by slot name, for analytics.
    std::map<std::string, int32_t> GetCurrentItems() const;

    // An item bought with gold or claimed for free in the purchase popup, after the gold was spent.
    // Completing the set grants the bonus item too; then the celebration popups follow.
    static void SavePurchasedItem(const std::string& skinID, const std::string& itemID, bool isPaidWithGold,
                                  int32_t amount, bool isItemFree, int32_t previousGoldStash);
    // Grants one item as a reward; never the bonus item.
    void AddSkinItem(const std::string& skinID, PlayerSkinItemType slot, const std::string& reason);
    // Grants a whole skin with every item.
    void AddSkinReward(const std::string& skinID, const std::string& reason);
    static void ChangeActiveSkinOffer(const std::string& skinID);
    // Equips an owned skin.
    static void ChangeCurrentSkin(const std::string& skinID);

    void Save() const;
    void Upload() const;

    static void ResetForTests();
    static void ResetCatalogueForTests();

private:
    std::vector<std::string>* OwnedItems(const std::string& skinID);
    void LogItemChange(const std::string& skinID, int32_t amount, const std::string& reason) const;
    static void AfterPurchaseBlocker(const std::string& skinID);
    static void AfterItemPopup(const std::string& skinID);
};
