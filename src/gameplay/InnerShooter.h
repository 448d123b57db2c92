#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "gameplay/KBallType.h"

namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class KBall;
class KShooter;

// The model of the chosen shooter: it holds the current and the next marble in its two roots,
// plays the shooter's animations and tints its horns with the current marble's colour.
class InnerShooter : public engine::Component {
public:
    struct SpriteHolder {
        std::vector<engine::SpritePtr> sprites;
    };

    static constexpr float BallZOffset = -3;
    static constexpr float NextBallScale = 0.75f;
    static constexpr engine::Color _blueColor{0.23f, 0.82f, 1, 1};
    static constexpr engine::Color _greenColor{0.56f, 0.95f, 0.24f, 1};
    static constexpr engine::Color _orangeColor{1, 0.5f, 0.1f, 1};
    static constexpr engine::Color _purpleColor{0.5f, 0, 0.5f, 1};

    // The model template of the shooter every player starts with, and its animator controller.
    static constexpr const char* DefaultModelTemplate = "Shooters/Default/Shooter";
    static constexpr const char* AnimatorControllerName = "Shooter";
    static constexpr const char* CurrentBallControllerName = "ShooterCurrentBall";
    static void BuildDefaultModel(engine::GameObject& root);
    // How one shooter's model looks; the models differ only in colours and proportions.
    struct Look {
        std::string id;
        engine::Color body, trim;
        engine::Color mark;  // the power's mark on the brow; none when transparent
        float width = 1;
    };
    static const std::vector<Look>& Looks();
    static std::string ModelTemplate(const std::string& shooterId);
    static void BuildModel(engine::GameObject& root, const Look& look);
    // "Shooters/<id>/Shooter" for every shooter of the roster.
    static void RegisterModels();

    // The horn tint for a code: colours 1-6 and their variants by the last digit, else white.
    static engine::Color HornColor(KBallType type);
    // Which of the six sprite sets matches a horn colour (red 0 ... orange 5, anything else 0).
    static int32_t SpriteSetIndex(KBallType type);
    // A booster rides on the marble as a named child.
    static bool IsBoosterBall(const KBall* ball);
    static bool IsChakraBall(KBallType type);

    std::vector<engine::SpriteRenderer*> colorableParts;
    std::vector<SpriteHolder> colorablePartsObjects;
    std::vector<engine::SpriteRenderer*> colorableRenderers;
    engine::GameObject* currentBallToShootRoot = nullptr;
    engine::GameObject* nextBallToShootRoot = nullptr;
    engine::Animator* animator = nullptr;
    engine::RoutineHandle colorChangerRoutine;
    engine::ParticleSystem* trailParticles = nullptr;
    engine::ParticleSystem* dustParticles = nullptr;
    KBall* currentBallToShoot = nullptr;
    KBall* nextBallToShoot = nullptr;

    // Called by the swap animation.
    void ReplaceBallForShootAndCurrentBall();
    void ColorHornsToMatchBall(const KBall* ball);
    bool IsBoosterBall() const { return IsBoosterBall(currentBallToShoot); }
    // Called by the entry animation when the shooter lands.
    void ShooterDust();
    engine::Routine BodySlam();
    engine::Routine LerpColorsHorns(engine::Color colour, float speed);

    // The entry has not landed yet.
    bool waitingForLanding() const { return waitingForLanding_; }

    // Places a marble in a root at the marbles' depth, turned like the shooter.
    static void PlaceInRoot(KBall& ball, engine::GameObject& root, float scale);

    void Awake() override;

private:
    KShooter* Shooter() const;
    engine::Routine RemoveTrailAfter(float seconds);

    bool waitingForLanding_ = false;
};
