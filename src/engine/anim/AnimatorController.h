#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the state
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: a state without a clip (one second long)
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed
    std::vector<AnimatorTransition> transitions;

    // The clip `clip` named, as the controller last resolved it (AnimatorController::ClipOf).
    mutable const AnimationClip* resolvedClip = nullptr;
    mutable std::string resolvedName;
    mutable uint64_t resolvedVersion = 0;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;
    float defaultWeight = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    const AnimatorState* Find(const std::string& state) const;
};

// The states, transitions, parameters and clips an animator plays; shared by every animator
// that uses it. Loaded from assets/Animations/<name>.json (see docs/engine.md) or built in code.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::map<std::string, AnimationClipPtr> clips;
    std::vector<std::string> clipOrder;  // clip names in the order they were added

    // Cached by name; nullptr (logged) when the file is missing or broken.
    static std::shared_ptr<AnimatorController> Load(const std::string& name);
    static std::shared_ptr<AnimatorController> FromJson(const std::string& text, const std::string& origin, std::string& error);
    static void ClearCache();

    const AnimationClip* Clip(const std::string& clipName) const;
    // The clip of a state of this controller: looked up by name once, then kept on the state
    // until a clip is added (animators ask several times a frame).
    const AnimationClip* ClipOf(const AnimatorState& state) const;
    // Length of the first clip with exactly this name, 0 when there is none.
    float ClipLength(const std::string& clipName) const;
    // Adds a clip (replacing one of the same name).
    void AddClip(AnimationClip clip);

private:
    uint64_t clipsVersion_ = 0;  // unique to each set of clips; states resolved against another look again
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
