/*
 * Answers look-ups by text key over the lists of one skin asset. Every keyed getter goes through
 * Asset::Find, which turns a list into a hash table and returns a pointer into it; the getter then
 * copies the value out or gives its empty form. Read checks the JSON before a skin is made, and
 * both SkinnedResource loaders use it, so JSON that fails is logged and left out. Const getters
 * fill the shared tables without a lock, so copies of one skin must not be queried from several
 * threads at once.
 */
#include "shell/ui/KSkin.h"

#include "engine/Log.h"
#include "foundation/KLocalization.h"
#include "shell/ui/SkinJson.h"

// A table built through one copy of a KSkin serves the others. The tables are mutable because
// const getters fill them. Nothing refreshes a filled table, so the lists must not change after
// construction.
struct KSkin::Asset {
    std::string path;
    Lists lists;
    // One table per kind, built from its list at first use.
    mutable std::unordered_map<std::string, std::string> texts, templates, spriteAssets;
    mutable std::unordered_map<std::string, engine::SpritePtr> images, sprites;
    mutable std::unordered_map<std::string, engine::Color> colors;
    mutable std::unordered_map<std::string, int32_t> scales;
    mutable std::unordered_map<std::string, std::shared_ptr<engine::Texture2D>> textures;
    mutable std::unordered_map<std::string, std::vector<engine::SpritePtr>> spriteSheets;
    mutable int32_t tablesBuilt = 0;

    // The value of `key`, building the table from `list` first when it is empty; the later of
    // two entries with one key wins.
    template <class V, class Pair, class Value>
    const V* Find(std::unordered_map<std::string, V>& table, const std::vector<Pair>& list, Value Pair::*value,
                  std::string_view key) const {
        // Emptiness is the only sign that a table is not built yet, so an empty list comes through
        // here at every call.
        if (table.empty()) {
            ++tablesBuilt;
            // `value` is a pointer to member, which lets one template serve pair types whose value
            // fields have different names, such as Text, Image and Value.
            for (const Pair& pair : list) table[pair.Key] = pair.*value;
        }
        auto it = table.find(std::string(key));
        // The pointer stays valid as long as the asset lives, because a filled table gets no
        // further entries.
        return it == table.end() ? nullptr : &it->second;
    }
};

KSkin::KSkin() : asset_(std::make_shared<Asset>()) {}

KSkin::KSkin(std::string path, Lists lists) : asset_(std::make_shared<Asset>()) {
    asset_->path = std::move(path);
    asset_->lists = std::move(lists);
}

// Delegating with empty lists first means a failed read still leaves a usable empty skin; the
// error text is dropped here.
KSkin::KSkin(std::string path, const engine::Json& asset) : KSkin(std::move(path), Lists{}) {
    if (auto lists = engine::JsonRecord::FromJson<Lists>(asset)) asset_->lists = std::move(*lists);
}

std::optional<KSkin> KSkin::Read(std::string path, const engine::Json& asset) {
    // Checked before the fields are read, so JSON of the wrong kind gets a message of its own.
    if (!asset.is_object()) {
        engine::Log::Error("Skin '" + path + "' is not a JSON object");
        return std::nullopt;
    }
    auto lists = engine::JsonRecord::FromJson<Lists>(asset);
    if (!lists) {
        engine::Log::Error("Skin '" + path + "' does not read: " + lists.error());
        return std::nullopt;
    }
    return KSkin(std::move(path), std::move(*lists));
}

const std::string& KSkin::path() const { return asset_->path; }
const KSkin::Lists& KSkin::lists() const { return asset_->lists; }
int32_t KSkin::tablesBuilt() const { return asset_->tablesBuilt; }

std::string KSkin::GetText(std::string_view key) const {
    // The table holds localisation keys, not texts; the translation is asked for at each call and
    // not cached here.
    const std::string* localisationKey = asset_->Find(asset_->texts, lists().Texts, &TextTextPair::Text, key);
    return localisationKey ? KLocalization::Get(*localisationKey) : std::string();
}

engine::SpritePtr KSkin::GetImage(std::string_view key) const {
    const auto* image = asset_->Find(asset_->images, lists().Images, &TextImagePair::Image, key);
    return image ? *image : nullptr;
}

std::string KSkin::GetTemplate(std::string_view key) const {
    const auto* name = asset_->Find(asset_->templates, lists().Templates, &TextTemplatePair::Template, key);
    return name ? *name : std::string();
}

std::optional<engine::Color> KSkin::GetColor(std::string_view key) const {
    const auto* color = asset_->Find(asset_->colors, lists().Colors, &TextColorPair::Value, key);
    return color ? std::optional(*color) : std::nullopt;
}

std::optional<int32_t> KSkin::GetScale(std::string_view scaleKey) const {
    const auto* scale = asset_->Find(asset_->scales, lists().Scales, &TextIntPair::Value, scaleKey);
    // Returning none keeps an unlisted key apart from a listed factor of 0.
    return scale ? std::optional(*scale) : std::nullopt;
}

std::string KSkin::GetSpriteAsset(std::string_view key) const {
    const auto* name = asset_->Find(asset_->spriteAssets, lists().SpriteAssets, &TextSpriteAssetPair::Value, key);
    return name ? *name : std::string();
}

engine::SpritePtr KSkin::GetSprites(std::string_view key) const {
    const auto* sprite = asset_->Find(asset_->sprites, lists().Sprites, &SpritePair::Value, key);
    return sprite ? *sprite : nullptr;
}

std::shared_ptr<engine::Texture2D> KSkin::GetTexture2D(std::string_view key) const {
    const auto* texture = asset_->Find(asset_->textures, lists().Texture2Ds, &Texture2DPair::Value, key);
    return texture ? *texture : nullptr;
}

std::vector<engine::SpritePtr> KSkin::GetSpriteSheets(std::string_view key) const {
    const auto* sheet = asset_->Find(asset_->spriteSheets, lists().SpriteSheets, &SpriteSheetPair::Value, key);
    return sheet ? *sheet : std::vector<engine::SpritePtr>{};
}

std::optional<KSkin> SkinnedResource<KSkin>::Load(std::string_view path) {
    auto json = SkinnedResource<engine::Json>::Load(path);
    if (!json) return std::nullopt;
    return KSkin::Read(std::string(path), *json);
}

std::vector<KSkin> SkinnedResource<KSkin>::LoadAll(std::string_view folder) {
    std::vector<KSkin> skins;
    // These skins carry the folder as their path, not a file's own. Entries that do not read are
    // skipped, so the result can be shorter than the folder's list.
    for (engine::Json& json : SkinnedResource<engine::Json>::LoadAll(folder))
        if (auto skin = KSkin::Read(std::string(folder), json)) skins.push_back(std::move(*skin));
    return skins;
}
