#pragma once

#include <memory>
#include <string>

#include "engine/JsonRecord.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

// How the authored resources of skins and reference tables are written in their JSON: a colour
// as {"r", "g", "b", "a"} (floats 0..1, alpha 1 when left out), a picture or a texture as the
// path of its image file under the assets folder ("Resources/Skins/NORMAL/Sprites/MapIcon").
// A picture that cannot be read is logged by the texture loader and reads as none.
namespace engine {

template <>
struct JsonCodec<Color> {
    static Json Write(const Color& c) { return Json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
    static bool Read(const Json& j, Color& out, JsonReadContext& context) {
        if (!j.is_object()) return context.Fail("expected a colour object");
        Color c{0, 0, 0, 1};
        for (auto [name, channel] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
            auto it = j.find(name);
            if (it == j.end()) continue;
            if (!it->is_number()) return context.Fail(std::string("colour channel ") + name + " is not a number");
            *channel = it->get<float>();
        }
        out = c;
        return true;
    }
};

template <>
struct JsonCodec<SpritePtr> {
    static Json Write(const SpritePtr& s) { return s ? Json(s->name()) : Json(nullptr); }
    static bool Read(const Json& j, SpritePtr& out, JsonReadContext& context) {
        if (!j.is_string()) return context.Fail("expected the path of a picture");
        out = Sprite::Load(j.get<std::string>());
        if (out) out->SetName(j.get<std::string>());
        return true;
    }
};

template <>
struct JsonCodec<std::shared_ptr<Texture2D>> {
    static Json Write(const std::shared_ptr<Texture2D>& t) { return t ? Json(t->name()) : Json(nullptr); }
    static bool Read(const Json& j, std::shared_ptr<Texture2D>& out, JsonReadContext& context) {
        if (!j.is_string()) return context.Fail("expected the path of a texture");
        out = Texture2D::Load(j.get<std::string>());
        return true;
    }
};

}  // namespace engine
