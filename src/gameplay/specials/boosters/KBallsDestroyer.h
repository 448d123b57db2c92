#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
    // Marbles visited by the every-second rule.
    static inline int32_t counter = 0;
    static inline engine::Vector3 leftPoint{}, rightPoint{};
    static inline engine::Vector3 upLeftPoint{}, upRightPoint{}, downLeftPoint{}, downRightPoint{};
    // Length of the strip, in aim lengths.
    static constexpr float DestroyInWidthRange = 15.0f;

    // Tints of the colour-change effect.
    static constexpr engine::Color red{1.0f, 0.3f, 0.3f, 1.0f};
    static constexpr engine::Color yellow{1.0f, 0.95f, 0.3f, 1.0f};
    static constexpr engine::Color blue{0.3f, 0.6f, 1.0f, 1.0f};
    static constexpr engine::Color green{0.2f, 0.85f, 0.2f, 1.0f};
    static constexpr engine::Color purple{0.6f, 0.2f, 0.85f, 1.0f};
    static constexpr engine::Color orange{1.0f, 0.5f, 0.05f, 1.0f};
    // What the running destroy sweep covers, for the level's trace ("circle", "wedge" ...).
    static inline const char* areaName = "area";
    // The effect copies the rules spawn; empty or unregistered names spawn nothing.
    static inline std::string lightningBoltTemplate = "LightningBolt";
    static inline std::string colorChangerBoltTemplate = "ColorChangerBolt";

    // The destroy sweep over every path, then one booster report to the rechainer.
    static void DestroyAllBallsIfCondition(const ConditionDelegate& condition, bool destroyAll);
    static void DestroyAllBallsInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath,
                                                 bool destroyAll);
    // The colour sweep: marbles of codes 1 to 199 meeting the condition take ballTypeToMatch's
    // colour digit and keep their kind.
    static void ColorAllBallsIfCondition(const ConditionDelegate& condition);
    static void ColorAllBallsInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath);

    // Layer sweeps: all ice, or the gum, comes off where the condition holds; nothing is counted.
    static void RemoveFrozenInRadius(const ConditionDelegate& condition);
    static void RemoveFrozenInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath);
    static void RemoveGummyInRadius(const ConditionDelegate& condition);
    static void RemoveGummyInPathIfCondition(const ConditionDelegate& condition, KLevelPath& levelPath);
    static void RemoveFrozenInRadius(float x, float y, double radius);
    static void RemoveGummyInRadius(float x, float y, double radius);

    static void DestroyInRadius(engine::Vector3 position, double radius);
    // The wedge from the shooter towards touchPosition, `angle` radians wide each side of the
    // line through the turned points (the boosters' 10 admits 32.96 degrees of the aim).
    static void DestroyInAngle(engine::Vector3 touchPosition, float angle);
    static void DestroyInWidth(engine::Vector3 positionOfShooter, engine::Vector3 positionOfShooterBall, float width);
    static void DestroyEverySecond();
    static void DestroyAllSameColor(KBallType type);
    static void DestroyAllBalls();
    static void ColorInRadius(engine::Vector3 position, double radius, KBallType ballType);

    // Strictly inside the circle, in the board's plane.
    static bool ConditionIsInArea(const KBall& ball);
    // Inside the circle; spawns the colour-change effect at the marble.
    static bool ConditionIsInAreaPusExtraEffects(KBall& ball);
    static bool ConditionIsInAngle(const KBall& ball);
    static bool ConditionIsInAngle(engine::Vector3 point);
    static bool ConditionIsInRectangle(const KBall& ball);
    static bool ConditionIsInRectangle(engine::Vector3 targetPosition);
    static bool ConditionIsEverySecond(KBall& ball);
    static bool ConditionIsSameColor(const KBall& ball);
    static bool ConditionIsColor(const KBall& ball, KBallType type);

    // Turns p about pivot by `angle` radians counter-clockwise in the x-y plane.
    static engine::Vector3 RotatePoint(engine::Vector3 pivot, float angle, engine::Vector3 p);
    static bool isLeft(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    static bool isRight(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
    // The colour-change tint of a code; none for codes without a colour.
    static std::optional<engine::Color> TintOf(KBallType type);
};
