#pragma once

#include <cstdint>

// One key of a SerializableAnimationCurve, as it is written to JSON.
struct SerializableKeyframe {
    // Which of the key's tangent weights are used; an unweighted side weighs 1/3.
    enum class Weighting : int32_t { None = 0, In = 1, Out = 2, Both = 3 };

    float Time = 0;
    float Value = 0;
    float InTangent = 0;   // slope arriving at the key; infinite makes a step
    float OutTangent = 0;  // slope leaving the key; infinite makes a step
    float InWeight = 1.0f / 3;
    float OutWeight = 1.0f / 3;
    Weighting WeightedMode = Weighting::None;

    SerializableKeyframe() = default;
    SerializableKeyframe(float time, float value, float inTangent = 0, float outTangent = 0,
                         float inWeight = 1.0f / 3, float outWeight = 1.0f / 3,
                         Weighting weightedMode = Weighting::None)
        : Time(time),
          Value(value),
          InTangent(inTangent),
          OutTangent(outTangent),
          InWeight(inWeight),
          OutWeight(outWeight),
          WeightedMode(weightedMode) {}

    bool operator==(const SerializableKeyframe&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("Time", Time);
        f.field("Value", Value);
        f.field("InTangent", InTangent);
        f.field("OutTangent", OutTangent);
        f.field("InWeight", InWeight);
        f.field("OutWeight", OutWeight);
        f.field("WeightedMode", WeightedMode);
    }
};
