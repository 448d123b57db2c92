/*
 * Turns JSON text into animator controllers and keeps them in a cache shared by the process. Load
 * looks in the cache, then reads the file and passes it to FromJson, which parses the text and
 * lets Parse build the layers, states and transitions. Reading stops at the first problem, with a
 * message that gains the file's name on the way out. Animators that load the same name share one
 * object, so a clip added to it reaches them all; the version number set by AddClip tells ClipOf
 * when a kept lookup is out of date.
 */
#include "engine/anim/AnimatorController.h"

#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/AssetFiles.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {

std::mutex g_mutex;
// Built on first use, so it does not depend on the order in which static objects are initialised.
// Callers must hold g_mutex.
std::map<std::string, std::shared_ptr<AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>> c;
    return c;
}

// On failure `t` may be half filled, so callers drop it and give up the whole controller.
bool ReadTransition(const nlohmann::json& j, AnimatorTransition& t, std::string& error) {
    t.to = j.value("to", std::string());
    if (t.to.empty()) {
        error = "a transition has no target state";
        return false;
    }
    t.exitTime = j.value("exitTime", 1.f);
    // Giving an exit time is enough to switch it on: {"exitTime": 0.75} waits for it, while a
    // transition with neither key has none. An explicit "hasExitTime" wins.
    t.hasExitTime = j.value("hasExitTime", j.contains("exitTime"));
    static const std::map<std::string, AnimatorCondition::Mode> modes{
        {"If", AnimatorCondition::Mode::If},           {"IfNot", AnimatorCondition::Mode::IfNot},
        {"Greater", AnimatorCondition::Mode::Greater}, {"Less", AnimatorCondition::Mode::Less},
        {"Equals", AnimatorCondition::Mode::Equals},   {"NotEqual", AnimatorCondition::Mode::NotEqual},
    };
    // Without a "conditions" array the transition is unconditional. One unknown mode or missing
    // parameter name rejects the file rather than dropping the condition, which would make the
    // transition easier to take.
    if (auto it = j.find("conditions"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            AnimatorCondition cond;
            cond.parameter = c.value("parameter", std::string());
            auto mode = modes.find(c.value("mode", std::string("If")));
            if (cond.parameter.empty() || mode == modes.end()) {
                error = "a condition of the transition to '" + t.to + "' is not understood";
                return false;
            }
            cond.mode = mode->second;
            cond.threshold = c.value("threshold", 0.f);
            t.conditions.push_back(cond);
        }
    return true;
}

// Returns null with `error` set for the problems it checks itself; values of the wrong JSON type
// throw instead, and FromJson catches that. Sections left out count as empty.
std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "the controller is not an object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = j.value("name", std::string());
    static const std::map<std::string, AnimatorParameterType> types{{"Float", AnimatorParameterType::Float},
                                                                    {"Int", AnimatorParameterType::Int},
                                                                    {"Bool", AnimatorParameterType::Bool},
                                                                    {"Trigger", AnimatorParameterType::Trigger}};
    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
        AnimatorParameter param;
        param.name = p.value("name", std::string());
        auto type = types.find(p.value("type", std::string("Trigger")));
        if (param.name.empty() || type == types.end()) {
            error = "a parameter has no name or an unknown type";
            return nullptr;
        }
        param.type = type->second;
        if (auto d = p.find("default"); d != p.end()) {
            if (d->is_boolean()) param.defaultBool = d->get<bool>();
            // A number fills both fields, since either may be read later: 2.5 gives the float 2.5
            // and the integer 2.
            if (d->is_number()) param.defaultFloat = d->get<float>(), param.defaultInt = d->get<int>();
        }
        c->parameters.push_back(param);
    }
    // Clips are read before layers because each state's clip is checked against them below.
    for (const auto& cj : j.value("clips", nlohmann::json::array())) {
        auto clip = AnimationClip::FromJson(cj, error);
        if (!clip) return nullptr;
        c->AddClip(std::move(*clip));
    }
    for (const auto& lj : j.value("layers", nlohmann::json::array())) {
        AnimatorLayer layer;
        layer.name = lj.value("name", std::string("Base Layer"));
        layer.defaultWeight = lj.value("weight", 1.f);
        for (const auto& sj : lj.value("states", nlohmann::json::array())) {
            AnimatorState state;
            state.name = sj.value("name", std::string());
            if (state.name.empty()) {
                error = "a state of layer '" + layer.name + "' has no name";
                return nullptr;
            }
            state.clip = sj.value("clip", std::string());
            if (!state.clip.empty() && !c->Clip(state.clip)) {
                error = "state '" + state.name + "' plays the unknown clip '" + state.clip + "'";
                return nullptr;
            }
            state.speed = sj.value("speed", 1.f);
            state.speedParameter = sj.value("speedParameter", std::string());
            for (const auto& tj : sj.value("transitions", nlohmann::json::array())) {
                AnimatorTransition t;
                if (!ReadTransition(tj, t, error)) return nullptr;
                state.transitions.push_back(t);
            }
            layer.states.push_back(std::move(state));
        }
        for (const auto& tj : lj.value("anyState", nlohmann::json::array())) {
            AnimatorTransition t;
            if (!ReadTransition(tj, t, error)) return nullptr;
            layer.anyState.push_back(t);
        }
        // Without an explicit default the first state listed is used. A layer without states keeps
        // an empty name, which Find does not match, so the animator leaves that layer idle.
        layer.defaultState = lj.value("defaultState", layer.states.empty() ? std::string() : layer.states.front().name);
        auto known = [&layer](const std::string& s) { return layer.Find(s) != nullptr; };
        if (!layer.defaultState.empty() && !known(layer.defaultState)) {
            error = "layer '" + layer.name + "' starts in the unknown state '" + layer.defaultState + "'";
            return nullptr;
        }
        // Done once all states of the layer are read, because a transition may name a state listed
        // further down. Targets are looked up within the same layer only.
        for (const auto& s : layer.states)
            for (const auto& t : s.transitions)
                if (!known(t.to)) {
                    error = "state '" + s.name + "' goes to the unknown state '" + t.to + "'";
                    return nullptr;
                }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace

// With duplicate names the first state wins. The pointer leads into `states`, and animators keep
// it while they play, so the list must not grow or shrink while one is using it.
const AnimatorState* AnimatorLayer::Find(const std::string& state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, const std::string& origin,
                                                                 std::string& error) {
    // Parsing without exceptions marks bad text as discarded; the catch below is for well-formed
    // JSON whose values have the wrong type.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = origin + ": not valid JSON";
        return nullptr;
    }
    try {
        auto c = Parse(j, error);
        if (!c) error = origin + ": " + error;
        return c;
    } catch (const nlohmann::json::exception& ex) {
        error = origin + ": " + ex.what();
        return nullptr;
    }
}

// The lock is released while the file is read and parsed, so other names can be looked up
// meanwhile.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
    // Keyed by the assets folder too: a controller missing from one folder may be in the next.
    const std::string key = Paths::AssetsFolder() + '\n' + name;
    {
        std::lock_guard lock(g_mutex);
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    }
    std::shared_ptr<AnimatorController> controller;
    auto text = AssetFiles::ReadText("Animations/" + name, {".json"});
    if (!text) {
        Log::Error("Animator controller '" + name + "' not found in assets/Animations");
    } else {
        std::string error;
        controller = FromJson(*text, "Animations/" + name + ".json", error);
        if (!controller) {
            Log::Error("Animator controller '" + name + "' cannot be read: " + error);
        } else if (controller->name.empty()) {
            // A file that gives no name of its own takes the one it was loaded by.
            controller->name = name;
        }
    }
    std::lock_guard lock(g_mutex);
    // A failure is stored too, as null. A missing or broken file is thus tried and logged once,
    // and later calls return null until ClearCache.
    Cache()[key] = controller;
    return controller;
}

// Animators hold their own shared pointer, so those already playing keep their controller; only
// later Load calls read the file again.
void AnimatorController::ClearCache() {
    std::lock_guard lock(g_mutex);
    Cache().clear();
}

// The clip remains owned by the map, so the pointer is good only until a clip of that name is
// replaced.
const AnimationClip* AnimatorController::Clip(const std::string& clipName) const {
    auto it = clips.find(clipName);
    return it == clips.end() ? nullptr : it->second.get();
}

float AnimatorController::ClipLength(const std::string& clipName) const {
    const AnimationClip* c = Clip(clipName);
    return c ? c->length : 0.f;
}

// The kept result is used only if version and clip name both match, so giving the state another
// clip name also leads to a new lookup. Version 0 means AddClip has never run; clips put straight
// into the map would go unnoticed, so nothing kept is used then. A failed lookup is kept as null
// like any other.
const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
    if (clipsVersion_ == 0 || state.resolvedVersion != clipsVersion_ || state.resolvedName != state.clip) {
        state.resolvedClip = Clip(state.clip);
        state.resolvedName = state.clip;
        state.resolvedVersion = clipsVersion_;
    }
    return state.resolvedClip;
}

void AnimatorController::AddClip(AnimationClip clip) {
    // One counter serves all controllers. If each counted for itself, a state copied from one to
    // another could carry a matching number and keep pointing at the first one's clip.
    static std::atomic<uint64_t> versions{0};
    clipsVersion_ = ++versions;
    // Events are sorted before the clip is stored because the animator fires them in list order.
    clip.SortEvents();
    // The name is copied first, as the clip is moved away below. A replaced clip keeps its old
    // place in clipOrder.
    auto name = clip.name;
    if (!clips.count(name)) clipOrder.push_back(name);
    clips[name] = std::make_shared<AnimationClip>(std::move(clip));
}

}  // namespace engine
