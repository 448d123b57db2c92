#include "events/cosmetics/PlayerSkinData.h"

#include <algorithm>
#include <memory>

#include "player/KPlayerPrefs.h"

namespace {
std::unique_ptr<PlayerSkinData>& Loaded() {
    static std::unique_ptr<PlayerSkinData> data;
    return data;
}
}  // namespace

PlayerSkinData& PlayerSkinData::SkinData() {
    auto& data = Loaded();
    if (!data) {
        auto stored = KPlayerPrefs::GetCollectableData<PlayerSkinData>(KPlayerPrefs::PLAYER_SKINS);
        data = std::make_unique<PlayerSkinData>(stored ? std::move(*stored) : PlayerSkinData{});
    }
    return *data;
}

void PlayerSkinData::InitializeSkins(const OwnedSkinsMap& remote) {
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
        if (skin == defaultSkinID) continue;
        if (std::find(items.begin(), items.end(), itemID) != items.end()) return true;
    }
    return false;
}

bool PlayerSkinData::IsPurchasedAnyItemOf(const std::vector<std::string>& items) {
    return std::any_of(items.begin(), items.end(), [](const std::string& item) { return IsPurchasedItemFromSet(item); });
}
