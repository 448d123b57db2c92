#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "gameplay/KBallType.h"
#include "gameplay/specials/InGameBallParts.h"
#include "gameplay/specials/SpecialBallEffectsTypes.h"

class KChain;
class KLevelPath;

// One marble: waiting in the shooter, flying, rotating into its place in a chain, or lying on a
// path at an integer position measured in path points. Made and recycled only by the ball pools.
class KBall : public engine::Component {
public:
    enum class BallState : int32_t {
        WAITINGFORSHOT = 0,
        WAITINGFORENTERING = 1,
        FLYING = 2,
        FLYINGINPATH = 3,
        INPATH = 4,
    };

    // The sphere's material: what the shader reads.
    struct BallMaterial {
        float Dissolve = 1.0f;
        int32_t BallID = 0;
    };

    static constexpr double DEG_TO_RAD = 0.01745329238474369;
    static const engine::Vector3 defaultPosition;
    static int32_t idCounter;

    // ---- Class tests on kind codes -------------------------------------------------------
    // Anything but a plain colour (codes above 20).
    static bool IsSpecial(KBallType type) { return ToCode(type) > 20; }
    // A colour carrying a power-up or a variant (21 to 199).
    static bool IsPowerup(KBallType type) { return ToCode(type) >= 21 && ToCode(type) <= 199; }
    static bool IsFirefly(KBallType type) { return ToCode(type) >= 11 && ToCode(type) <= 16; }
    // Collectable and blocking balls (1001 and up) are never destroyed by matches or blasts.
    static bool IsDestroyable(KBallType type) { return ToCode(type) < 1001; }
    static bool IsMatch3Destroyable(KBallType type) { return ToCode(type) > 599; }

    // Firefly, reverse, slow, stop and plus5 kinds to their plain colour; others unchanged.
    static KBallType UnspecialType(KBallType type);
    // For codes 101 to 200, the kind named by the part of the name before the first "_".
    static KBallType UnPowerUpType(KBallType type);
    // For codes of 20 or less, the kind named "<name>_<powerUp>"; codes above 20 unchanged.
    // None when that name is no kind (a power-up of a firefly marble, an unknown word).
    static std::optional<KBallType> GetPowerUpedType(KBallType type, std::string_view powerUp);

    // Equal codes, or both 199 or less and ending in the same digit.
    static bool AreCompatibleTypes(KBallType a, KBallType b);
    static bool AreEqualTypes(KBallType a, KBallType b) { return a == b; }
    // Both marbles lie on their path and their kinds are compatible.
    static bool AreCompatibleTypesInPath(const KBall* a, const KBall* b);

    // The sphere texture of a code's colour family: yellow 1, blue 2, green 3, red 4, purple 5,
    // skull 6; orange, fireflies and everything else 0.
    static int32_t GetTextureIDByType(KBallType type);

    // ---- Marble geometry ------------------------------------------------------------------
    // Planar centres at most one diameter (and a hair) apart.
    static bool AreBallsCollided(const KBall* a, const KBall* b);
    // Path positions at most one marble apart.
    static bool AreBallsCollidedInPath(const KBall* a, const KBall* b);

    // Builds the marble's fixed children (five under the marble, the sphere under the rolling
    // body) on a template root and wires a new KBall to them.
    static void BuildTemplate(engine::GameObject& root);

    KBallType Type() const { return type_; }
    void Type(KBallType type) { SetType(type); }

    // Not parked at the dead-ball position.
    bool IsOnPath() const;
    // Moves the marble `steps` points along its chain's path; false when it must be removed.
    bool MoveInPath(int32_t steps);
    bool MoveInPath(int32_t steps, KLevelPath& path);
    // Places an INPATH marble that lies on the path at its point, deeper towards the entrance.
    void SetPositionOfBall();
    void SetPositionOfBall(const KLevelPath& path);
    // One step of flight along the marble's facing direction.
    void Fly();

    void FirstRotateToPositionInPath(bool isAfterBall);
    void RotateToPositionInPath(float cx, float cy);
    bool IsInPlaceOnPath(float cx, float cy, float tx, float ty) const;

    void SetChakraBallSpeedModifier(float f) { chakraSpeedModifier = f; }
    int32_t GetBallSpeed() const;
    void UnspecialMe() { SetType(UnspecialType(type_)); }
    // Special marbles leaving the path backwards are not counted as entered any more.
    static void FixCounters(KBallType type);
    void FixSpritesThatLeftPath();

    void SetBallTexture(KBallType type);
    void DisableNormalBallTextureAndPowerUpSprite();
    void ColorBall(KBallType type, float secs);
    void DissolveRotationRoot(std::function<void()> callback);
    void PowerUpCoroutine(float timeOfPower, std::string_view typeOfPowerUp);
    static float GetPowerUpAlpha(float timer, float timeOfPower);

    void SetFrozenSprite();
    void DecrementFrozen();
    void RemoveFrozenIfNeeded();
    void SpawnFrozenFX();
    void SetGummySprite(bool wasGummy);
    void RemoveGummyIfNeeded();
    void SetPearl();
    void DePearl();

    // The marble's answer to a match; true when it will be destroyed.
    bool Match3DestroyBall(bool afterTime, float time);
    void DestroyAfterTime(float time);
    void CheckDestroyBallOnBulletHit();

    // The path of the marble's chain, or none.
    KLevelPath* GetLevelPath() const;
    std::shared_ptr<KChain> myChain() const { return myChain_.lock(); }
    void myChain(const std::shared_ptr<KChain>& chain) { myChain_ = chain; }

    // What every fixed step reads and writes of every marble on the board, first and together:
    // a full board's step waits on fetching its marbles.
    int32_t positionInPath = 0;
    int32_t lastPositionInPath = 0;
    // The sphere's roll about its up axis, in degrees (the engine's transforms turn about depth
    // only; the renderer applies it to the sphere).
    float rollAngle = 0;
    float textureOffsetX = 0;
    engine::GameObject* ballShadow = nullptr;
    BallState ballState = BallState::WAITINGFORENTERING;
    bool IsForDestroying = false;

    // The rest in the order of the marble's record.
    int32_t myId = 0;
    engine::Vector3 flyToPosition{};
    bool InPool = false;

    engine::GameObject* powerUpSprite = nullptr;
    engine::GameObject* specialBallSprite = nullptr;
    engine::GameObject* ballShadowRoot = nullptr;
    engine::GameObject* dragonfly = nullptr;
    engine::GameObject* rotationRoot = nullptr;
    engine::GameObject* ballMeshRenderer = nullptr;
    BallMaterial material;
    engine::Handle<engine::GameObject> fireflySprite;
    engine::Handle<engine::GameObject> specialArenaItemSprite;
    engine::Handle<engine::GameObject> ballTrail;
    engine::Handle<engine::GameObject> swapColorRoot;

    int32_t frozen = 0;
    bool gummy = false;
    engine::Handle<engine::GameObject> attachedGummyEffect;
    bool gummyInPath = false;
    bool isSwapColor = false;
    bool markedDetachDestruction = false;
    bool IsSpecialEffectAttached = false;
    bool IsTutorialPrefixed = false;
    bool isPowerUpAttached = false;
    float chakraSpeedModifier = 1;
    std::optional<InGameBallParts> ice;
    std::optional<InGameBallParts> gummyPart;
    std::optional<InGameBallParts> pearlPart;
    SpecialBallEffectsTypes currentIce = SpecialBallEffectsTypes::Ice1;
    double currentAngle = 0;
    double currentAngleToAdd = 0;

    // Opacity of the power-up icon during a timed power-up.
    float powerUpAlpha = 0;

private:
    engine::Routine GummyOverlayRoutine();
    engine::Routine DestroyAfterTimeRoutine(float time);
    engine::Routine ColorBallRoutine(KBallType type, float secs);
    engine::Routine DissolveRoutine(std::function<void()> callback);
    engine::Routine PowerUpRoutine(float timeOfPower);
    void ReleaseIce();
    void Destroyed();

    // Every change of kind goes through here: the skin sleeps until told.
    void SetType(KBallType type);
    KBallType type_ = KBallType::any;
    std::weak_ptr<KChain> myChain_;
};
