/*
 * Finds an item's pictures, sprites and template names by key, taking the first match in authored
 * order, and turns slot types into text. A template name is returned as a pointer into the item,
 * so it lives no longer than the item does.
 */
#include "events/skins/PlayerSkinItem.h"


namespace {

const TextImagePair* Find(const std::vector<TextImagePair>& pairs, const std::string& key) {
    for (const TextImagePair& pair : pairs)
        if (pair.Key == key) return &pair;
    return nullptr;
}

}  // namespace

std::string PlayerSkinItemTypeName(PlayerSkinItemType type) {
    std::string_view name = engine::detail::EnumName(type);
    // A value without an enumerator name becomes its number, so an unnamed 42 gives "42".
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

engine::SpritePtr PlayerSkinItem::GetImage(const std::string& key) const {
    const TextImagePair* pair = Find(images, key);
    return pair ? pair->Image : nullptr;
}

engine::SpritePtr PlayerSkinItem::GetSprite(const std::string& key) const {
    const TextImagePair* pair = Find(sprites, key);
    return pair ? pair->Image : nullptr;
}

const std::string* PlayerSkinItem::GetTemplate(const std::string& key) const {
    for (const TextTemplatePair& pair : templates)
        if (pair.Key == key) return &pair.Template;
    return nullptr;
}
