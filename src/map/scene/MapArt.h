#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"

// The map art of one map part: a background ("MapParts/Bkg/MapBkg<m>") and a pins layer
// ("MapParts/Addons/MapAddons<m>"), each a JSON object tree among the shipped resources (or
// preloaded from a bundle on the web build). docs/map-art.md describes the format.
class MapArt {
public:
    static constexpr int kVersion = 1;

    static std::string AddonsPath(int32_t artIndex);
    static std::string BackgroundPath(int32_t artIndex);

    // Reads a shipped art file; a missing or broken one gives a failure naming it.
    static engine::Result<engine::Json> Load(std::string_view path);
    // Builds the tree under `parent`: one object per node, its rectangle anchored at the parent's
    // bottom-left corner. Fails, naming the art and the node, on a malformed node; nothing is left
    // behind then.
    static engine::Result<engine::GameObject*> Instantiate(const engine::Json& art, engine::GameObject* parent);

    // Stand-ins for a part whose art is missing: `levels` pins in a row with the part-switch
    // buttons (a back button too when `withBack`), and a plain ground of the given size.
    static engine::Json FallbackAddons(int32_t levels, bool withBack);
    static engine::Json FallbackBackground(engine::Vector2 size);
    static constexpr float kHeight = 1200;
};
