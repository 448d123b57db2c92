#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The player's heroine skins, stored as JSON under "PLAYER_SKINS" and loaded on first use. So far
// what the analytics wardrobe reads: the skin put on and the owned skins with their items.
class PlayerSkinData {
public:
    static constexpr const char* defaultSkinID = "default";

    // The skin put on.
    std::string SelectedSkin = defaultSkinID;
    using OwnedSkinsMap = nlohmann::ordered_map<std::string, std::vector<std::string>>;
    // Owned skins by id, each with the names of its owned items, in the order they were added.
    OwnedSkinsMap OwnedSkins;

    // Adds the skins and items of another device's copy that this one lacks, and saves when
    // anything was added. Nothing owned here is dropped.
    void InitializeSkins(const OwnedSkinsMap& remote);
    // The skin the current makeover event offers; none before any.
    std::optional<std::string> ActiveSkinOffer;

    template <class F>
    void JsonFields(F& f) {
        f.field("SelectedSkin", SelectedSkin);
        f.field("OwnedSkins", OwnedSkins);
        f.field("ActiveSkinOffer", ActiveSkinOffer);
    }

    void ChangeActiveSkinOffer(const std::string& skinID);
    // Grants a catalogue skin the player does not own yet, with every item the catalogue lists
    // (none so far), and saves; false when it is unknown or already owned.
    bool AddSkinReward(const std::string& skinID, const std::string& reason);
    // A skin of the catalogue: the "ID" of each JSON asset in the resources folder "Skins/Player".
    // Only the ids are read so far; the items come with the wardrobe.
    struct PlayerSkin {
        std::string ID;
        int32_t OrderIndex = 0;
    };
    // The catalogue by skin id, read from the resources whenever it is empty when asked.
    static const std::map<std::string, PlayerSkin>& ExistingSkins();
    // Whether the id is in the catalogue (never for an empty id).
    static bool FindSkin(const std::string& skinID);
    // Every item of the skin that is not a bonus item is owned under it. False for a skin not
    // owned or not in the catalogue; the game ships no catalogue of heroine skins yet, so until
    // it does no set reads as complete.
    static bool IsSkinSetComplete(const std::string& skinID);
    // Stores the data on the device.
    void Save() const;

    // Whether the player owns the item: some owned skin other than the default one lists it.
    static bool IsPurchasedItemFromSet(const std::string& itemID);
    static bool IsPurchasedAnyItemOf(const std::vector<std::string>& items);

    // The player's skin data: the stored record, or a fresh one when none reads.
    static PlayerSkinData& SkinData();
    // Forgets the loaded data, so the next SkinData reads the store again (tests).
    static void ResetForTests();
    // Forgets the catalogue, so the next lookup reads the resources again (tests).
    static void ResetCatalogueForTests();
};
