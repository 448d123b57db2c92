#include "engine/anim/AnimationClip.h"

#include <algorithm>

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
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.first - a.first;
    float f = span > 0 ? (time - a.first) / span : 1;
    return a.second + (b.second - a.second) * f;
}

void AnimationCurve::Apply(GameObject& root, float time, float weight) const {
    GameObject* o = root.FindChild(path);
    if (!o) return;
    float v = Evaluate(time);
    auto blend = [weight](float current, float target) { return current + (target - current) * weight; };
    Transform& t = o->transform();
    if (property == "localPosition.x" || property == "localPosition.y") {
        Vector3 p = t.localPosition();
        (property.back() == 'x' ? p.x : p.y) = blend(property.back() == 'x' ? p.x : p.y, v);
        t.SetLocalPosition(p);
    } else if (property == "localScale" || property == "localScale.x" || property == "localScale.y") {
        Vector3 s = t.localScale();
        if (property != "localScale.y") s.x = blend(s.x, v);
        if (property != "localScale.x") s.y = blend(s.y, v);
        t.SetLocalScale(s);
    } else if (property == "rotation") {
        t.SetLocalRotation(blend(t.localRotation(), v));
    } else if (property == "alpha") {
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            g->SetAlpha(blend(g->alpha(), v));
        } else if (auto* gr = o->GetComponent<Graphic>()) {
            gr->SetAlpha(blend(gr->alpha(), v));
        } else if (auto* s = o->GetComponent<SpriteRenderer>()) {
            Color c = s->color();
            c.a = blend(c.a, v);
            s->SetColor(c);
        }
    } else if (property == "fillAmount") {
        if (auto* image = o->GetComponent<Image>()) image->SetFillAmount(blend(image->fillAmount(), v));
    } else if (property == "active") {
        if (weight >= 0.5f) o->SetActive(v > 0.5f);
    }
}

void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string& error) {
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
            std::sort(curve.keys.begin(), curve.keys.end());
            if (!curve.property.empty() && !curve.keys.empty()) clip.curves.push_back(std::move(curve));
        }
    }
    clip.SortEvents();
    return clip;
}

}  // namespace engine
