/*
 * Turns JSON descriptions of map art into trees of engine objects. Load reads a description from
 * the resources, and Instantiate checks its format and version before Build creates the nodes from
 * the root down. Errors travel up as text, with an empty string meaning success; the first one
 * stops the build and Instantiate destroys what was made so far. The fallback functions write
 * descriptions of the same format in code, so these can go through the same Instantiate.
 */
#include "map/scene/MapArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/render/Color32.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "map/scene/decorations/MapDecorations.h"

using engine::GameObject;
using engine::Json;

namespace {

using Fail = engine::Result<GameObject*>;

// A missing key is a success and leaves the caller's default in `out`; a key that is present but
// is not two numbers is a failure.
bool ReadPair(const Json& node, const char* key, engine::Vector2& out) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool ReadColour(const std::string& text, engine::Color& out) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is tested first, because sscanf alone would also take shortened pairs or trailing
    // text. "#2d6cdf" reads three values, 45, 108 and 223, and keeps alpha 255; "#ffffffd8" reads
    // four, with alpha 216.
    const int n = text.size() == 7 || text.size() == 9
                      ? std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a)
                      : 0;
    // Nine characters with only three values read mean an unreadable alpha pair, which is an error
    // and not an opaque colour.
    if (n < 3 || (text.size() == 9 && n != 4)) return false;
    out = engine::Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                   static_cast<uint8_t>(a));
    return true;
}

// Hills and tree crowns are drawn far larger than a pin: a finer disc keeps their edges smooth.
engine::SpritePtr LargeDisc() {
    // Drawn on the first request and shared by every later one, so the 65,536 pixels are computed
    // once.
    static const engine::SpritePtr disc = [] {
        constexpr int size = 256;
        auto texture = engine::Texture2D::Create(size, size, "MapArtDisc");
        const float r = size * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // The signed distance from the pixel's centre to a circle of radius 127: negative
                // inside, positive outside. The radius is one less than half the texture, which
                // leaves room for the soft edge.
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) - (r - 1);
                // Fades the edge over one pixel: a distance of -0.5 gives full alpha, 0 gives a
                // half and 0.5 gives none.
                const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
                texture->SetPixel(x, y, engine::Color32::From(engine::Color{1, 1, 1, alpha}));
            }
        texture->Apply();
        return engine::Sprite::Create(texture, engine::Rect{0, 0, size, size}, {0.5f, 0.5f}, size);
    }();
    return disc;
}

// Null stands for an unknown name, which Build reports as an error.
engine::SpritePtr Shape(const std::string& shape) {
    if (shape == "disc") return LargeDisc();
    if (shape == "ring") return engine::Sprite::Ring();
    if (shape == "rounded") return engine::Sprite::RoundedBox(16);
    if (shape == "box") return engine::Sprite::Square();
    return nullptr;
}

// Builds `node` under `parent`; an empty text on success, else what is wrong.
std::string Build(const Json& node, GameObject* parent, bool root, GameObject*& made) {
    // The node's own name, placement, colour, shape and the type of its child list are checked
    // before its object is created, so a mistake there leaves no half-made object for this node.
    if (!node.is_object()) return "a node is not an object";
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty()) return "a node has no name";
    const std::string nodeName = name->get<std::string>();
    // These defaults hold when the keys are missing: the root pivots on its lower left corner,
    // other nodes on their centre.
    engine::Vector2 pos{0, 0}, size{0, 0}, pivot = root ? engine::Vector2{0, 0} : engine::Vector2{0.5f, 0.5f};
    if (!ReadPair(node, "pos", pos) || !ReadPair(node, "size", size) || !ReadPair(node, "pivot", pivot))
        return "node '" + nodeName + "': pos, size and pivot are pairs of numbers";
    engine::Color colour = engine::Color::White();
    if (auto c = node.find("color"); c != node.end() && (!c->is_string() || !ReadColour(c->get<std::string>(), colour)))
        return "node '" + nodeName + "': color is \"#rrggbb\" or \"#rrggbbaa\"";
    engine::SpritePtr sprite;
    // Having no shape is allowed and gives a node without an image; a shape that is not text or
    // not known is an error.
    if (auto s = node.find("shape"); s != node.end()) {
        if (s->is_string()) sprite = Shape(s->get<std::string>());
        if (!sprite) return "node '" + nodeName + "': shape is box, rounded, disc or ring";
    }
    auto children = node.find("children");
    if (children != node.end() && !children->is_array()) return "node '" + nodeName + "': children is a list";

    GameObject* object = GameObject::Create(nodeName, parent);
    // Handed out at once, not at the end, so that Instantiate can destroy the root when a later
    // step fails.
    made = object;
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Anchored to the parent's lower left corner, so `pos` is measured from there: a child at (48,
    // 48) sits in the middle of a 96 by 96 button.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    // Applied after the anchored position and with x and y read back, so just the depth changes.
    if (auto z = node.find("z"); z != node.end() && z->is_number()) {
        engine::Vector3 local = object->transform().localPosition();
        object->transform().SetLocalPosition({local.x, local.y, z->get<float>()});
    }
    if (auto tag = node.find("tag"); tag != node.end() && tag->is_string()) object->SetTag(tag->get<std::string>());
    engine::Image* image = nullptr;
    // Without a sprite the node's colour, raycast and fill entries have no effect.
    if (sprite) {
        image = object->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetColor(colour);
        // A button's image has to take pointer hits, so "button" switches them on even without
        // "raycast".
        image->SetRaycastTarget(node.value("raycast", false) || node.value("button", false));
        if (node.value("fill", false)) {
            image->SetType(engine::Image::Type::Filled);
            image->SetFillMethod(engine::Image::FillMethod::Horizontal);
            // A fill starts empty and shows nothing until something raises the amount.
            image->SetFillAmount(0);
        }
    }
    if (node.value("button", false)) {
        auto* button = object->AddComponent<engine::Button>();
        // A button without a shape is still made, but has no graphic to tint.
        if (image) button->SetTargetGraphic(image);
    }
    if (children != node.end())
        for (const Json& child : *children) {
            // The child's pointer is not needed: it hangs under this object, so if it fails it
            // goes when the root is destroyed.
            GameObject* ignored = nullptr;
            if (std::string error = Build(child, object, false, ignored); !error.empty()) return error;
        }
    // A missing timeline is logged by the animator; the decoration then stands still.
    if (auto a = node.find("animator"); a != node.end()) {
        if (!a->is_string()) return "node '" + nodeName + "': animator is the name of a timeline";
        object->AddComponent<engine::Animator>()->LoadController(a->get<std::string>());
    }
    // Decorations wake last, when the node's tree stands as the art drew it.
    if (auto c = node.find("components"); c != node.end())
        if (std::string error = MapDecorations::Attach(*object, *c); !error.empty())
            return "node '" + nodeName + "': " + error;
    return {};
}

}  // namespace

std::string MapArt::AddonsPath(int32_t artIndex) { return "MapParts/Addons/MapAddons" + std::to_string(artIndex); }

std::string MapArt::BackgroundPath(int32_t artIndex) { return "MapParts/Bkg/MapBkg" + std::to_string(artIndex); }

engine::Result<Json> MapArt::Load(std::string_view path) {
    const std::string file(path);
    // Asked separately so that a missing file and an unreadable one give different messages.
    if (!engine::Resources::Exists(file)) return engine::Result<Json>::Fail("map art '" + std::string(path) + "' is missing");
    auto json = engine::Resources::LoadJson(file);
    if (!json) return engine::Result<Json>::Fail("map art '" + std::string(path) + "': " + json.error());
    return std::move(*json);
}

engine::Result<GameObject*> MapArt::Instantiate(const Json& art, GameObject* parent) {
    // Fetched before the checks so that each error can name the art; "?" stands in where there is
    // no name.
    const std::string name = art.is_object() ? art.value("name", std::string("?")) : std::string("?");
    if (!art.is_object() || art.value("format", std::string()) != "map-art")
        return Fail::Fail("map art '" + name + "': not a map-art file");
    // A description without a version counts as version 0.
    if (art.value("version", 0) != kVersion)
        return Fail::Fail("map art '" + name + "': version " + std::to_string(art.value("version", 0)) +
                          " is not " + std::to_string(kVersion));
    GameObject* made = nullptr;
    if (std::string error = Build(art, parent, true, made); !error.empty()) {
        // Destroying the root takes along all children built so far, so a failed call leaves
        // nothing in the scene.
        if (made) GameObject::Destroy(made);
        return Fail::Fail("map art '" + name + "': " + error);
    }
    return made;
}

namespace {

// `x` is the button's centre, as non-root nodes pivot there: at 70 the 96-wide button spans 22 to
// 118. The fill child starts empty, so no progress shows at first.
Json SwitchButton(const std::string& name, float x) {
    return Json{{"name", name},
                {"tag", "SwitchButton"},
                {"pos", {x, 600}},
                {"size", {96, 96}},
                {"shape", "rounded"},
                {"color", "#ffffffd8"},
                {"button", true},
                {"children",
                 {Json{{"name", "Progress"}, {"pos", {48, 48}}, {"size", {96, 96}}, {"shape", "rounded"},
                       {"color", "#f5b81f"}, {"fill", true}},
                  Json{{"name", "Arrow"}, {"pos", {48, 48}}, {"size", {46, 46}}, {"shape", "disc"},
                       {"color", "#2d6cdf"}}}}};
}

}  // namespace

Json MapArt::FallbackAddons(int32_t levels, bool withBack) {
    constexpr float margin = 220, spacing = 175;
    // Zero or a negative count becomes one level, so the width never falls below the two margins.
    levels = std::max(levels, 1);
    // Three levels give 2 * 220 + 2 * 175 = 790, with pins at 220, 395 and 570. The last pin is
    // then as far from the right edge as the first is from the left.
    const float width = 2 * margin + static_cast<float>(levels - 1) * spacing;
    Json children = Json::array();
    for (int32_t i = 0; i < levels; ++i)
        children.push_back(Json{{"name", "LvlButton" + std::to_string(i + 1)},
                                {"tag", "LevelButton"},
                                {"pos", {margin + static_cast<float>(i) * spacing, 600}},
                                {"size", {110, 110}}});
    // The numbering runs from the left: with a way back, that button is Switch_0 and the way on is
    // Switch_1; without it, the way on is Switch_0.
    if (withBack) children.push_back(SwitchButton("Switch_0", 70));
    children.push_back(SwitchButton(withBack ? "Switch_1" : "Switch_0", width - 70));
    return Json{{"format", "map-art"}, {"version", kVersion}, {"name", "MapAddonsFallback"},
                {"size", {width, kHeight}}, {"children", children}};
}

// The root itself carries the shape, so the whole background is one plain coloured box of the
// given size with no children.
Json MapArt::FallbackBackground(engine::Vector2 size) {
    return Json{{"format", "map-art"}, {"version", kVersion}, {"name", "MapBkgFallback"},
                {"size", {size.x, size.y}}, {"shape", "box"}, {"color", "#6f9f6a"}};
}
