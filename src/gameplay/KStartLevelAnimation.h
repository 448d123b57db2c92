#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"

class KLevelPath;

// The opening of a level: on its first frame it draws every path's band (and the bridges where
// a path passes over itself or another), then brings the shooter in; when the shooter's entry
// has played it hands the shooter its input back, starts the level and removes itself.
class KStartLevelAnimation : public engine::Component {
public:
    // Name of the child line under a path object that carries the path's pattern (kept only
    // where the path crosses, so the later pass lies over the earlier one).
    static constexpr const char* kPatternLineName = "PathPattern";
    static constexpr float kSimplifyTolerance = 0.008f;
    // The object whose animator plays the shooter's entry when none was given.
    static constexpr const char* kShooterModelName = "ShooterModel";

    void Awake() override;
    void Start() override;

    // Draws one path's lines and, where it crosses, its bridges.
    void DrawPath(KLevelPath& path);
    // The bridges of a crossing path, one line per crossing, under the add-ons root.
    void SetPathAddons(KLevelPath& path);
    // Plays one of the shooter's two entries and schedules the end of the opening.
    void ShooterAnimation();
    void EndOfAnimation();

    // Operations of a travelling-particle opening, called by its clip's events.
    void EnableParticle();
    void CheckAreParticlesOnEnd();

    // Depth of point k of M on a path's lines: later stretches lie nearer the camera.
    static float LineDepth(int32_t k, int32_t M) {
        return 3.1f - 3.f * (static_cast<float>(k) + 0.1f) / static_cast<float>(M);
    }

    engine::Vector3 positionOfBall{};
    int32_t positionInPath = 0;
    std::vector<engine::Handle<KLevelPath>> pathLevel;
    std::vector<engine::Vector3> pathPoints;
    bool endOfPath = false;
    bool isParticleEnabled = false;
    std::string animName;
    float animTime = 0;
    int32_t positionsNumber = 0;

    // Where the bridges go (the path's own object when none).
    engine::Handle<engine::GameObject> addonsRoot;
    // The shooter model's animator, which plays the entry clips.
    engine::Handle<engine::Animator> shooterAnimator;
    // The shooter's input parts: switched off for the entry, back on at its end.
    std::vector<engine::Handle<engine::Component>> shooterInputColliders;
    // Crossing points of the path being drawn, on its pattern line.
    std::vector<engine::Vector3> pathCrossesCordinates;
    // Seconds from the end of the opening to the removal of its object.
    static constexpr float kRemoveDelay = 1.5f;

private:
    void SetShooterInput(bool enabled);
    engine::Routine EndAfter(float seconds);
    engine::Routine RemoveAfter(float seconds);
    static void StartLevel();
};
