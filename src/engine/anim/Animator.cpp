/*
 * Runs one small state machine per layer and plays the clips of their states. Update hands the
 * frame time to Advance, which steps the layers in order through AdvanceLayer and then writes the
 * animated values with ApplyCurves. Parameters live in params_, and the layers hold raw pointers
 * to its entries, so code that rebuilds the map has to bind the layers again, as Reset does. Event
 * handlers run in the middle of a step and may call back into the animator, so the stepping code
 * checks afterwards whether it may go on.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"

namespace engine {

// Layer states and bindings point into the controller they came from, so a change of controller
// always goes through Reset. A null controller leaves the animator without layers or parameters.
void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    Reset();
}

bool Animator::LoadController(const std::string& name) {
    auto c = AnimatorController::Load(name);
    if (!c) return false;
    SetController(c);
    return true;
}

// Puts parameters back to their defaults and every layer into its default state. The order
// matters: params_ must be complete before Bind and Enter take addresses of its entries, and
// layers_ must have its final size before Enter indexes it.
void Animator::Reset() {
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) {
        Param v;
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_[p.name] = v;
    }
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& layer = controller_->layers[i];
        // The first layer has full weight whatever the controller says; GetLayerWeight and
        // ApplyCurves keep to the same rule.
        layers_[i].weight = i == 0 ? 1.f : layer.defaultWeight;
        layers_[i].any.Bind(layer.anyState, params_);
        Enter(i, layer.Find(layer.defaultState), 0);
    }
}

// Flattens the conditions of all transitions into one list. Transitions with 2, 0 and 1 conditions
// give offsets {0, 2, 2, 3} and three pointers, so transition k owns the entries from offsets[k]
// up to offsets[k + 1]. An unknown parameter still takes a null entry, which keeps pointers and
// conditions in step.
void Animator::Binding::Bind(const std::vector<AnimatorTransition>& list, std::map<std::string, Param>& all) {
    offsets.clear();
    params.clear();
    for (const auto& t : list) {
        offsets.push_back(static_cast<uint32_t>(params.size()));
        for (const auto& c : t.conditions) {
            auto it = all.find(c.parameter);
            params.push_back(it == all.end() ? nullptr : &it->second);
        }
    }
    offsets.push_back(static_cast<uint32_t>(params.size()));
}

// On a null result ConditionsHold and ConsumeTriggers look parameters up by name instead. The
// count is compared because the controller's transitions can be edited after binding.
Animator::Param* const* Animator::Binding::For(size_t transition, const AnimatorTransition& t) const {
    if (transition + 1 >= offsets.size() || offsets[transition + 1] - offsets[transition] != t.conditions.size()) return nullptr;
    return params.data() + offsets[transition];
}

void Animator::OnEnable() {
    // The first enabling always resets, so parameter values set before it are replaced by the
    // defaults. Later ones reset only after a disable, and not when keepAnimatorStateOnDisable is
    // set.
    if (!initialised_ || (wasDisabled_ && !keepAnimatorStateOnDisable)) Reset();
    initialised_ = true;
    wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::Update() { Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

float Animator::StateLength(const AnimatorState* s) const {
    if (!s) return 0;
    // A state without a clip lasts one second, so an exit time of 0.5 is reached after half a
    // second at speed 1. A clip that is named but not found gives length 0 instead.
    if (s->clip.empty() || !controller_) return 1;
    const AnimationClip* clip = controller_->ClipOf(*s);
    return clip ? clip->length : 0.f;
}

// The cached pointer holds only while both the state and epoch_ are unchanged. Code that lets
// handlers or curves run must move epoch_ on, or a clip replaced meanwhile would still be used
// here.
const AnimationClip* Animator::LayerClip(LayerState& ls) {
    if (ls.clipState != ls.state || ls.clipEpoch != epoch_) {
        ls.clip = ls.state ? controller_->ClipOf(*ls.state) : nullptr;
        ls.clipState = ls.state;
        ls.clipEpoch = epoch_;
    }
    return ls.clip;
}

float Animator::LayerLength(LayerState& ls) {
    if (!ls.state) return 0;
    if (ls.state->clip.empty()) return 1;
    const AnimationClip* clip = LayerClip(ls);
    return clip ? clip->length : 0.f;
}

// The caller must make sure the layer has a state. Uses the pointer bound by Enter, where
// StateSpeed searches by name; both leave the speed alone when the parameter does not exist.
float Animator::LayerSpeed(const LayerState& ls) const {
    float v = ls.state->speed;
    if (ls.speed && !ls.state->speedParameter.empty()) v *= ls.speed->f;
    return v;
}

// Silent on a missing name, unlike Find, which logs it.
Animator::Param* Animator::Lookup(const std::string& name) {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

float Animator::StateSpeed(const AnimatorState* s) const {
    if (!s) return 0;
    float v = s->speed;
    if (!s->speedParameter.empty())
        if (auto it = params_.find(s->speedParameter); it != params_.end()) v *= it->second.f;
    return v;
}

// Starts a state and rebinds what depends on it. The time is kept in seconds: entering at 0.5 a
// state whose clip lasts 2 seconds sets the clock to 1. The layer's weight and any-state binding
// stay as they are.
void Animator::Enter(size_t layer, const AnimatorState* state, float normalizedTime) {
    auto& ls = layers_[layer];
    ls.state = state;
    // Play's default time is NaN, which means the beginning here; negative times are raised to 0.
    float n = std::isnan(normalizedTime) ? 0.f : std::max(0.f, normalizedTime);
    ls.time = n * StateLength(state);
    // Makes the first step include its starting point, otherwise an event placed exactly there
    // would never fire.
    ls.fireFromStart = true;
    if (state) {
        ls.transitions.Bind(state->transitions, params_);
        ls.speed = state->speedParameter.empty() ? nullptr : Lookup(state->speedParameter);
    } else {
        ls.transitions = {};
        ls.speed = nullptr;
    }
}

// All conditions must hold, so an empty list does. A missing parameter fails the transition, even
// for IfNot. If and IfNot read the flag whatever the parameter's type, while the comparisons read
// the integer for Int and the float for the rest.
bool Animator::ConditionsHold(const AnimatorTransition& t, Param* const* bound) {
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const auto& c = t.conditions[i];
        const Param* found = bound ? bound[i] : Lookup(c.parameter);
        if (!found) return false;
        const Param& p = *found;
        float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool flag = p.b;
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (!flag) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (flag) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                if (!(value > c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(value < c.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Equals:
                if (value != c.threshold) return false;
                break;
            case AnimatorCondition::Mode::NotEqual:
                if (value == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Lowers only the triggers named by the transition being taken; booleans keep their value.
// Parameters are shared by the layers, so a trigger used up by one layer is already down when the
// next is stepped.
void Animator::ConsumeTriggers(const AnimatorTransition& t, Param* const* bound) {
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        Param* p = bound ? bound[i] : Lookup(t.conditions[i].parameter);
        if (p && p->type == AnimatorParameterType::Trigger) p->b = false;
    }
}

// Any-state transitions come before the state's own, and within each list the first match wins.
// `bound` receives the parameters of the returned transition for ConsumeTriggers.
const AnimatorTransition* Animator::FindTransition(LayerState& ls, const AnimatorLayer& layer, Param* const** bound) {
    for (size_t k = 0; k < layer.anyState.size(); ++k) {
        const auto& t = layer.anyState[k];
        *bound = ls.any.For(k, t);
        // An any-state transition without conditions is passed over, since it would restart its
        // target on every check.
        if (ConditionsHold(t, *bound) && !t.conditions.empty()) return &t;
    }
    if (!ls.state) return nullptr;
    float len = LayerLength(ls);
    // Time is not wrapped for looping clips, so an exit time of 1.5 lies halfway through the
    // second pass. A state of length 0 counts as finished.
    float n = len > 0 ? ls.time / len : 1.f;
    const auto& transitions = ls.state->transitions;
    for (size_t k = 0; k < transitions.size(); ++k) {
        const auto& t = transitions[k];
        if (t.hasExitTime && n + 1e-6f < t.exitTime) continue;
        if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
        *bound = ls.transitions.For(k, t);
        if (ConditionsHold(t, *bound)) return &t;
    }
    return nullptr;
}

// Fires the events after `from` up to and including `to`; the start itself counts only with
// inclusiveStart. Leaving the start out keeps an event on the border of two steps from firing
// twice.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart) {
    if (clip.events.empty()) return;  // most clips have none; a looping one would walk its passes for nothing
    auto fire = [this](const AnimationEvent& e) {
        ++epoch_;  // a handler may change the controller's clips
        auto* receiver = gameObject().GetComponent<AnimationEvents>();
        if (receiver && receiver->Dispatch(e)) return;
        // The insert succeeds only the first time, so each function name is reported once per
        // animator.
        if (reported_.insert(e.functionName).second)
            Log::Warning("Animation event '" + e.functionName + "' of clip on '" + gameObject().Path() + "' has no receiver");
    };
    float len = clip.length;
    if (!clip.loop || len <= 0) {
        // Both ends are held at the clip's length: once a clip has ended, later steps cover an
        // empty range and its last event is not repeated.
        float a = std::min(from, len), b = std::min(to, len);
        for (const auto& e : clip.events)
            if ((inclusiveStart ? e.time >= a : e.time > a) && e.time <= b) fire(e);
        return;
    }
    // Splits the stretch into passes. With length 1, going from 0.8 to 2.3 covers 0.8 to 1, then 0
    // to 1, then 0 to 0.3.
    double start = from;
    for (int guard = 0; guard < 1000; ++guard) {
        double loopStart = std::floor(start / len) * len;
        double a = start - loopStart, b = std::min<double>(to - loopStart, len);
        // A new pass includes its time 0. When a step ends exactly on the clip's end, events at 0
        // are therefore left to the next step, which begins there.
        bool inclusive = (a == 0 && start > 0) || (start == 0 && inclusiveStart);
        for (const auto& e : clip.events)
            if ((inclusive ? e.time >= a : e.time > a) && e.time <= b) fire(e);
        if (to - loopStart <= len) break;
        start = loopStart + len;
    }
}

// Each round either takes a ready transition or moves the clock to the nearest usable exit time,
// or by all the time left. Time not used up goes to the next state: with 0.4 seconds to spend at
// 0.8 of a one-second state that exits at 1, the next state gets 0.2.
void Animator::AdvanceLayer(size_t li, float seconds) {
    auto controller = controller_;  // a handler may swap the controller
    const auto& layer = controller->layers[li];
    float remaining = std::max(0.f, seconds);
    // Bounds the rounds of one step, as states whose conditions stay true can lead to each other
    // endlessly.
    for (int guard = 0; guard < 64; ++guard) {
        auto& ls = layers_[li];
        Param* const* bound = nullptr;
        if (const AnimatorTransition* t = FindTransition(ls, layer, &bound)) {
            // An exit time taken within its tolerance, a hair early: the events up to it fire first.
            if (t->hasExitTime && ls.state) {
                const float at = t->exitTime * LayerLength(ls);
                if (ls.time < at)
                    if (const AnimationClip* clip = LayerClip(ls)) {
                        const float from = ls.time;
                        const bool inclusive = ls.fireFromStart;
                        ls.time = at;
                        ls.fireFromStart = false;
                        FireEvents(*clip, from, at, inclusive);
                        if (!isActiveAndEnabled() || controller_ != controller) return;
                        if (layers_[li].state != ls.state) continue;
                    }
            }
            ConsumeTriggers(*t, bound);
            Enter(li, layer.Find(t->to), 0);
            continue;
        }
        if (!ls.state || remaining <= 0) break;
        float rate = LayerSpeed(ls);
        // Clips do not run backwards; at zero or negative speed the layer stands still, though the
        // transitions were already checked above.
        if (rate <= 0) break;
        float len = LayerLength(ls);
        float step = remaining * rate;
        float limit = step;
        // Stopping at an exit time lands exactly on it: from + (at - from) can fall a hair short
        // in float, and an event placed at the exit would then be skipped by the transition.
        float landing = -1;
        const auto& transitions = ls.state->transitions;
        // Only exit times whose conditions hold now can cut the step short. In a two-second state
        // at 1.2, an exit time of 0.75 lies at 1.5, so a step of 0.5 is cut to 0.3.
        for (size_t k = 0; k < transitions.size(); ++k)
            if (const auto& t = transitions[k]; t.hasExitTime && ConditionsHold(t, ls.transitions.For(k, t))) {
                float at = t.exitTime * len;
                if (at > ls.time && at - ls.time <= limit) {
                    limit = at - ls.time;
                    landing = at;
                }
            }
        const AnimatorState* before = ls.state;
        float from = ls.time;
        bool inclusive = ls.fireFromStart;
        const float to = landing >= 0 ? landing : from + limit;
        // Clock and flag are set before the events fire. A handler may call Play, and writing them
        // afterwards would overwrite what Enter had set.
        ls.time = to;
        ls.fireFromStart = false;
        if (const AnimationClip* clip = LayerClip(ls)) FireEvents(*clip, from, to, inclusive);
        if (!isActiveAndEnabled() || controller_ != controller) return;
        // `limit` is in clip seconds and `remaining` in frame seconds, hence the division: with
        // 0.4 left at rate 2, a cut to 0.2 uses 0.1 and leaves 0.3.
        remaining = limit >= step ? 0.f : remaining - limit / rate;
        if (layers_[li].state != before) continue;  // a handler played another state
    }
}

void Animator::Advance(float seconds) {
    // When layers were added to or removed from the controller since the last Reset, nothing
    // advances until a Reset, which Play also triggers.
    if (!controller_ || layers_.size() != controller_->layers.size()) return;
    ++epoch_;  // clips may have been added or renamed since the last frame
    auto controller = controller_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        AdvanceLayer(i, seconds * speed_);
        // After a swap or a disable by a handler, the other layers and the curves are skipped for
        // this frame.
        if (controller_ != controller || !isActiveAndEnabled()) return;
    }
    ApplyCurves();
}

// Applies layers in index order, after all of them have advanced. Looping clips wrap, so time 5 in
// a clip of length 2 samples at 1; others hold their end.
void Animator::ApplyCurves() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        auto& ls = layers_[i];
        if (!ls.state || ls.weight <= 0) continue;
        const AnimationClip* clip = LayerClip(ls);
        if (!clip || clip->curves.empty()) continue;
        float t = ls.time;
        if (clip->loop && clip->length > 0) {
            t = std::fmod(t, clip->length);
        } else {
            t = std::min(t, clip->length);
        }
        for (const auto& curve : clip->curves) curve.Apply(gameObject(), t, i == 0 ? 1.f : ls.weight);
        ++epoch_;  // what the curves switched on or off may have run
    }
}

// Enters the state in one layer only, the first match. A layer index out of range matches nothing
// and ends in the warning.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!controller_) {
        if (reported_.insert("play:" + state).second)
            Log::Warning("Animator on '" + gameObject().Path() + "' has no controller to play '" + state + "'");
        return;
    }
    if (layers_.size() != controller_->layers.size()) Reset();
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        const AnimatorState* s = controller_->layers[i].Find(state);
        if (!s) continue;
        if (layers_[i].state == s && std::isnan(normalizedTime)) return;
        Enter(i, s, normalizedTime);
        return;
    }
    if (reported_.insert("play:" + state).second)
        Log::Warning("Animator on '" + gameObject().Path() + "': no state '" + state + "'");
}

// Warns once per parameter, whichever accessor asked first. The prefix keeps these entries of
// reported_ apart from those for Play.
Animator::Param* Animator::Find(const std::string& name, const char* caller) {
    auto it = params_.find(name);
    if (it != params_.end()) return &it->second;
    if (reported_.insert(std::string("param:") + name).second)
        Log::Warning(std::string("Animator.") + caller + ": '" + gameObject().Path() + "' has no parameter '" + name + "'");
    return nullptr;
}

const Animator::Param* Animator::Find(const std::string& name, const char* caller) const {
    return const_cast<Animator*>(this)->Find(name, caller);
}

// The trigger stays up until a transition consumes it or ResetTrigger lowers it, however many
// frames that takes.
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = Find(name, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = Find(name, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = Find(name, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = Find(name, "GetBool");
    return p && p->b;
}
// The setters do not check the type: this writes only the float, which conditions on an Int
// parameter do not read. Speed parameters do read it.
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = Find(name, "SetFloat")) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = Find(name, "GetFloat");
    return p ? p->f : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = Find(name, "SetInteger")) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = Find(name, "GetInteger");
    return p ? p->i : 0;
}
bool Animator::HasParameter(const std::string& name) const { return params_.count(name) != 0; }

// A bad layer index or a layer without a state gives the default info. Length 0 reports a
// normalised time of 1, in line with FindTransition.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
    const auto& ls = layers_[static_cast<size_t>(layer)];
    if (!ls.state) return info;
    info.name = ls.state->name;
    info.length = StateLength(ls.state);
    info.normalizedTime = info.length > 0 ? ls.time / info.length : 1.f;
    info.speed = StateSpeed(ls.state);
    const AnimationClip* clip = controller_ ? controller_->Clip(ls.state->clip) : nullptr;
    info.loop = clip && clip->loop;
    return info;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
    return layer == 0 ? 1.f : layers_[static_cast<size_t>(layer)].weight;
}

// Layer 0 is ignored because its weight is fixed at 1.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer > 0 && static_cast<size_t>(layer) < layers_.size()) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

float Animator::GetClipLength(const std::string& clipName) const { return controller_ ? controller_->ClipLength(clipName) : 0.f; }

// The first layer that has the state decides. A state without a clip gives 0 here, although it
// plays for one second.
float Animator::GetStateLength(const std::string& state) const {
    if (!controller_) return 0;
    for (const auto& layer : controller_->layers)
        if (const AnimatorState* s = layer.Find(state)) return s->clip.empty() ? 0.f : controller_->ClipLength(s->clip);
    return 0;
}

}  // namespace engine
