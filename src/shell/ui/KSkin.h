#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/SkinnedResource.h"

// The themed resources of one event, one asset per event and seasonal edition, read from the
// shipped resources as JSON. For now the asset as loaded; its look-ups join it with the skinned
// screens.
class KSkin {
public:
    KSkin() = default;
    KSkin(std::string path, engine::Json asset) : path_(std::move(path)), asset_(std::move(asset)) {}

    // Where the asset was read from ("Skins/<EDITION>/Scriptables/<name>").
    const std::string& path() const { return path_; }
    const engine::Json& asset() const { return asset_; }

private:
    std::string path_;
    engine::Json asset_;
};

template <>
struct SkinnedResource<KSkin> {
    static std::optional<KSkin> Load(std::string_view path) {
        auto json = SkinnedResource<engine::Json>::Load(path);
        if (!json) return std::nullopt;
        return KSkin(std::string(path), std::move(*json));
    }
    static std::vector<KSkin> LoadAll(std::string_view folder);
};
