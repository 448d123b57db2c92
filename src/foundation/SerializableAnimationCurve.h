#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/SerializableKeyframe.h"

// A keyframed curve that travels as JSON: its keys and what it does before the first and after
// the last. Between two keys it is a cubic through the keys' values with their tangents (and,
// when weighted, their tangent weights).
class SerializableAnimationCurve {
public:
    enum class WrapMode : int32_t { Default = 0, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

    SerializableAnimationCurve() = default;
    // The keys are kept in time order.
    explicit SerializableAnimationCurve(std::vector<SerializableKeyframe> keys,
                                        WrapMode preWrapMode = WrapMode::Clamp,
                                        WrapMode postWrapMode = WrapMode::Clamp);

    // 0 without keys, the value of a single key everywhere.
    float Evaluate(float time) const;

    const std::vector<SerializableKeyframe>& keys() const { return _keysSerialized; }
    WrapMode preWrapMode() const { return preWrapModeSerialized; }
    WrapMode postWrapMode() const { return postWrapModeSerialized; }

    template <class F>
    void JsonFields(F& f) {
        f.field("_keysSerialized", _keysSerialized);
        f.field("postWrapModeSerialized", postWrapModeSerialized);
        f.field("preWrapModeSerialized", preWrapModeSerialized);
        if constexpr (std::is_same_v<F, engine::JsonFieldReader>) SortKeys();
    }

private:
    void SortKeys();
    // The time moved into the keys' range by a wrap mode.
    float Wrap(float time) const;
    static float Segment(const SerializableKeyframe& a, const SerializableKeyframe& b, float time);

    std::vector<SerializableKeyframe> _keysSerialized;
    WrapMode postWrapModeSerialized = WrapMode::Clamp;
    WrapMode preWrapModeSerialized = WrapMode::Clamp;
};
