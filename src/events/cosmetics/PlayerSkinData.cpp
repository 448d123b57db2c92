#include "events/cosmetics/PlayerSkinData.h"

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
