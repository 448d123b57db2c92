#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

// A call made by a clip at a moment of its timeline: the named operation on the animated
// object's components, with optional arguments.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// One animated property of the object or of a descendant (by path), with linear keys.
// Properties: "localPosition.x", "localPosition.y", "localScale" (x and y), "localScale.x",
// "localScale.y", "rotation" (degrees about z), "alpha" (canvas group, else graphic, else
// sprite renderer), "fillAmount" (image), "active" (above 0.5 shows the object).
struct AnimationCurve {
    std::string path;
    std::string property;
    std::vector<std::pair<float, float>> keys;  // time, value; sorted by time
    float Evaluate(float time) const;
    // Writes the value at `time` on `root`'s object at `path`, blended with `weight`.
    void Apply(GameObject& root, float time, float weight) const;

    // What `property` names, read on the first apply and kept with the text it was read from
    // (the fields are public: a property changed later is read again). Animators apply every
    // curve every frame, and comparing the text with each known name was most of an apply.
    enum class Target : uint8_t { Unread, Unknown, PositionX, PositionY, Scale, ScaleX, ScaleY, Rotation, Alpha, FillAmount, Active };
    Target target() const;
    mutable Target readTarget{Target::Unread};
    mutable std::string readFrom{};
};

// A timeline: its length, whether it loops, its events in time order and its curves.
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurve> curves;

    // Keeps events in time order (stable for equal times).
    void SortEvents();
    // Reads a clip; problems are described in `error` and give nothing.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, std::string& error);
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
