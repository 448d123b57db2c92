#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/KGameSettings.h"
#include "foundation/KSpecialSkinEdition.h"
#include "foundation/SkinnedResource.h"

// Loads a resource in the current seasonal edition (KGameSettings::Skin), falling back along the
// edition's chain: its own fall-back (Christmas to winter, Black Friday to Thanksgiving), then,
// when asked for, the normal edition. An edition's copy of asset "Map/bkg" is "Skins/<NAME>/Map/bkg".
class SkinnedResourceLoader {
public:
    using SkinType = KSpecialSkinEdition::SkinType;

    template <class T>
    static std::optional<T> Load(std::string_view assetName, bool loadDefaultSkin) {
        std::optional<SkinType> skin = KGameSettings::Skin;
        while (skin) {
            T resource;
            if (TryLoadAsset(*skin, assetName, resource)) return resource;
            skin = GetNextSkin(*skin, loadDefaultSkin);
        }
        return std::nullopt;
    }

    // All resources of the type in the asset's folder, from the first edition that has any.
    template <class T>
    static std::vector<T> LoadAll(std::string_view assetName, bool loadDefaultSkin) {
        std::optional<SkinType> skin = KGameSettings::Skin;
        std::vector<T> resources;
        while (skin) {
            if (TryLoadAssets(*skin, assetName, resources)) return resources;
            skin = GetNextSkin(*skin, loadDefaultSkin);
        }
        return resources;
    }

    template <class T>
    static bool TryLoadAsset(SkinType skin, std::string_view assetName, T& resource) {
        auto loaded = SkinnedResource<T>::Load(ResourcePath(skin, assetName));
        if (!loaded) return false;
        resource = std::move(*loaded);
        return true;
    }

    template <class T>
    static bool TryLoadAssets(SkinType skin, std::string_view assetName, std::vector<T>& resources) {
        resources = SkinnedResource<T>::LoadAll(ResourcePath(skin, assetName));
        return !resources.empty();
    }

    // The edition to try after `skinCandidate`, or none: NORMAL ends every chain, and is itself
    // skipped unless `loadDefault`.
    static std::optional<SkinType> GetNextSkin(SkinType skinCandidate, bool loadDefault);

    static std::string ResourcePath(SkinType skin, std::string_view assetName);
};
