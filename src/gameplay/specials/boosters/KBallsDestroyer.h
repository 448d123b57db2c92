#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "gameplay/KBallType.h"

class KBall;
class KLevelPath;

// Turns an area of the board into marbles: walks every marble of every path, asks a condition,
// and destroys (or recolours) those that meet it. Frozen marbles lose a layer, gummy ones their
// gum, and collectable kinds (1001 and up) are never destroyed. The working fields keep their
// values after an operation, so an area can be tested again right afterwards.
class KBallsDestroyer {
public:
    using ConditionDelegate = std::function<bool(KBall&)>;

    // Marbles destroyed by the running destroy sweep and the sum of their positions.
    static inline int32_t sum = 0;
    static inline engine::Vector3 position{};
    static inline KBallType ballTypeToMatch = KBallType::any;
    static inline engine::Vector3 areaPosition{};
    static inline double areaRadius = 0;

    // The destroy sweep over every path, then one booster report to the rechainer.
    static void DestroyAllBallsIfCondition(const ConditionDelegate& condition, bool destroyAll);
    static void DestroyAllBallsInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath,
                                                 bool destroyAll);
    // The colour sweep: marbles of codes 1 to 199 meeting the condition take ballTypeToMatch's
    // colour digit and keep their kind.
    static void ColorAllBallsIfCondition(const ConditionDelegate& condition);
    static void ColorAllBallsInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath);

    static void DestroyInRadius(engine::Vector3 position, double radius);
    static void ColorInRadius(engine::Vector3 position, double radius, KBallType ballType);

    // Strictly inside the circle, in the board's plane.
    static bool ConditionIsInArea(const KBall& ball);
};
