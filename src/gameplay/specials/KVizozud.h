#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class VizozudTarget;

// The boss of a boss level. He stands on one of the level's stands beside the paths; a shot
// marble reaching him takes a point of health from that stand, and a stand without health falls.
// He teleports between the stands at random times, after hits when the level asks, and whenever
// his stand falls. The level is won when no stand is left.
class KVizozud : public engine::Component {
public:
    struct VizozudInstance {
        int32_t health = 0;  // hits still needed on this stand
        engine::Vector2 position;
    };
    struct VizozudData {
        std::vector<VizozudInstance> instances;
        float randomJumpTime = 0;  // mean seconds between timed jumps; 0: none
        bool vizozudJumpOnEveryHit = false;
    };
    enum class VizozudStates : int32_t { FLYING = 1, STANDING = 2 };

    static constexpr float SecondsToWaitForVizozudAnimationToFinish = 0.2f;
    static constexpr float StandRadius = 0.55f;
    static constexpr float MarbleRadius = 0.32f;
    static constexpr float LandingDepth = -3;
    // The boss and every piece of him, made in code.
    static constexpr const char* TemplateName = "Vizozud";
    static constexpr const char* StandTemplateName = "VizozudStand";
    static constexpr const char* CharacterTemplateName = "VizozudCharacter";
    static constexpr const char* TargetTemplateName = "VizozudTarget";

    static VizozudData vizozudData;
    static inline int32_t currentVizozudInstanceIndex = 0;
    static inline int32_t vizozudHitCounter = 0;
    static inline KVizozud* instance = nullptr;
    // Stand choices and jump times; one for the process, seeded by a seeded run.
    static engine::Random& randomGenerator();

    // For every level load. Only a boss level with all three arrays present gets stands; any
    // other level clears the data. False when a boss level yields no stand (a level that could
    // never be won).
    static bool LoadData(const std::vector<engine::Vector2>& cooridnates, const std::vector<bool>& vizozudPositionUsed,
                         const std::vector<int32_t>& vizozudHealth, int32_t vizozudJumpTime,
                         bool vizozudJumpOnEveryHit, bool isSplinePath);
    // Creates the boss object from the level's template.
    static void LoadVizozudAddons();
    static void RegisterTemplates();

    // 0 once the boss is defeated.
    static int32_t GetNumerOfStandsLeft();
    // The health left over every stand.
    static int32_t GetHealthLeft();
    static const VizozudData& GetVizozudData() { return vizozudData; }
    static float GetStandRadius() { return StandRadius; }
    float GetNextTimeFly() const { return nextTimeToFly; }
    // Seconds of the level during which the chains moved forward.
    static float ForwardTime();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The teleport's moment: the character appears at the landing point.
    void FlyTowardsNextStand();
    // The end of level's win: the defeat, whose end opens the result.
    void PlayDefeat();

    VizozudStates currentState() const { return currentState_; }
    engine::Vector3 flyToPosition() const { return flyToPosition_; }
    engine::GameObject* character() const { return VizozudCharactedInGame; }
    const std::vector<engine::GameObject*>& stands() const { return InstancesStandInGame; }
    // Fallen stands, first fallen first.
    const std::vector<engine::GameObject*>& removedStands() const { return InstancesRemovedStandInGame; }
    int32_t bonusPointForHittedStand() const { return bonusPointForHittedStand_; }
    VizozudTarget* target() const { return vizozudTarget; }

    std::string instanceStand = StandTemplateName;
    std::string instanceVizozudCharacter = CharacterTemplateName;
    std::string targetTemplate = TargetTemplateName;

private:
    bool ShouldFlyToNextStand() const;
    void SetNextFlyingTime();
    void SetFlyToPosition();
    void SetNextRandomStand(bool afterRemoval);
    void FlyTo();
    void CheckIfHit();
    void Landed();
    void IdleJump();
    engine::Routine TutorialSignal();
    // "stand N", N its place in the level's list, for the level's trace.
    std::string StandName(int32_t index) const;

    engine::Animator* VizozudCahracterAnimator = nullptr;
    engine::GameObject* VizozudCharactedInGame = nullptr;
    std::vector<engine::GameObject*> InstancesStandInGame;
    std::vector<engine::GameObject*> InstancesRemovedStandInGame;
    std::vector<float> initialHealthIncrement;
    VizozudTarget* vizozudTarget = nullptr;
    bool startCalculatingHealth = false;
    engine::Vector3 flyToPosition_;
    float time = 0;
    float vizozudJumpInterval = 5;
    VizozudStates currentState_ = VizozudStates::FLYING;
    float nextTimeToFly = 0;
    int32_t bonusPointForHittedStand_ = 0;
};
