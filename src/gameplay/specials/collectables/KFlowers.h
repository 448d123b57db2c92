#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/specials/collectables/InGameCollectable.h"

class KBall;

// The lucky charms of the running level: when the next one may appear, which coordinates are
// taken, and how many were hit. A charm only appears where marbles hide it from the shooter.
// All state is the running level's; StartInit sets it afresh.
class KFlowers {
public:
    // Path points per straight piece standing in for a stretch of marbles in the sight test.
    static constexpr int32_t flowerStep = 3000;

    static inline float nextCreationTime = 0;
    // One per usable charm coordinate; empty when the level cannot show charms.
    static inline std::vector<bool> positionTaken;
    static inline int32_t flowersCreated = 0;
    // The last coordinate tried or used.
    static inline int32_t RRcounter = 0;
    // Failed attempts in a row; below zero, the checks still to wait.
    static inline int32_t creationFailed = 0;
    static inline int32_t hittedFlowersCounter = 0;

    static void StartInit();
    // One check; the controller runs it once per path on every fixed step.
    static void CheckFlowers();
    static void CreateFlowerInLevel();
    // Whether a stretch of marbles crosses the line from the shooter to the coordinate.
    static bool AreBallsBlockingFlower(int32_t tempRndFlowerPlace);
    static void FlowerDestroyed(int32_t index);

    // The charm template and its procedural look.
    static void RegisterTemplates();
    static constexpr const char* kTemplateName = "Flower";
    static constexpr const char* kBlowTemplateName = "FlowerBlow";

private:
    static float LevelTime();
    static float DrawDelay();
};

// One lucky charm on the board. Only the shot marble takes it.
class KFlowerNew : public InGameCollectable {
public:
    static constexpr const char* kExpireClip = "FlowerExpire";

    // Boosters, powers and bullets pass a charm by; its Collect would do nothing anyway.
    KFlowerNew() { canCollectByBoosters = false; }

    int32_t positionIndexOnLevel = -1;
    std::string flowerBlow = KFlowers::kBlowTemplateName;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SpriteRenderer> charmImage;

    void Start() override;

    void PlayerHitCollectable(KBall* shooterBall) override;
    void Collect(bool) override {}
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) override {}

    void StartFlower(float timeOfLife);
    void FlowerCoroutine(float timeOfLife) { StartFlower(timeOfLife); }
    void ShowScore();
    void DoExplodeEffect();
    static int32_t CalculateScoreForFlowerCollect();
    bool AlreadyDestroying();

    bool destroyingInProgress() const { return _destroyingInProgress; }

private:
    engine::Routine Life(float timeOfLife);
    // The coordinate goes free once per charm: at the hit or at the end of its life.
    void FreePosition();
    // During an ornament event, outside the arena, a hit sends an ornament worth ReFlowerValue.
    void SendOrnament() const;

    bool _destroyingInProgress = false;
    bool positionFreed_ = false;
};
