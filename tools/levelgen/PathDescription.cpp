/*
 * Builds the content of a path file from its description: each listed shape becomes waypoints,
 * then a spline, then a spline with its self-crossings stored. The crossings are found on the
 * sampled points from PointsOf, so they belong to that exact spline and spacing and must be stored
 * again whenever either changes. The places around the paths are read separately, and the first
 * error ends the whole read.
 */
#include "PathDescription.h"

#include "PathShapes.h"
#include "gameplay/BezierSpline.h"

namespace levelgen {

using engine::Json;
using engine::Result;

namespace {

Result<std::vector<engine::Vector2>> Places(const Json& d, const char* key) {
    std::vector<engine::Vector2> out;
    auto it = d.find(key);
    // A missing key gives an empty list and no error; Read decides which places are required.
    if (it == d.end()) return out;
    if (!it->is_array()) return Result<std::vector<engine::Vector2>>::Fail(std::string("\"") + key + "\" must be a list");
    for (const Json& p : *it) {
        // Checked before the conversion below, since get<float> throws on a value that is not a
        // number.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return Result<std::vector<engine::Vector2>>::Fail(std::string("\"") + key + "\": a place must be [x, y]");
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

}  // namespace

std::vector<PathGeometry::PathPoint> PathDescription::PointsOf(const BallPath& path) {
    BezierPathSystem::BezierSpline spline;
    spline.SetupBezierSpline(path.points, path.modes);
    std::vector<PathGeometry::PathPoint> out;
    for (const engine::Vector3& p : spline.GetNormalizedPoints(PathGeometry::pointSpacing)) out.push_back({p.x, p.y, p.z});
    return out;
}

void PathDescription::StoreCrossings(BallPath& path) {
    // Cleared first, so a second call replaces the crossings instead of adding to them.
    path.intersectionsForward.clear();
    path.intersectionsBackward.clear();
    // Both lists grow together, so the same index in each refers to the same crossing.
    for (const auto& c : PathGeometry::SelfCrossings(PointsOf(path))) {
        path.intersectionsForward.push_back(c.first);
        path.intersectionsBackward.push_back(c.later);
    }
}

Result<LevelElements> PathDescription::Read(const Json& d) {
    using R = Result<LevelElements>;
    if (!d.is_object()) return R::Fail("the description must be an object");
    auto paths = d.find("paths");
    if (paths == d.end() || !paths->is_array() || paths->empty()) return R::Fail("\"paths\" must list one or more paths");
    LevelElements elements;
    for (size_t i = 0; i < paths->size(); ++i) {
        auto waypoints = PathShapes::Waypoints((*paths)[i]);
        if (!waypoints) return R::Fail("path " + std::to_string(i + 1) + ": " + waypoints.error());
        BallPath path = PathShapes::SplineThrough(*waypoints);
        // Needs the finished spline, because the crossings come from its points.
        StoreCrossings(path);
        elements.paths.push_back(std::move(path));
    }
    auto shooter = Places(d, "shooter");
    auto stands = Places(d, "stands");
    auto flowers = Places(d, "flowers");
    // All three results are tested before any is dereferenced below. With several errors, the
    // shooter's is reported first, then the stands', then the flowers'.
    for (const auto* places : {&shooter, &stands, &flowers})
        if (!*places) return R::Fail(places->error());
    // Only the shooter is required; stands and flowers may stay empty.
    if (shooter->empty()) return R::Fail("\"shooter\" must give the shooter's place");
    elements.shooterPositions = *shooter;
    elements.vizozudCoordinates = *stands;
    elements.flowerCoordinates = *flowers;
    return elements;
}

}  // namespace levelgen
