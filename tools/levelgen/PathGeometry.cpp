/*
 * Finds where dense point paths cross, where they come closest, and how near a path lies to a
 * given place. One template, Crossings, searches segment pairs and another, Closest, searches
 * point pairs; the public methods differ mainly in the accept predicate they hand over. Crossings
 * have to be computed first, because the closest-pass methods take that list to leave out the
 * stretches around them. Nothing is kept between calls.
 */
#include "PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

using engine::Vector2;

namespace {

// Crossings are found on a polyline through every kStride-th point, then placed by
// interpolation; the error is far below a marble.
constexpr int32_t kStride = 20;
// Two crossings closer than this along both passes are one (the polyline can report a crossing
// twice where it passes a vertex).
constexpr int32_t kSameCrossing = 150;

Vector2 At(const std::vector<PathGeometry::PathPoint>& p, size_t i) { return {p[i][0], p[i][1]}; }

// Indices of the polyline's corners. A path of 45 points gives 0, 20, 40 and 44: the last point is
// added when the stride misses it, so the end of the path is searched too. An empty path gives no
// corners.
std::vector<size_t> Vertices(const std::vector<PathGeometry::PathPoint>& p) {
    std::vector<size_t> v;
    for (size_t i = 0; i < p.size(); i += kStride) v.push_back(i);
    if (!p.empty() && v.back() != p.size() - 1) v.push_back(p.size() - 1);
    return v;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Parameters (t on a0-a1, u on b0-b1) where two segments cross, if they do.
std::optional<std::pair<float, float>> Intersect(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    Vector2 r = a1 - a0, s = b1 - b0;
    float d = Cross(r, s);
    // Parallel segments, and overlapping ones on the same line, count as not crossing; dividing by
    // d would be meaningless.
    if (std::fabs(d) < 1e-12f) return std::nullopt;
    Vector2 q = b0 - a0;
    // Solves a0 + t*r = b0 + u*s by crossing both sides with s, then with r. For (0,0)-(2,0) and
    // (1,-1)-(1,1), d is 4 and both t and u come out as 0.5.
    float t = Cross(q, s) / d, u = Cross(q, r) / d;
    // Half-open ranges give a crossing at a shared corner to the segment that starts there, not to
    // both.
    if (t < 0 || t >= 1 || u < 0 || u >= 1) return std::nullopt;
    return std::make_pair(t, u);
}

float AngleBetween(Vector2 r, Vector2 s) {
    // The absolute value folds opposite directions together, so 170 degrees apart reads as 10.
    // Rounding can lift c just above 1, where acos gives NaN, hence the clamp below.
    float c = std::fabs(r.x * s.x + r.y * s.y) / (r.Magnitude() * s.Magnitude());
    return float(std::acos(std::clamp(c, 0.0f, 1.0f)) * 180.0 / 3.14159265358979323846);
}

template <class Accept>
std::vector<PathGeometry::Crossing> Crossings(const std::vector<PathGeometry::PathPoint>& a,
                                              const std::vector<PathGeometry::PathPoint>& b, Accept accept) {
    std::vector<PathGeometry::Crossing> out;
    auto va = Vertices(a), vb = Vertices(b);
    for (size_t m = 0; m + 1 < va.size(); ++m) {
        for (size_t n = 0; n + 1 < vb.size(); ++n) {
            Vector2 a0 = At(a, va[m]), a1 = At(a, va[m + 1]), b0 = At(b, vb[n]), b1 = At(b, vb[n + 1]);
            // Cheap box test first, since the loops visit every pair of segments.
            if (std::max(a0.x, a1.x) < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) < std::min(a0.x, a1.x) ||
                std::max(a0.y, a1.y) < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) < std::min(a0.y, a1.y))
                continue;
            // The predicate sees the segments' start indices, so a gap limit holds only to about
            // one stride.
            if (!accept(va[m], vb[n])) continue;
            auto hit = Intersect(a0, a1, b0, b1);
            if (!hit) continue;
            PathGeometry::Crossing c;
            // Interpolates between the real corner indices, as the last segment may be shorter: a
            // hit at 0.25 between 40 and 60 gives 45.
            c.first = int32_t(std::lround(float(va[m]) + hit->first * float(va[m + 1] - va[m])));
            c.later = int32_t(std::lround(float(vb[n]) + hit->second * float(vb[n + 1] - vb[n])));
            c.angle = AngleBetween(a1 - a0, b1 - b0);
            c.at = a0 + (a1 - a0) * hit->first;
            // Both indices must be close for a repeat. A third pass through the same place differs
            // in one of them and stays a crossing of its own.
            bool repeat = std::any_of(out.begin(), out.end(), [&](const PathGeometry::Crossing& o) {
                return std::abs(o.first - c.first) < kSameCrossing && std::abs(o.later - c.later) < kSameCrossing;
            });
            if (!repeat) out.push_back(c);
        }
    }
    // Hits within one segment of a are found in the order of b, so `first` can still be out of
    // order here.
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return out;
}

bool NearCrossing(const std::vector<PathGeometry::Crossing>& crossings, int32_t i, int32_t j, int32_t reach,
                  bool samePath) {
    for (const auto& c : crossings) {
        if (std::abs(i - c.first) <= reach && std::abs(j - c.later) <= reach) return true;
        // On a single path either point may belong to the earlier pass, so the swapped pairing is
        // tested as well.
        if (samePath && std::abs(j - c.first) <= reach && std::abs(i - c.later) <= reach) return true;
    }
    return false;
}

template <class Accept>
std::optional<PathGeometry::NearPass> Closest(const std::vector<PathGeometry::PathPoint>& a,
                                              const std::vector<PathGeometry::PathPoint>& b, Accept accept) {
    std::optional<PathGeometry::NearPass> best;
    for (size_t i = 0; i < a.size(); i += kStride) {
        Vector2 p = At(a, i);
        for (size_t j = 0; j < b.size(); j += kStride) {
            float d2 = (p - At(b, j)).SqrMagnitude();
            // The distance test comes before accept, which may walk the whole crossing list. On a
            // tie the earlier pair stays.
            if (best && d2 >= best->distance * best->distance) continue;
            if (!accept(int32_t(i), int32_t(j))) continue;
            best = PathGeometry::NearPass{std::sqrt(d2), int32_t(i), int32_t(j)};
        }
    }
    return best;
}

}  // namespace

std::vector<PathGeometry::Crossing> PathGeometry::SelfCrossings(const std::vector<PathPoint>& path, int32_t minGap) {
    // j > i reports each crossing once, with the earlier pass first, and keeps the unsigned
    // subtraction from wrapping.
    return Crossings(path, path, [minGap](size_t i, size_t j) { return j > i && int32_t(j - i) > minGap; });
}

std::vector<PathGeometry::Crossing> PathGeometry::CrossingsBetween(const std::vector<PathPoint>& a,
                                                                  const std::vector<PathPoint>& b) {
    return Crossings(a, b, [](size_t, size_t) { return true; });
}

std::optional<PathGeometry::NearPass> PathGeometry::ClosestPass(const std::vector<PathPoint>& path,
                                                               const std::vector<Crossing>& crossings,
                                                               int32_t minGap, int32_t crossingReach) {
    return Closest(path, path, [&](int32_t i, int32_t j) {
        // Empty result when no sampled pair is accepted, for instance on a path shorter than
        // minGap.
        return j - i > minGap && !NearCrossing(crossings, i, j, crossingReach, true);
    });
}

std::optional<PathGeometry::NearPass> PathGeometry::ClosestPassBetween(const std::vector<PathPoint>& a,
                                                                      const std::vector<PathPoint>& b,
                                                                      const std::vector<Crossing>& crossings,
                                                                      int32_t crossingReach) {
    return Closest(a, b, [&](int32_t i, int32_t j) { return !NearCrossing(crossings, i, j, crossingReach, false); });
}

PathGeometry::NearPass PathGeometry::Clearance(const std::vector<PathPoint>& path, Vector2 place) {
    // Looks at every point without a stride. An empty path returns the starting value, distance
    // 1e9 at index 0.
    NearPass best{1e9f, 0, 0};
    for (size_t i = 0; i < path.size(); ++i) {
        float d = Vector2::Distance(place, At(path, i));
        if (d < best.distance) best = NearPass{d, int32_t(i), int32_t(i)};
    }
    return best;
}

}  // namespace levelgen
