/*
 * Carries one marble from the shot to its destruction. Fly moves it straight on; after a hit,
 * FirstRotateToPositionInPath fixes the starting angle and step, RotateToPositionInPath swings it
 * around the marble it hit, and IsInPlaceOnPath tells when the swing is done. From then on
 * MoveInPath turns positionInPath into a place, a turn and a roll. Kinds are number codes whose
 * last digit is the colour, and changes of kind pass through SetType so that the skin is told.
 * Ice, gum and pearl are parts borrowed from SpecialEffectsPool and handed back there, while timed
 * effects run as coroutines on the marble.
 */
#include "gameplay/KBall.h"

#include <cmath>
#include <string>

#include "engine/Time.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KBallSkin.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMaths.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KSkull.h"
#include "gameplay/specials/SpecialEffectsPool.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Scenes::SceneGame::BallPool::SpecialEffectsPool;

const Vector3 KBall::defaultPosition{1000, 1000, 1000};
int32_t KBall::idCounter = 0;

namespace {

// Centre distance of two touching marbles. It sets both the collision reach and the radius of the
// swing around a hit marble, so a change moves both.
constexpr float kDiameter = 0.64f;
constexpr double kTwoPi = 6.283185307179586;

// Splits a code into its last digit and the rest: 143 gives 3 and 140, a variant; 163 gives 160,
// which is not in the list. A plain 3 has offset 0 and is no variant either.
bool IsColourVariant(int32_t code) {
    const int32_t offset = code - code % 10;
    const int32_t colour = code % 10;
    if (colour < 1 || colour > 6) return false;
    return offset == 10 || offset == 100 || offset == 120 || offset == 140 || offset == 180;
}

Vector2 PointXY(const KLevelPath::PathPoint& p) {
    return {p[0], p[1]};
}

// Depth runs from 3 at the first point towards 0 at the last: index 50 of 200 gives 3 - 0.75 =
// 2.25. The count must not be zero; both callers check that the index lies inside the path first.
Vector3 PathPosition(const KLevelPath::PathPoint& point, int32_t index, int32_t count) {
    const float depth = 3.0f - 3.0f * static_cast<float>(index) / static_cast<float>(count);
    return {point[0], point[1], depth};
}

// Clears the part's local offset and scale, so nothing from an earlier parent carries over; the
// local rotation is left alone. A part that no longer exists, or a null parent, is skipped.
void Attach(const engine::Handle<GameObject>& part, GameObject* parent) {
    GameObject* object = part.get();
    if (!object || !parent) return;
    object->SetParent(parent, false);
    object->transform().SetLocalPosition({0, 0, 0});
    object->transform().SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- Class tests on kind codes -------------------------------------------------------------

KBallType KBall::UnspecialType(KBallType type) {
    // For example 123 becomes 3, while 3 itself and 163 come back unchanged.
    const int32_t code = ToCode(type);
    return IsColourVariant(code) ? static_cast<KBallType>(code % 10) : type;
}

KBallType KBall::UnPowerUpType(KBallType type) {
    const int32_t code = ToCode(type);
    // The range test comes first, so names of other kinds are not cut at their underscore. A name
    // without one is parsed whole, and a prefix that names no kind gives the original back.
    if (code < 101 || code > 200 || !IsDefinedKBallType(code)) return type;
    const std::string name = ToString(type);
    return ParseKBallType(std::string_view(name).substr(0, name.find('_'))).value_or(type);
}

std::optional<KBallType> KBall::GetPowerUpedType(KBallType type, std::string_view powerUp) {
    // This test precedes the one for defined kinds, so a code above 20 is returned even when it is
    // undefined; an undefined code of 20 or less gives none.
    if (ToCode(type) > 20) return type;
    if (!IsDefinedKBallType(ToCode(type))) return std::nullopt;
    return ParseKBallType(ToString(type) + "_" + std::string(powerUp));
}

bool KBall::AreCompatibleTypes(KBallType a, KBallType b) {
    if (a == b) return true;
    const int32_t ca = ToCode(a);
    const int32_t cb = ToCode(b);
    // 13 and 143 match because both end in 3. Above 199 the last digit means nothing here, and
    // just equal codes match.
    return ca <= 199 && cb <= 199 && ca % 10 == cb % 10;
}

int32_t KBall::GetTextureIDByType(KBallType type) {
    if (type == KBallType::skull_ball) return 6;
    const int32_t code = ToCode(type);
    const int32_t offset = code - code % 10;
    // Offset 10 is absent, unlike in IsColourVariant, so 13 gets texture 0 while 143 gets the
    // green one.
    const bool family = code % 10 >= 1 && code % 10 <= 6 &&
                        (offset == 0 || offset == 100 || offset == 120 || offset == 140 || offset == 180);
    if (!family) return 0;
    switch (code % 10) {
        case 4:
            return 1;  // yellow
        case 2:
            return 2;  // blue
        case 3:
            return 3;  // green
        case 1:
            return 4;  // red
        case 5:
            return 5;  // purple
        default:
            return 0;  // orange
    }
}

// ---- Geometry ------------------------------------------------------------------------------

bool KBall::AreBallsCollided(const KBall* a, const KBall* b) {
    if (!a || !b) return false;
    const Vector2 d = a->transform().position().xy() - b->transform().position().xy();
    // The flying marble is tested against every marble on the board each step, and nearly all
    // are farther than a diameter on one axis; the length is never shorter than either side.
    constexpr float reach = kDiameter + 0.01f;
    // A cheap rejection only: an offset of (0.5, 0.5) passes it, but its length of about 0.71
    // exceeds the reach of 0.65 and fails the next test.
    if (std::fabs(d.x) > reach || std::fabs(d.y) > reach) return false;
    return d.Magnitude() <= reach;
}

bool KBall::AreCompatibleTypesInPath(const KBall* a, const KBall* b) {
    return a && b && a->ballState == BallState::INPATH && b->ballState == BallState::INPATH &&
           AreCompatibleTypes(a->Type(), b->Type());
}

bool KBall::AreBallsCollidedInPath(const KBall* a, const KBall* b) {
    if (!a || !b) return false;
    // Compares positions alone. Neither the state nor the path is checked, so the caller must pass
    // marbles of the same path.
    return std::abs(a->positionInPath - b->positionInPath) <= KMain::GetBallSizeInPath();
}

void KBall::BuildTemplate(GameObject& root) {
    auto* ball = root.AddComponent<KBall>();
    ball->powerUpSprite = GameObject::Create("PowerUpSprite", &root);
    ball->specialBallSprite = GameObject::Create("SpecialBallSprite", &root);
    ball->ballShadowRoot = GameObject::Create("BallShadowRoot", &root);
    ball->dragonfly = GameObject::Create("Dragonfly", &root);
    ball->rotationRoot = GameObject::Create("RotationRoot", &root);
    ball->ballMeshRenderer = GameObject::Create("Ball3D", ball->rotationRoot);
    // Both names point to one object, so turning ballShadow turns ballShadowRoot.
    ball->ballShadow = ball->ballShadowRoot;
}

bool KBall::IsOnPath() const {
    const Vector3 d = gameObject().transform().position() - KGameSettings::positionOfDeadBalls;
    // Squared distance against a tiny threshold, about 0.00001 units, so rounding in the parked
    // position does not count as being on the path.
    return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
}

KLevelPath* KBall::GetLevelPath() const {
    auto chain = myChain_.lock();
    if (!chain) return nullptr;
    auto chains = chain->myChainOfChains();
    return chains ? chains->myLevelPath : nullptr;
}

bool KBall::MoveInPath(int32_t steps) {
    KLevelPath* path = GetLevelPath();
    if (!path) {
        // Without a path just the index advances. lastPositionInPath stays behind, so the next
        // move with a path rolls the marble for the whole distance.
        positionInPath += steps;
        return IsOnPath();
    }
    return MoveInPath(steps, *path);
}

bool KBall::MoveInPath(int32_t steps, KLevelPath& path) {
    if (ballShadow) ballShadow->transform().SetRotation(0);
    positionInPath += steps;
    if (!IsOnPath()) return false;

    const auto count = static_cast<int32_t>(path.pathCordinatesArray.size());
    // At the end the marble is clamped to the last point and hidden, not removed, so a backward
    // move can bring it back. During a rewind the level is not told that a marble left.
    if (positionInPath >= count) {
        positionInPath = count - 1;
        gameObject().SetActive(false);
        if (!KMain::rewindActive()) KEndLevel::BallLeftPath = true;
        return true;
    }
    // A hidden marble that moves back from the end is shown again here.
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
        FixSpritesThatLeftPath();
    }
    // Backed out through the entrance. The counters are corrected for the kind it had, then a
    // marble with a firefly sprite is stored as its colour plus 10, so 124 goes into reversedBalls
    // as 14. Parking it makes IsOnPath false, and the false result asks the caller to remove it.
    if (positionInPath < 0) {
        FixCounters(type_);
        if (fireflySprite) SetType(static_cast<KBallType>(ToCode(UnspecialType(type_)) + 10));
        path.reversedBalls.push_back(type_);
        if (KMain* main = KMain::Instance()) --main->ballsCreated;
        transform().SetPosition(KGameSettings::positionOfDeadBalls);
        return false;
    }

    // One look-up serves the turn and the position.
    const auto& point = path.MovePoint(positionInPath);
    engine::Transform& moved = gameObject().transform();
    moved.SetRotation(point[2]);
    // Needs the previous index, so it must run before lastPositionInPath is updated. Seven points
    // forward change the roll by -2.
    rollAngle += static_cast<float>(lastPositionInPath - positionInPath) / 3.5f;
    lastPositionInPath = positionInPath;
    // Once the game is ending, a marble still swinging into place is treated as lying on the path,
    // so it follows the points from this step on.
    if (KEndLevel::endGame) ballState = BallState::INPATH;
    if (ballState == BallState::INPATH) moved.SetPosition(PathPosition(point, positionInPath, count));
    return true;
}

void KBall::SetPositionOfBall() {
    if (KLevelPath* path = GetLevelPath()) SetPositionOfBall(*path);
}

void KBall::SetPositionOfBall(const KLevelPath& path) {
    const auto count = static_cast<int32_t>(path.pathCordinatesArray.size());
    // Leaves marbles in other states where their own movement put them, and keeps the index within
    // the array.
    if (ballState != BallState::INPATH || positionInPath < 0 || positionInPath >= count) return;
    transform().SetPosition(PathPosition(path.MovePoint(positionInPath), positionInPath, count));
}

void KBall::Fly() {
    KMain* main = KMain::Instance();
    const float shotSpeed = main ? static_cast<float>(main->currentLevel.speedOfBallShot) : 0.0f;
    // The shooter turns its marble so that the marble's local down axis points at the target.
    const float radians = transform().rotation() * engine::Mathf::Deg2Rad;
    // Rotation 0 faces (0, -1) and 90 degrees faces (1, 0). The step uses the fixed time step, so
    // Fly belongs in the fixed update; without a KMain the speed is 0 and the marble stays put.
    const Vector3 facing{std::sin(radians), -std::cos(radians), 0};
    const float distance = chakraSpeedModifier * engine::Time::fixedDeltaTime() * 1.8f * shotSpeed;
    transform().SetPosition(transform().position() + facing * distance);
}

void KBall::FirstRotateToPositionInPath(bool isAfterBall) {
    KMain* main = KMain::Instance();
    if (!main || !main->collidedBallWithTheOneFromShooter || !main->collidedLevelPath) return;
    const KBall& hit = *main->collidedBallWithTheOneFromShooter;
    const auto& points = main->collidedLevelPath->pathCordinatesArray;
    const Vector3 centre = hit.transform().position();
    const Vector3 self = transform().position();
    // Direction from the hit marble to this one, in radians; the swing starts from here.
    currentAngle = std::atan2(static_cast<double>(self.y - centre.y), static_cast<double>(self.x - centre.x));

    const int32_t size = KMain::GetBallSizeInPath();
    // The place to reach lies one marble ahead of or behind the hit one. If the path has no such
    // point, the marble goes back to its pool and must not be touched afterwards, hence the
    // immediate return.
    const int32_t target = hit.positionInPath + (isAfterBall ? size : -size);
    if (target < 0 || target >= static_cast<int32_t>(points.size())) {
        KBallPool::InstanceShooter()->ReturnToBallPool(this);
        main->shooterFlyingBall = nullptr;
        return;
    }
    const float angle = KMaths::GetAngleBetweenThreeDots(
        centre.xy(), PointXY(points[static_cast<size_t>(target)]), self.xy());
    double step = static_cast<double>(main->currentLevel.speedOfBallShot) * DEG_TO_RAD;
    if (main->IsInSpeedUpMode()) step *= 3;
    // The step takes the sign of the angle to the target; IsInPlaceOnPath relies on this to notice
    // when the target has been passed.
    if (angle < 0) step = -step;
    // Inserted behind, the marble starts up to 640 points back, depending on the angle: 90 degrees
    // gives no offset, 45 gives 320 and 0 gives 640.
    if (isAfterBall || main->oppositeCollidedBall)
        positionInPath = hit.positionInPath;
    else
        positionInPath =
            hit.positionInPath - static_cast<int32_t>(640.0f - std::fabs(angle) * 640.0f / 90.0f);
    currentAngle = std::fmod(currentAngle + step, kTwoPi);
    // Stored before the call below, which reads it to advance the angle.
    currentAngleToAdd = step;
    RotateToPositionInPath(centre.x, centre.y);
}

void KBall::RotateToPositionInPath(float cx, float cy) {
    // Keeps the marble exactly one diameter from the given centre. The centre is passed in on each
    // call, so the swing can follow a hit marble that is itself moving.
    const double angle = currentAngle + currentAngleToAdd;
    const float z = transform().position().z;
    transform().SetPosition({cx + kDiameter * static_cast<float>(std::cos(angle)),
                             cy + kDiameter * static_cast<float>(std::sin(angle)), z});
    currentAngle += currentAngleToAdd;
}

bool KBall::IsInPlaceOnPath(float cx, float cy, float tx, float ty) const {
    const float angle = KMaths::GetAngleBetweenThreeDots({cx, cy}, {tx, ty}, transform().position().xy());
    // In place once the angle and the step have opposite signs, meaning the marble has gone past
    // the target. An angle of exactly 0 does not count yet.
    return (angle > 0 && currentAngleToAdd < 0) || (angle < 0 && currentAngleToAdd > 0);
}

int32_t KBall::GetBallSpeed() const {
    // A marble in a chain moves at the chain's speed; one without a chain falls back to the
    // level's forward speed, then to the constant.
    if (auto chain = myChain_.lock()) return chain->chainSpeed();
    KMain* main = KMain::Instance();
    return main ? main->GetForwardSpeed() : KMain::ForwardSpeed;
}

void KBall::FixCounters(KBallType type) {
    KMain* main = KMain::Instance();
    if (!main) return;
    switch (type) {
        case KBallType::ball_dragonFly:
            --main->dragonflyEntered;
            break;
        case KBallType::ball_stone:
            --main->stoneEntered;
            break;
        case KBallType::ball_gem:
            --main->gemEntered;
            break;
        case KBallType::ball_lava:
            --main->lavaEntered;
            break;
        default:
            break;
    }
}

void KBall::FixSpritesThatLeftPath() {
    // Reached when a hidden marble returns to the path; kinds other than the skull are left as
    // they are.
    if (type_ != KBallType::skull_ball) return;
    IsSpecialEffectAttached = false;
    KSkull::AddSkullSprite(*this);
}

// ---- Looks ---------------------------------------------------------------------------------

void KBall::SetType(KBallType type) {
    // An unchanged kind does not wake the skin. type_ is written before the skin is told, so it
    // can read the new kind.
    if (type == type_) return;
    type_ = type;
    if (auto* skin = gameObject().GetComponent<KBallSkin>()) skin->KindChanged();
}

void KBall::SetBallTexture(KBallType type) {
    SetType(type);
    // Swaps the texture but keeps the current Dissolve. SetType alone does not touch BallID, so
    // this is the call that changes the sphere's texture.
    material = BallMaterial{material.Dissolve, GetTextureIDByType(type)};
    if (rotationRoot) rotationRoot->SetActive(true);
    if (powerUpSprite) powerUpSprite->SetActive(true);
}

void KBall::DisableNormalBallTextureAndPowerUpSprite() {
    if (rotationRoot) rotationRoot->SetActive(false);
    if (powerUpSprite) powerUpSprite->SetActive(false);
}

void KBall::ColorBall(KBallType type, float secs) {
    StartCoroutine(ColorBallRoutine(type, secs));
}

engine::Routine KBall::ColorBallRoutine(KBallType type, float secs) {
    co_await engine::WaitForSeconds(secs);
    SetType(type);
}

void KBall::DissolveRotationRoot(std::function<void()> callback) {
    StartCoroutine(DissolveRoutine(std::move(callback)));
}

engine::Routine KBall::DissolveRoutine(std::function<void()> callback) {
    material.Dissolve = 1;
    // Falls by 4 per second, so the body fades in about a quarter of a second.
    while (material.Dissolve >= 0) {
        co_await engine::NextFrame();
        material.Dissolve -= 4 * engine::Time::deltaTime();
    }
    if (rotationRoot) rotationRoot->SetActive(false);
    // Restored once the body is hidden, so it appears whole when SetBallTexture shows it again.
    // The callback runs last and finds that state in place.
    material.Dissolve = 1;
    if (callback) callback();
}

void KBall::PowerUpCoroutine(float timeOfPower, std::string_view /*typeOfPowerUp*/) {
    // The power-up's name is not used; when time is up, the kind to return to is worked out from
    // the marble's kind at that moment.
    StartCoroutine(PowerUpRoutine(timeOfPower));
}

engine::Routine KBall::PowerUpRoutine(float timeOfPower) {
    float timer = 0;
    powerUpAlpha = 0;
    float last = engine::Time::time();
    while (timer < timeOfPower) {
        if (KMain::isGamePaused) {
            co_await engine::WaitForSeconds(0.1f);
        } else {
            // The timer does not move inside either fade loop, so the time left is judged as it
            // stood on entry. Fading in takes about 100 frames and is tried while more than a
            // second remains; fading out starts within the last second.
            while (powerUpAlpha < 1 && timeOfPower - timer > 1) {
                powerUpAlpha += 0.01f;
                co_await engine::NextFrame();
            }
            while (powerUpAlpha > 0 && timeOfPower - timer < 1) {
                powerUpAlpha -= 0.01f;
                co_await engine::NextFrame();
            }
            co_await engine::WaitForSeconds(0.1f);
        }
        const float now = engine::Time::time();
        // Adds all the time since the previous round, including the frames spent fading.
        timer += now - last;
        last = now;
    }
    powerUpAlpha = 0;
    SetType(UnPowerUpType(type_));
}

float KBall::GetPowerUpAlpha(float timer, float timeOfPower) {
    // Three smooth pulses over the whole time: 0 at the start, 1 after a sixth, 0 again after a
    // third. timeOfPower must not be zero.
    return (1.0f - std::cos(timer * engine::Mathf::PI * 6.0f / timeOfPower)) / 2.0f;
}

// ---- Ice, gummy and pearl ------------------------------------------------------------------

void KBall::ReleaseIce() {
    if (!ice) return;
    // currentIce must still be the kind under which this part was taken, as the pool is given
    // both.
    if (auto* pool = SpecialEffectsPool::Instance()) pool->ReleaseBallPart(ice, currentIce);
    ice.reset();
}

void KBall::SetFrozenSprite() {
    // Must come before currentIce is overwritten, or the old part would be returned under the new
    // kind.
    ReleaseIce();
    if (frozen <= 0) return;
    // One layer gives value 2; four or more layers share value 5.
    currentIce = static_cast<SpecialBallEffectsTypes>(std::min(frozen, 4) + 1);
    auto* pool = SpecialEffectsPool::Instance();
    if (!pool) return;
    ice = pool->GetBallPart(currentIce);
    Attach(ice->rotateablePart, rotationRoot);
}

void KBall::DecrementFrozen() {
    // Takes off one layer; callers first check that there is one.
    --frozen;
    SetFrozenSprite();
    SpawnFrozenFX();
}

void KBall::RemoveFrozenIfNeeded() {
    if (frozen <= 0) return;
    // Drops all layers at once, with a single shatter effect.
    frozen = 0;
    SetFrozenSprite();
    SpawnFrozenFX();
}

void KBall::SpawnFrozenFX() {
    if (auto* resources = KTextureResources::Instance())
        KTextureResources::SpawnEffect(resources->IceShatterFX, &gameObject(), {0, 0, -1}, true);
}

void KBall::SetGummySprite(bool wasGummy) {
    auto* resources = KTextureResources::Instance();
    // The caller sets gummy first; wasGummy matters just when the gum is now off. gummyInPath
    // suppresses the splash once and is then cleared.
    if (gummy) {
        if (gummyInPath)
            gummyInPath = false;
        else if (resources)
            KTextureResources::SpawnEffect(resources->gummyFX, specialBallSprite, {0, 0, 0}, true);
        StartCoroutine(GummyOverlayRoutine());
    } else if (wasGummy) {
        // The overlay arrives 0.35 seconds late, so gum removed early has no part to return, but
        // the burst still plays.
        if (gummyPart) {
            if (auto* pool = SpecialEffectsPool::Instance())
                pool->ReleaseBallPart(gummyPart, SpecialBallEffectsTypes::Sticky);
            gummyPart.reset();
        }
        if (resources) {
            const Vector3 at = transform().position();
            // Spawned without a parent, so the burst does not move with the marble.
            if (auto* burst = KTextureResources::SpawnEffect(resources->gummBallExplosion, nullptr,
                                                             {at.x, at.y, 0}, false))
                attachedGummyEffect = burst->handle();
        }
    }
}

engine::Routine KBall::GummyOverlayRoutine() {
    co_await engine::WaitForSeconds(0.35f);
    // The gum may have been taken off while the overlay was on its way.
    if (!gummy || gummyPart) co_return;
    auto* pool = SpecialEffectsPool::Instance();
    if (!pool) co_return;
    gummyPart = pool->GetBallPart(SpecialBallEffectsTypes::Sticky);
    Attach(gummyPart->rotateablePart, rotationRoot);
    Attach(gummyPart->nonRotateablePart, &gameObject());
}

void KBall::RemoveGummyIfNeeded() {
    gummy = false;
    SetGummySprite(true);
}

void KBall::SetPearl() {
    // A second call keeps the part already held, so none is taken from the pool twice.
    if (pearlPart) return;
    auto* pool = SpecialEffectsPool::Instance();
    if (!pool) return;
    pearlPart = pool->GetBallPart(SpecialBallEffectsTypes::Pearl);
    Attach(pearlPart->rotateablePart, rotationRoot);
    Attach(pearlPart->nonRotateablePart, &gameObject());
}

void KBall::DePearl() {
    if (!pearlPart) return;
    if (auto* pool = SpecialEffectsPool::Instance())
        pool->ReleaseBallPart(pearlPart, SpecialBallEffectsTypes::Pearl);
    pearlPart.reset();
}

// ---- Destruction ---------------------------------------------------------------------------

bool KBall::Match3DestroyBall(bool afterTime, float time) {
    // Ice shields gum, and each match removes one layer: with frozen 2 and gum, three matches are
    // survived and the fourth destroys the marble.
    if (frozen >= 1) {
        DecrementFrozen();
        return false;
    }
    if (gummy) {
        gummy = false;
        SetGummySprite(true);
        return false;
    }
    if (afterTime) {
        DestroyAfterTime(time);
    } else {
        Destroyed();
    }
    return true;
}

void KBall::Destroyed() {
    // Marks the marble and notifies at once; unlike the delayed route, it does not call
    // KRechainer.
    IsForDestroying = true;
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MarbleDestroyedMessage(type_));
}

void KBall::DestroyAfterTime(float time) {
    StartCoroutine(DestroyAfterTimeRoutine(time));
}

engine::Routine KBall::DestroyAfterTimeRoutine(float time) {
    co_await engine::WaitForSeconds(time);
    IsForDestroying = true;
    // The position is read after the wait, so it is where the marble is by then, not where it was
    // hit.
    KRechainer::SomethingDestroyed(0, 0, 0, transform().position());
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::MarbleDestroyedMessage(type_));
}

void KBall::CheckDestroyBallOnBulletHit() {
    // Codes from 1001 up ignore bullets. For the rest, ice and then gum each absorb one hit, as in
    // a match.
    if (ToCode(type_) >= 1001) return;
    if (frozen >= 1) {
        DecrementFrozen();
        return;
    }
    if (gummy) {
        gummy = false;
        SetGummySprite(true);
        return;
    }
    KRechainer::SomethingDestroyed(0, 1, 0, transform().position());
    // Waits about one frame before the marble is marked, and the delayed route then reports to
    // KRechainer again.
    DestroyAfterTime(engine::Time::deltaTime());
}
