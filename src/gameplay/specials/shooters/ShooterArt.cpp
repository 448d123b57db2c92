#include "gameplay/specials/shooters/ShooterArt.h"

#include "engine/AssetFiles.h"
#include "gameplay/MarbleArt.h"

namespace {

engine::Color ShooterColour(const std::string& name) {
    if (name == "Gun") return engine::Color::FromRGBA8(230, 120, 40);
    if (name == "Defrost") return engine::Color::FromRGBA8(90, 190, 240);
    if (name == "Degummy") return engine::Color::FromRGBA8(200, 90, 200);
    if (name == "Ricochet") return engine::Color::FromRGBA8(110, 210, 90);
    return engine::Color::FromRGBA8(240, 200, 60);
}

MarbleArt::Pattern ShooterPattern(const std::string& name) {
    if (name == "Gun") return MarbleArt::Pattern::Bolt;
    if (name == "Defrost") return MarbleArt::Pattern::Star;
    if (name == "Degummy") return MarbleArt::Pattern::Swirl;
    if (name == "Ricochet") return MarbleArt::Pattern::Arrow;
    return MarbleArt::Pattern::Facets;
}

}  // namespace

engine::SpritePtr ShooterArt::Sprite(const ShooterData& shooter, const std::string& path, Look look) {
    // Paths are written from the assets folder ("Resources/Sprites/...") or from Resources.
    for (const std::string& asset : {path, "Resources/" + path}) {
        if (path.empty() || !engine::AssetFiles::Find(asset, {".png"})) continue;
        if (engine::SpritePtr shipped = engine::Sprite::Load(asset)) return shipped;
    }
    const bool grey = look == Look::Grey;
    const engine::Color base = grey ? engine::Color::FromRGBA8(120, 120, 128) : ShooterColour(shooter.name);
    const engine::Color accent = grey ? engine::Color::FromRGBA8(170, 170, 176) : engine::Color::White();
    return MarbleArt::Marble("ShooterArt" + shooter.name + (grey ? "Grey" : ""), base, ShooterPattern(shooter.name), accent);
}

engine::SpritePtr ShooterArt::Gem() {
    const std::string asset = "Resources/Sprites/RewardIcons/Gem";
    if (engine::AssetFiles::Find(asset, {".png"}))
        if (engine::SpritePtr shipped = engine::Sprite::Load(asset)) return shipped;
    return MarbleArt::Marble("ShooterArtGem", engine::Color::FromRGBA8(120, 230, 250), MarbleArt::Pattern::Facets,
                             engine::Color::White());
}

engine::Color ShooterArt::TierColour(ShooterData::ShooterTier tier) {
    switch (tier) {
        case ShooterData::ShooterTier::Gold: return engine::Color::FromRGBA8(235, 190, 60);
        case ShooterData::ShooterTier::Silver: return engine::Color::FromRGBA8(190, 196, 210);
        case ShooterData::ShooterTier::Bronze: break;
    }
    return engine::Color::FromRGBA8(190, 120, 70);
}
