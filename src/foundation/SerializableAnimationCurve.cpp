/*
 * Evaluates a keyframed curve. Evaluate first lets Wrap bring the time into the keys' range, then
 * finds the two keys around it and has Segment interpolate between them. The search and the use of
 * the first and last key as the range both rely on SortKeys having run after the keys were set.
 */
#include "foundation/SerializableAnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace {

using Weighting = SerializableKeyframe::Weighting;

// The modes are bit flags, so Both (3) answers true for In (1) and for Out (2).
bool Has(Weighting mode, Weighting side) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(side)) != 0;
}

double Bezier(double p0, double p1, double p2, double p3, double u) {
    double v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

}  // namespace

SerializableAnimationCurve::SerializableAnimationCurve(std::vector<SerializableKeyframe> keys,
                                                       WrapMode preWrapMode, WrapMode postWrapMode)
    : _keysSerialized(std::move(keys)),
      postWrapModeSerialized(postWrapMode),
      preWrapModeSerialized(preWrapMode) {
    SortKeys();
}

void SerializableAnimationCurve::SortKeys() {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(
        _keysSerialized.begin(), _keysSerialized.end(),
        [](const SerializableKeyframe& a, const SerializableKeyframe& b) { return a.Time < b.Time; });
}

float SerializableAnimationCurve::Wrap(float time) const {
    float first = _keysSerialized.front().Time;
    float last = _keysSerialized.back().Time;
    float length = last - first;
    if (time >= first && time <= last) return time;
    WrapMode mode = time < first ? preWrapModeSerialized : postWrapModeSerialized;
    // Keys that all share one time would make the divisions below divide by zero, and an infinite
    // time has no place in a cycle.
    if (length <= 0 || !std::isfinite(time)) return std::clamp(time, first, last);
    float offset = time - first;
    switch (mode) {
        case WrapMode::Loop:
            // Floor also carries times before the first key forward. With keys from 1 to 3, time 6
            // has offset 5 and gives 1 + (5 - 2 * 2) = 2; time 0 has offset -1 and gives 1 + (-1 +
            // 2) = 2.
            return first + (offset - length * std::floor(offset / length));
        case WrapMode::PingPong: {
            // One cycle runs there and back, twice the length. With keys from 1 to 3, time 4.5 has
            // offset 3.5, past the turn at 2, and gives 1 + (4 - 3.5) = 1.5.
            float cycle = offset - 2 * length * std::floor(offset / (2 * length));
            return first + (cycle <= length ? cycle : 2 * length - cycle);
        }
        default:
            return std::clamp(time, first, last);
    }
}

float SerializableAnimationCurve::Segment(const SerializableKeyframe& a, const SerializableKeyframe& b,
                                          float time) {
    float dt = b.Time - a.Time;
    if (dt <= 0) return a.Value;
    if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return time < b.Time ? a.Value : b.Value;
    bool weighted = Has(a.WeightedMode, Weighting::Out) || Has(b.WeightedMode, Weighting::In);
    if (!weighted) {
        float s = (time - a.Time) / dt;
        float s2 = s * s, s3 = s2 * s;
        // Cubic Hermite form; dt turns slopes per unit of time into slopes over the 0 to 1
        // parameter. Halfway between values 0 and 10 with flat tangents it gives 5.
        return (2 * s3 - 3 * s2 + 1) * a.Value + (s3 - 2 * s2 + s) * a.OutTangent * dt +
               (-2 * s3 + 3 * s2) * b.Value + (s3 - s2) * b.InTangent * dt;
    }
    // A cubic Bezier in (time, value) whose inner points lie along the tangents at the weights'
    // share of the segment; find the parameter whose time is `time`, then its value.
    double w0 = Has(a.WeightedMode, Weighting::Out) ? std::clamp(a.OutWeight, 0.0f, 1.0f) : 1.0 / 3;
    double w1 = Has(b.WeightedMode, Weighting::In) ? std::clamp(b.InWeight, 0.0f, 1.0f) : 1.0 / 3;
    double x1 = a.Time + w0 * dt, x2 = b.Time - w1 * dt;
    double y1 = a.Value + w0 * dt * a.OutTangent, y2 = b.Value - w1 * dt * b.InTangent;
    double lo = 0, hi = 1;
    // Sixty halvings shrink the bracket to 2^-60, far finer than a float can show.
    for (int i = 0; i < 60; ++i) {  // the time is monotonic in the parameter for weights in [0, 1]
        double mid = (lo + hi) / 2;
        (Bezier(a.Time, x1, x2, b.Time, mid) < time ? lo : hi) = mid;
    }
    return static_cast<float>(Bezier(a.Value, y1, y2, b.Value, (lo + hi) / 2));
}

float SerializableAnimationCurve::Evaluate(float time) const {
    if (_keysSerialized.empty()) return 0;
    if (_keysSerialized.size() == 1) return _keysSerialized.front().Value;
    float t = Wrap(time);
    // Finds the first key strictly later than t, so a time exactly on a key starts the segment
    // leaving it, and the last key's own time has no next key.
    auto next = std::upper_bound(_keysSerialized.begin(), _keysSerialized.end(), t,
                                 [](float value, const SerializableKeyframe& k) { return value < k.Time; });
    if (next == _keysSerialized.end()) return _keysSerialized.back().Value;
    if (next == _keysSerialized.begin()) return next->Value;
    return Segment(*(next - 1), *next, t);
}
