#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PathGeometry.h"
#include "gameplay/KLevel.h"
#include "gameplay/LevelData.h"
#include "gameplay/LevelElements.h"

namespace levelcheck {

using PathPoint = levelgen::PathGeometry::PathPoint;

// One path as the level builds it: its points and the crossing lists it ends up with (the file's
// own, plus those with the other path on a two-path level).
struct BuiltPath {
    std::vector<PathPoint> points;
    std::vector<int32_t> pathCrosses;          // first passes
    std::vector<int32_t> pathCrossesBackward;  // later passes
    std::vector<int32_t> storedForward, storedBackward;  // as the file lists them
};

// A path file as loaded: its places and its built paths.
struct BuiltPathFile {
    int32_t number = 0;
    bool isSpline = false;
    LevelElements elements;
    std::vector<BuiltPath> paths;
};

// A level as loaded: its record, its table entry, its path file.
struct LoadedLevel {
    int32_t number = 0;
    KLevel record;
    LevelData entry;
    const BuiltPathFile* paths = nullptr;
};

// The static checks of one level: what makes a level broken or unfair before anyone plays it.
// Each returns one line per problem, empty when the level is sound.
class LevelChecks {
public:
    static constexpr float pathMargin = 0.32f;      // a marble's radius: the whole band in view
    static constexpr float holeMargin = 0.45f;      // the hole picture
    static constexpr float shooterClearance = 1.0f;  // room for the shooter and its aim
    static constexpr float standRadius = 0.55f;
    static constexpr float passGap = 0.66f;          // two passes side by side: a marble and a hair
    static constexpr float minCrossingAngle = 30.0f;
    static constexpr int32_t startNoHit = 960;       // a hit this near the entrance is no hit
    static constexpr int32_t holeNoHit = 640;        // nor this near the hole
    static constexpr int32_t crossingNoHit = 800;    // nor this near a crossing
    static constexpr float maxStartShare = 0.7f;     // of the path the opening rush may fill
    static constexpr float maxSpeedUpShare = 0.75f;  // and the speed-up mode's run-out

    static std::vector<std::string> All(const LoadedLevel& level);

    static std::vector<std::string> Record(const LoadedLevel& level);
    static std::vector<std::string> Colours(const LoadedLevel& level);
    static std::vector<std::string> Roles(const LoadedLevel& level);
    static std::vector<std::string> PathFits(const LoadedLevel& level);
    static std::vector<std::string> Geometry(const BuiltPathFile& file);
    static std::vector<std::string> Crossings(const BuiltPathFile& file);
    // Holes, entrances and shooter places that the level camera would put under a HUD element (or
    // off the screen), on the portrait and landscape reference screens.
    static std::vector<std::string> HUDClearance(const BuiltPathFile& file);
    static constexpr float shooterRadius = 0.65f;  // the shooter's body

    // Path points the front marble has covered when the opening rush has slowed to the normal
    // speed: the start marbles enter at the start speed, then the chain slows by 10 a step.
    static int64_t StartRunOut(const KLevel& record);
    // The same for the speed-up mode on a path of `points` points: the front rushes in at the
    // speed-up speed to the ending share of the path, then the chain slows by 8 a step.
    static int64_t SpeedUpRunOut(const KLevel& record, int64_t points);
};

}  // namespace levelcheck
