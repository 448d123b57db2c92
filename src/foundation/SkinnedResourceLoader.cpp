/*
 * Chooses which edition is tried next and builds the path of its copy.
 */
#include "foundation/SkinnedResourceLoader.h"

std::optional<KSpecialSkinEdition::SkinType> SkinnedResourceLoader::GetNextSkin(SkinType skinCandidate,
                                                                                bool loadDefault) {
    if (skinCandidate == SkinType::NORMAL) return std::nullopt;
    const SkinType next =
        KSpecialSkinEdition::DefaultsToSpecialSkin(skinCandidate).value_or(SkinType::NORMAL);
    // Reached when the edition has no special fall-back left; without loadDefault, returning
    // nothing ends the caller's loop before the normal edition.
    if (next == SkinType::NORMAL && !loadDefault) return std::nullopt;
    return next;
}

std::string SkinnedResourceLoader::ResourcePath(SkinType skin, std::string_view assetName) {
    return "Skins/" + std::string(KSpecialSkinEdition::Name(skin)) + "/" + std::string(assetName);
}
