/*
 * Turns clip JSON into events and keyed curves, and writes curve values onto game objects.
 * FromJson sorts keys and events; a curve's Apply resolves its property to a Target, finds the
 * object by path, evaluates the keys at the given time and blends the result into the current
 * value by weight. A missing name, a negative length or an event without a function rejects the
 * whole clip, whereas a curve without property or keys is just left out. Apply does nothing when
 * the property, object or component is not found.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // The two clamps leave time strictly between the first and last key, so upper_bound, which
    // needs sorted keys, finds a later key that has one before it. With keys (0, 10) and (2, 20),
    // time 0.5 gives f = 0.25 and the value 12.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.first - a.first;
    float f = span > 0 ? (time - a.first) / span : 1;
    return a.second + (b.second - a.second) * f;
}

AnimationCurve::Target AnimationCurve::target() const {
    if (readTarget != Target::Unread && property == readFrom) return readTarget;
    static constexpr std::pair<std::string_view, Target> names[] = {
        {"localPosition.x", Target::PositionX}, {"localPosition.y", Target::PositionY},
        {"localScale", Target::Scale},          {"localScale.x", Target::ScaleX},
        {"localScale.y", Target::ScaleY},       {"rotation", Target::Rotation},
        {"alpha", Target::Alpha},               {"fillAmount", Target::FillAmount},
        {"active", Target::Active}};
    // Stays when no name matches and is cached like a match, so an unknown property is not
    // searched for again on each apply.
    readTarget = Target::Unknown;
    for (const auto& [name, t] : names)
        if (property == name) readTarget = t;
    readFrom = property;
    return readTarget;
}

namespace {

// The first live component of `kind`, which only T and its subclasses have (T's kind is final):
// what GetComponent<T> finds, without a cast for every component.
template <class T>
T* OfKind(const GameObject& o, ComponentKind kind) {
    for (const auto& c : o.components())
        if (!c->IsDestroyRequested() && c->registryKind() == kind) return static_cast<T*>(c.get());
    return nullptr;
}

SpriteRenderer* SpriteOf(const GameObject& o) {
    // The kind only narrows the search here; the cast decides whether it is a sprite.
    for (const auto& c : o.components())
        if (!c->IsDestroyRequested() && c->registryKind() == ComponentKind::Renderer2D)
            if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) return s;
    return nullptr;
}

}  // namespace

void AnimationCurve::Apply(GameObject& root, float time, float weight) const {
    const Target what = target();
    if (what == Target::Unknown) return;
    GameObject* o = root.FindChild(path);
    if (!o) return;
    float v = Evaluate(time);
    // Weight 1 replaces the current value, less moves it part way: 10 towards 20 at 0.25 gives
    // 12.5. The start is what the object holds now, so curves applied in turn to one property
    // build on each other and their order counts.
    auto blend = [weight](float current, float target) { return current + (target - current) * weight; };
    Transform& t = o->transform();
    switch (what) {
        case Target::PositionX:
        case Target::PositionY: {
            Vector3 p = t.localPosition();
            // A reference into the copy p, so the other coordinates are written back unchanged.
            float& axis = what == Target::PositionX ? p.x : p.y;
            axis = blend(axis, v);
            t.SetLocalPosition(p);
            break;
        }
        case Target::Scale:
        case Target::ScaleX:
        case Target::ScaleY: {
            Vector3 s = t.localScale();
            if (what != Target::ScaleY) s.x = blend(s.x, v);
            if (what != Target::ScaleX) s.y = blend(s.y, v);
            t.SetLocalScale(s);
            break;
        }
        case Target::Rotation: t.SetLocalRotation(blend(t.localRotation(), v)); break;
        case Target::Alpha:
            // Only the first kind found is written: with a group present, the graphic's own alpha
            // stays as it is.
            if (auto* g = OfKind<CanvasGroup>(*o, ComponentKind::CanvasGroup)) {
                g->SetAlpha(blend(g->alpha(), v));
            } else if (auto* gr = OfKind<Graphic>(*o, ComponentKind::Graphic)) {
                gr->SetAlpha(blend(gr->alpha(), v));
            } else if (auto* s = SpriteOf(*o)) {
                Color c = s->color();
                c.a = blend(c.a, v);
                s->SetColor(c);
            }
            break;
        case Target::FillAmount:
            if (auto* image = o->GetComponent<Image>()) image->SetFillAmount(blend(image->fillAmount(), v));
            break;
        case Target::Active:
            // Visibility cannot be blended, so a curve under half weight leaves it alone. Keys are
            // still interpolated: from (0, 0) to (1, 1) the object is hidden up to and including
            // time 0.5 and shown after it.
            if (weight >= 0.5f) o->SetActive(v > 0.5f);
            break;
        case Target::Unread:
        case Target::Unknown: break;
    }
}

void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string& error) {
    // value() throws on anything but an object, so this check comes first.
    if (!j.is_object()) {
        error = "a clip is not an object";
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = j.value("name", std::string());
    if (clip.name.empty()) {
        error = "a clip has no name";
        return std::nullopt;
    }
    clip.length = j.value("length", 1.f);
    // Written as a negation so that NaN is refused as well; zero passes.
    if (!(clip.length >= 0)) {
        error = "clip '" + clip.name + "' has a negative length";
        return std::nullopt;
    }
    clip.loop = j.value("loop", false);
    if (auto it = j.find("events"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            AnimationEvent ev;
            ev.time = e.value("time", 0.f);
            ev.functionName = e.value("function", std::string());
            ev.stringParameter = e.value("string", std::string());
            ev.floatParameter = e.value("float", 0.f);
            ev.intParameter = e.value("int", 0);
            if (ev.functionName.empty()) {
                error = "an event of clip '" + clip.name + "' names no function";
                return std::nullopt;
            }
            clip.events.push_back(std::move(ev));
        }
    }
    if (auto it = j.find("curves"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            AnimationCurve curve;
            curve.path = c.value("path", std::string());
            curve.property = c.value("property", std::string());
            if (auto keys = c.find("keys"); keys != c.end() && keys->is_array())
                for (const auto& k : *keys)
                    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                        curve.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
            // Evaluate's search depends on this order. Pairs compare by time, then value, so of
            // two keys at one time the lower value comes first.
            std::sort(curve.keys.begin(), curve.keys.end());
            // A curve without keys would evaluate to 0 and pull its property there.
            if (!curve.property.empty() && !curve.keys.empty()) clip.curves.push_back(std::move(curve));
        }
    }
    clip.SortEvents();
    return clip;
}

}  // namespace engine
