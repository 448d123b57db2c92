#pragma once

#include <vector>

#include "engine/Math.h"
#include "gameplay/BallPath.h"
#include "gameplay/VectorJsonCodec.h"

// The content of a path file: the paths of a level and the places around them.
struct LevelElements {
    std::vector<BallPath> paths;
    std::vector<engine::Vector2> shooterPositions;
    std::vector<engine::Vector2> flowerCoordinates;
    std::vector<engine::Vector2> vizozudCoordinates;
    std::vector<engine::Vector2> smallDecorations;
    std::vector<engine::Vector2> mediumDecorations;

    template <class F>
    void JsonFields(F& f) {
        f.field("paths", paths);
        f.field("shooterPositions", shooterPositions);
        f.field("flowerCoordinates", flowerCoordinates);
        f.field("vizozudCoordinates", vizozudCoordinates);
        f.field("smallDecorations", smallDecorations);
        f.field("mediumDecorations", mediumDecorations);
    }
};
