#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBallType.h"

class KBall;
class KShooterReplaceArea;

// The level's shooter: it turns towards the pointer, holds a current and a next marble (in its
// model, InnerShooter), fires the current one, swaps them, and jumps between platforms when the
// level has several shooter positions.
class KShooter : public MonoSingleton<KShooter> {
public:
    // A tap area of the shooter: an axis-aligned box around its object, in world units.
    struct InputCollider {
        engine::Handle<engine::GameObject> object;
        engine::Vector2 size{1, 1};
        bool enabled = true;
        bool Contains(engine::Vector3 world) const;
    };

    static constexpr float maxScale = 1.5f;
    static constexpr float minScale = 1.0f;
    // Plane speed of a platform jump, world units per second.
    static constexpr float jumpSpeed = 13;

    // Template names the shooter's scene object uses.
    static constexpr const char* ShooterTemplate = "Shooter";
    static constexpr const char* ReplaceAreaTemplate = "ShooterReplaceArea";
    static constexpr const char* LightEffectTemplate = "ShooterLight";
    // Registers the shooter's templates, the default model among them (once).
    static void RegisterTemplates();
    static void BuildTemplate(engine::GameObject& root);

    std::string LightTemplate = LightEffectTemplate;
    engine::Handle<engine::GameObject> postolje;
    engine::Vector3 translatePosition{};
    std::vector<KBallType> typeOfballsLeft;
    std::optional<std::vector<KBallType>> predefinedFirstShooterBalls;
    std::vector<InputCollider> inputColliders;
    std::string replaceAreaTemplate = ReplaceAreaTemplate;
    engine::Handle<engine::GameObject> replaceAreaRoot;
    bool isShooterChangingPosition = false;
    float distanceBetweenShooterPositions = 0;
    engine::Handle<KShooterReplaceArea> replaceAreaCurrentActive;
    engine::Handle<InnerShooter> innerShooter;
    bool tutorialAcitve = false;
    bool boosterBlocking = false;
    int32_t ballsShooted = 0;
    std::vector<engine::Handle<engine::GameObject>> replaceAreaList;
    int32_t firstLevelColorSwapsAttempted = 0;

    // The last platform made; none with a single shooter position.
    engine::GameObject* SecondShooterPlatform() const { return secondShooterPlatform_.get(); }

    // The model's marbles (none without a model).
    KBall* currentBall() const;
    KBall* nextBall() const;

    bool CanShoot() const;
    static bool BallFlying();
    bool ShotCurentBall();
    // The launch itself, without the firing checks: the current marble leaves the shooter from
    // where it sits, facing where its root faces, and becomes the level's flying marble. Returns
    // it, or none without a current marble or a running level. The next marble is not moved up.
    KBall* ReleaseCurrentBall();
    bool CheckSpecialBehaviours();
    void CreateBallForShooter();
    void CreateNextBallForShooter();
    // Turns towards a screen point (pixels, origin bottom-left).
    void SetRotationOfShooter(engine::Vector3 screenPoint);
    void SetShooterPositions(const std::vector<engine::Vector2>& positions, bool isSpline);
    void ReplaceShooter(KShooterReplaceArea& area);
    void TrySwapBalls();
    void DisableShooterForASecond();
    void ReportAnalyticsFLCSA();
    void ZeroFLCSA() { firstLevelColorSwapsAttempted = 0; }

    // The current colours to draw from are reseeded from the caller (the level's generator).
    void SeedColours(uint64_t seed) { rnd = engine::Random(seed); }

    // Touch devices ignore aim points this close to the shooter, in pixels.
    static constexpr float touchDeadZone = 80;
    // Whether the device aims with a mouse; tests switch it to play a touch device.
    static bool IsMouseDevice();
    static void SetMouseDeviceForTests(std::optional<bool> mouse);

    static void PlaySound(const std::string& name);
    // A chakra in play stops the level timer's unblocked clock.
    static void SetTimerSpecialBlock();
    // Whether a tap at this world point belongs to a platform or the swap area, not the board.
    bool TakesTap(engine::Vector3 world) const;

    void Start() override;
    void FixedUpdate() override;

protected:
    void OnAwake() override;

private:
    engine::Routine DisableForHalfASecond();
    static void StopAllFor(float seconds);
    engine::GameObject* CurrentRootParent() const;
    KBall* TakeColouredBall();
    void RestoreNormalLook(KBall& ball) const;
    void AddTrail(KBall& ball) const;

    engine::Random rnd;
    engine::Handle<engine::GameObject> secondShooterPlatform_;
};
