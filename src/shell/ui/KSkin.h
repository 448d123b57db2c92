#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/SkinnedResource.h"
#include "foundation/TextImagePair.h"
#include "foundation/TextTemplatePair.h"
#include "shell/ui/SpritePair.h"
#include "shell/ui/SpriteSheetPair.h"
#include "shell/ui/TextColorPair.h"
#include "shell/ui/TextIntPair.h"
#include "shell/ui/TextSpriteAssetPair.h"
#include "shell/ui/TextTextPair.h"
#include "shell/ui/Texture2DPair.h"

// The themed resources of one event, one asset per event and seasonal edition, read from the
// shipped resources as JSON ("Skins/<EDITION>/Scriptables/<name>"). Every look-up takes a text
// key, compared exactly; a key listed twice gives its last entry. Copies share one asset and its
// look-up tables, which are built from the lists at first use.
class KSkin {
public:
    // What the asset's JSON holds, member by member.
    struct Lists {
        std::string PopupBackground;  // template name; empty: none
        std::string Material;         // UI material name; empty: none
        std::vector<TextTextPair> Texts;
        std::vector<TextImagePair> Images;
        std::vector<TextTemplatePair> Templates;
        std::vector<TextColorPair> Colors;
        std::vector<TextIntPair> Scales;
        std::vector<TextSpriteAssetPair> SpriteAssets;
        std::vector<Texture2DPair> Texture2Ds;
        std::vector<SpritePair> Sprites;
        std::vector<SpriteSheetPair> SpriteSheets;

        template <class F>
        void JsonFields(F& f);
    };

    KSkin();
    KSkin(std::string path, Lists lists);
    // The asset as read; JSON that is not a skin gives an empty skin (use Read to tell).
    KSkin(std::string path, const engine::Json& asset);
    // The skin of an asset's JSON; none, with one error line, when it is not a skin.
    static std::optional<KSkin> Read(std::string path, const engine::Json& asset);

    // Where the asset was read from.
    const std::string& path() const;
    const Lists& lists() const;

    // The localised text of the key's localisation key; empty when the key is not listed.
    std::string GetText(std::string_view key) const;
    engine::SpritePtr GetImage(std::string_view key) const;
    // The name of the template to instantiate; empty when none.
    std::string GetTemplate(std::string_view key) const;
    std::optional<engine::Color> GetColor(std::string_view key) const;
    // The whole-number factor; none when the key is not listed.
    std::optional<int32_t> GetScale(std::string_view scaleKey) const;
    // The name of the sprite atlas; empty when none.
    std::string GetSpriteAsset(std::string_view key) const;
    engine::SpritePtr GetSprites(std::string_view key) const;
    std::shared_ptr<engine::Texture2D> GetTexture2D(std::string_view key) const;
    // Empty when none.
    std::vector<engine::SpritePtr> GetSpriteSheets(std::string_view key) const;

    const std::string& PopupBackground() const { return lists().PopupBackground; }
    const std::string& Material() const { return lists().Material; }

    // How many look-up tables were built so far (an empty list builds one at every call).
    int32_t tablesBuilt() const;

private:
    struct Asset;
    std::shared_ptr<Asset> asset_;
};

template <class F>
void KSkin::Lists::JsonFields(F& f) {
    f.field("PopupBackground", PopupBackground);
    f.field("Material", Material);
    f.field("Texts", Texts);
    f.field("Images", Images);
    f.field("Templates", Templates);
    f.field("Colors", Colors);
    f.field("Scales", Scales);
    f.field("SpriteAssets", SpriteAssets);
    f.field("Texture2Ds", Texture2Ds);
    f.field("Sprites", Sprites);
    f.field("SpriteSheets", SpriteSheets);
}

template <>
struct SkinnedResource<KSkin> {
    // The skin at a resource path; a file that is not a skin is logged and gives none.
    static std::optional<KSkin> Load(std::string_view path);
    static std::vector<KSkin> LoadAll(std::string_view folder);
};
