/*
 * Holds the player's skin record and the skin catalogue in two function-local statics, each filled
 * on first use. SkinData loads the record from the preferences, and changes made by the methods
 * here write the whole record back. The catalogue comes from resource assets and decides which
 * skins can be granted, while ownership is read from the record alone.
 */
#include "events/cosmetics/PlayerSkinData.h"

#include <algorithm>
#include <memory>

#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "foundation/SkinnedResource.h"
#include "player/KPlayerPrefs.h"

namespace {
// A null pointer means not loaded yet. References from SkinData stay valid until ResetForTests
// destroys the object.
std::unique_ptr<PlayerSkinData>& Loaded() {
    static std::unique_ptr<PlayerSkinData> data;
    return data;
}
std::map<std::string, PlayerSkinData::PlayerSkin>& Catalogue() {
    static std::map<std::string, PlayerSkinData::PlayerSkin> skins;
    return skins;
}
}  // namespace

const std::map<std::string, PlayerSkinData::PlayerSkin>& PlayerSkinData::ExistingSkins() {
    auto& skins = Catalogue();
    if (!skins.empty()) return skins;
    for (const engine::Json& json : SkinnedResource<engine::Json>::LoadAll("Skins/Player")) {
        // On JSON that is not an object, find returns end, so the lookup may come before the type
        // check. The string check must precede get, which throws on another type.
        const auto id = json.find("ID");
        if (!json.is_object() || id == json.end() || !id->is_string() || id->get<std::string>().empty()) {
            engine::Log::Error("PlayerSkinData: a skin asset without an ID is left out");
            continue;
        }
        PlayerSkin skin;
        skin.ID = id->get<std::string>();
        // A missing or non-integer OrderIndex leaves the order at 0 and keeps the skin.
        if (auto order = json.find("OrderIndex"); order != json.end() && order->is_number_integer())
            skin.OrderIndex = order->get<int32_t>();
        // When two assets share an ID, emplace keeps the one loaded first.
        skins.emplace(skin.ID, std::move(skin));
    }
    return skins;
}

bool PlayerSkinData::FindSkin(const std::string& skinID) {
    if (skinID.empty()) return false;
    return ExistingSkins().count(skinID) > 0;
}

void PlayerSkinData::ResetCatalogueForTests() {
    Catalogue().clear();
}

PlayerSkinData& PlayerSkinData::SkinData() {
    auto& data = Loaded();
    if (!data) {
        auto stored = KPlayerPrefs::GetCollectableData<PlayerSkinData>(KPlayerPrefs::PLAYER_SKINS);
        data = std::make_unique<PlayerSkinData>(stored ? std::move(*stored) : PlayerSkinData{});
    }
    return *data;
}

void PlayerSkinData::InitializeSkins(const OwnedSkinsMap& remote) {
    // Merges by union: a local skin with item x and a remote one with x and y end as x, y. The
    // selected skin and the offer are not touched, and one save at the end covers all additions.
    bool changed = false;
    for (const auto& [skin, items] : remote) {
        auto owned = OwnedSkins.find(skin);
        if (owned == OwnedSkins.end()) {
            OwnedSkins[skin] = items;
            changed = true;
            continue;
        }
        for (const std::string& item : items) {
            if (std::find(owned->second.begin(), owned->second.end(), item) != owned->second.end()) continue;
            owned->second.push_back(item);
            changed = true;
        }
    }
    if (changed) KPlayerPrefs::SetCollectableData(KPlayerPrefs::PLAYER_SKINS, *this);
}

void PlayerSkinData::ResetForTests() {
    Loaded().reset();
}

void PlayerSkinData::ChangeActiveSkinOffer(const std::string& skinID) {
    ActiveSkinOffer = skinID;
    Save();
}

bool PlayerSkinData::AddSkinReward(const std::string& skinID, const std::string& reason) {
    // Refusing an owned skin also protects its item list, which the assignment below would empty.
    if (!FindSkin(skinID) || OwnedSkins.count(skinID) > 0) return false;
    OwnedSkins[skinID] = {};
    engine::Log::Info("Skin " + skinID + " granted (" + reason + ")");
    Save();
    // Analytics is told after the save, and the grant stands even when there is no controller.
    if (auto* hub = KAnalyticsController::Instance()) hub->WardrobeChaged("");
    return true;
}

void PlayerSkinData::Save() const {
    KPlayerPrefs::SetCollectableData(KPlayerPrefs::PLAYER_SKINS, *this);
}

bool PlayerSkinData::IsSkinSetComplete(const std::string& skinID) {
    if (skinID.empty() || SkinData().OwnedSkins.find(skinID) == SkinData().OwnedSkins.end()) return false;
    // Not in the (empty) catalogue.
    return false;
}

bool PlayerSkinData::IsPurchasedItemFromSet(const std::string& itemID) {
    for (const auto& [skin, items] : SkinData().OwnedSkins) {
        // An item listed only under the default skin does not count as purchased.
        if (skin == defaultSkinID) continue;
        if (std::find(items.begin(), items.end(), itemID) != items.end()) return true;
    }
    return false;
}

bool PlayerSkinData::IsPurchasedAnyItemOf(const std::vector<std::string>& items) {
    // Stops at the first purchased item; an empty list gives false.
    return std::any_of(items.begin(), items.end(), [](const std::string& item) { return IsPurchasedItemFromSet(item); });
}
