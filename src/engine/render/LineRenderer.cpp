/*
 * Turns a list of points into a ribbon of triangles with two vertices per point, and can thin that
 * list beforehand. Draw rebuilds the mesh from the points on each call, so a changed point or
 * width shows in the next draw without a further step. Per-point widths and colours count only
 * while their lists are as long as the point list; otherwise the start and end values are blended
 * by distance along the line. Lengths use x and y alone, so z affects neither blend nor shape.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TransformMath.h"

namespace engine {

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return positions_[static_cast<size_t>(i)];
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    // Writing never grows the line: an index outside the current count is ignored, so
    // SetPositionCount has to come first.
    if (i < 0 || i >= positionCount()) return;
    positions_[static_cast<size_t>(i)] = p;
}

float LineRenderer::FractionAt(int i) const {
    const int n = positionCount();
    if (i <= 0 || n < 2) return 0;
    float along = 0, total = 0;
    // Points (0,0), (3,0) and (3,1) put point 1 at 3 / 4 = 0.75. An index past the end adds every
    // step to both sums.
    for (int k = 1; k < n; ++k) {
        const float step = Vector2::Distance(positions_[static_cast<size_t>(k)].xy(),
                                             positions_[static_cast<size_t>(k - 1)].xy());
        total += step;
        if (k <= i) along += step;
    }
    return total > 1e-9f ? along / total : 0;
}

float LineRenderer::WidthAt(int i) const {
    if (pointWidths_.size() == positions_.size() && i >= 0 && i < positionCount())
        return pointWidths_[static_cast<size_t>(i)];
    return Mathf::LerpUnclamped(startWidth_, endWidth_, FractionAt(i));
}

Color LineRenderer::ColorAt(int i) const {
    if (pointColors_.size() == positions_.size() && i >= 0 && i < positionCount())
        return pointColors_[static_cast<size_t>(i)];
    return Color::Lerp(startColor_, endColor_, FractionAt(i));
}

namespace {
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of almost no length is treated as a point, which avoids a division by nearly zero
    // below.
    if (len2 < 1e-12f) return Vector2::Distance(p, a);
    // Clamping keeps the nearest point on the segment, so a point beyond an end is measured to
    // that end.
    float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return Vector2::Distance(p, a + ab * t);
}

void MarkKept(const std::vector<Vector3>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    // Starting below zero lets the first inner point win even at distance 0, so index moves off
    // first before it is used to split.
    float worst = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = DistanceToSegment(pts[i].xy(), pts[first].xy(), pts[last].xy());
        if (d > worst) worst = d, index = i;
    }
    // With (0,0), (1,0.1), (2,0) and a tolerance of 0.2 the middle point is dropped; at 0.05 it is
    // kept and both halves are checked again.
    if (worst > tol) {
        keep[index] = true;
        MarkKept(pts, first, index, tol, keep);
        MarkKept(pts, index, last, tol, keep);
    }
}
}  // namespace

void LineRenderer::Simplify(float tolerance) {
    if (positions_.size() < 3) return;
    std::vector<bool> keep(positions_.size(), false);
    keep.front() = keep.back() = true;
    MarkKept(positions_, 0, positions_.size() - 1, tolerance, keep);
    // Per-point widths and colours go with their points.
    auto kept = [&](auto& values) {
        // A list of another length does not describe these points one by one, so it is left alone.
        if (values.size() != keep.size()) return;
        std::remove_reference_t<decltype(values)> out;
        for (size_t i = 0; i < values.size(); ++i)
            if (keep[i]) out.push_back(values[i]);
        values = std::move(out);
    };
    kept(pointWidths_);
    kept(pointColors_);
    kept(positions_);
}

void LineRenderer::Draw(RenderContext& context, const Affine2& worldToDevice) {
    size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector2> pts(n);
    Affine2 toWorld = worldSpace_ ? Affine2{} : LocalToWorld(transform());
    for (size_t i = 0; i < n; ++i) pts[i] = toWorld.Apply(positions_[i].xy());
    // Repeating the first point makes the closing segment an ordinary one; count is then n + 1.
    if (loop_) pts.push_back(pts.front());
    size_t count = pts.size();

    std::vector<float> along(count, 0);
    for (size_t i = 1; i < count; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i], pts[i - 1]);
    // A line whose points coincide divides by 1 instead of 0, which leaves t at 0 throughout.
    float total = along.back() > 1e-9f ? along.back() : 1.f;

    vertices_.clear();
    indices_.clear();
    const bool perPointWidths = pointWidths_.size() == n, perPointColors = pointColors_.size() == n;
    auto segmentNormal = [&](size_t a, size_t b) {
        Vector2 d = (pts[b] - pts[a]).Normalized();
        return Vector2{-d.y, d.x};
    };
    for (size_t i = 0; i < count; ++i) {
        Vector2 normal;
        float miter = 1;
        if (i == 0) {
            normal = segmentNormal(0, 1);
        } else if (i == count - 1) {
            normal = segmentNormal(i - 1, i);
        } else {
            Vector2 n1 = segmentNormal(i - 1, i), n2 = segmentNormal(i, i + 1);
            normal = (n1 + n2).Normalized();
            // When the line doubles back the two normals cancel out, so the incoming one is used.
            if (normal.SqrMagnitude() < 1e-6f) normal = n1;
            float dot = Vector2::Dot(normal, n1);
            // Stretching the offset keeps the ribbon's width through a bend: a right angle has dot
            // 0.707 and miter 1.41.
            miter = dot > 0.25f ? 1.f / dot : 4.f;  // a sharp turn gets a capped miter
        }
        float t = along[i] / total;
        // The closing point of a loop is the first point again.
        const size_t point = i % n;
        const float width =
            perPointWidths ? pointWidths_[point] : Mathf::LerpUnclamped(startWidth_, endWidth_, t);
        float half = width * widthMultiplier_ * 0.5f * miter;
        Color32 color =
            Color32::From(perPointColors ? pointColors_[point] : Color::Lerp(startColor_, endColor_, t));
        Vector2 left = worldToDevice.Apply(pts[i] + normal * half);
        Vector2 right = worldToDevice.Apply(pts[i] - normal * half);
        vertices_.push_back({left, color, {t, 0}});
        vertices_.push_back({right, color, {t, 1}});
        if (i > 0) {
            // Point i owns vertices 2i (left) and 2i + 1 (right). For i = 1 the quad back to point
            // 0 is triangles 0, 1, 3 and 0, 3, 2.
            int b = static_cast<int>(i * 2);
            indices_.insert(indices_.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
        }
    }
    context.DrawMesh(texture_.get(), vertices_, indices_);
}

}  // namespace engine
