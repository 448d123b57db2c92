#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "gameplay/VectorJsonCodec.h"

// One path of a path file. Spline files hold control points, their modes and the stored
// self-crossings; older files hold guide points in pixels of a 1366 by 768 screen.
struct BallPath {
    std::vector<int32_t> modes;
    std::vector<engine::Vector3> points;
    std::vector<int32_t> intersectionsForward;
    std::vector<int32_t> intersectionsBackward;
    std::vector<engine::Vector3> boundingPoints;

    template <class F>
    void JsonFields(F& f) {
        f.field("modes", modes);
        f.field("points", points);
        f.field("intersectionsForward", intersectionsForward);
        f.field("intersectionsBackward", intersectionsBackward);
        f.field("boundingPoints", boundingPoints);
    }
};
