#pragma once

#include <string>
#include <vector>

#include "PathGeometry.h"
#include "engine/Math.h"

namespace levelgen {

// A picture of one path file for review: the board, each path as a marble-wide band shaded
// from its entrance (light) to its hole (dark), its crossings, the shooter's places, the boss
// stands and the lucky-charm places. 100 pixels per world unit.
class PathPicture {
public:
    struct Content {
        std::vector<std::vector<PathGeometry::PathPoint>> paths;
        std::vector<engine::Vector2> crossings;
        std::vector<engine::Vector2> shooter;
        std::vector<engine::Vector2> stands;
        std::vector<engine::Vector2> flowers;
    };

    // False when the picture cannot be drawn or written.
    static bool Save(const Content& content, const std::string& pngFile);
};

}  // namespace levelgen
