#include "shell/ui/KSkin.h"

std::vector<KSkin> SkinnedResource<KSkin>::LoadAll(std::string_view folder) {
    std::vector<KSkin> skins;
    for (engine::Json& json : SkinnedResource<engine::Json>::LoadAll(folder))
        skins.emplace_back(std::string(folder), std::move(json));
    return skins;
}
