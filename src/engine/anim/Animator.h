#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole loops before the point, the fraction after
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Plays a controller's states on its object: each layer is in one state whose clip runs by
// the frame time; transitions follow triggers, booleans, numbers and exit times; clip events
// call the object's registered handlers (AnimationEvents) in time order, each once per pass,
// even when one frame steps over several. Transitions are immediate (no blending). The
// animator starts over from its default states when its object is enabled again.
class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    void SetController(AnimatorControllerPtr controller);
    // Loads assets/Animations/<name>.json; false when it cannot.
    bool LoadController(const std::string& name);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    UpdateMode updateMode = UpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // Jumps to the state (in `layer`, or the first layer that has it). Without a time, a state
    // that is already playing goes on; with one, it starts at that normalised time.
    void Play(const std::string& state, int layer = -1, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    void CrossFade(const std::string& state, float /*duration*/, int layer = -1) { Play(state, layer, 0); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int /*layer*/) const { return false; }
    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // Length of the first clip with exactly this name (0 when none).
    float GetClipLength(const std::string& clipName) const;
    // Length of the clip of a state (0 when the state or its clip is missing).
    float GetStateLength(const std::string& state) const;

    // Advances by `seconds` (Update calls it with the frame time).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // The parameters a list of transitions names, found once instead of by name every frame
    // (entries stay put: params_ is a map, rebuilt only by Reset, which binds everything again).
    struct Binding {
        std::vector<uint32_t> offsets;  // first condition of each transition, and the end
        std::vector<Param*> params;     // null: no such parameter
        void Bind(const std::vector<AnimatorTransition>& list, std::map<std::string, Param>& params);
        // The transition's parameters, or null when the list no longer has the shape it was bound with.
        Param* const* For(size_t transition, const AnimatorTransition& t) const;
    };
    struct LayerState {
        const AnimatorState* state = nullptr;
        float time = 0;             // seconds into the state
        bool fireFromStart = true;  // events at the very start are still due
        float weight = 1;
        Binding any;                // the layer's any-state transitions
        Binding transitions;        // the state's own
        Param* speed = nullptr;     // the state's speed parameter
        // The state's clip as last resolved, good while no outside code has run (epoch_).
        const AnimatorState* clipState = nullptr;
        const AnimationClip* clip = nullptr;
        uint64_t clipEpoch = 0;
    };

    void Reset();
    void Enter(size_t layer, const AnimatorState* state, float normalizedTime);
    const AnimatorTransition* FindTransition(LayerState& ls, const AnimatorLayer& layer, Param* const** bound);
    bool ConditionsHold(const AnimatorTransition& t, Param* const* bound);
    void ConsumeTriggers(const AnimatorTransition& t, Param* const* bound);
    void AdvanceLayer(size_t layer, float seconds);
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart);
    float StateLength(const AnimatorState* s) const;
    float StateSpeed(const AnimatorState* s) const;
    const AnimationClip* LayerClip(LayerState& ls);
    float LayerLength(LayerState& ls);
    float LayerSpeed(const LayerState& ls) const;
    Param* Lookup(const std::string& name);
    Param* Find(const std::string& name, const char* caller);
    const Param* Find(const std::string& name, const char* caller) const;
    void ApplyCurves();

    AnimatorControllerPtr controller_;
    std::map<std::string, Param> params_;
    std::vector<LayerState> layers_;
    float speed_ = 1;
    bool initialised_ = false;
    bool wasDisabled_ = false;
    uint64_t epoch_ = 1;  // moves on whenever code outside the animator may have run
    mutable std::set<std::string> reported_;
};

}  // namespace engine
