/*
 * Takes a dragonfly marble from its chain to the hole and then flies the dragonfly to its
 * collecting target. FixedUpdate follows the chain's speed, detaches the marble when it is last in
 * its path and rolls it on until EnterHole. From there either the fly-away animation fires the
 * TakePosition and FlyAway events, or one coroutine runs the same two stages in order. FlyToTarget
 * scores, counts the dragonfly and gives the marble to KDragonfly::DestroyingBall. Release ends
 * the object's work, and _detached marks that the final flight has begun.
 */
#include "gameplay/specials/KDragonFlyBall.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/LevelProgressBarGlobal.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/KDragonfly.h"
#include "player/KPlayer.h"

using engine::Vector3;

namespace {

constexpr const char* kRollLoop = "DragonFlyRollLoop";
// The player meets the first dragonfly with this many levels scored.
constexpr int32_t kFirstDragonflyScoredLevels = 4;

KSingletoneAudioController* Audio() {
    return KSingletoneAudioController::Instance();
}

}  // namespace

void KDragonFlyBall::Awake() {
    // The names must match the events in the animation clips, as they are the only link between
    // the fly-away animation and the flight.
    engine::AnimationEvents::Register(*this, "TakePosition", [this] { TakePosition(); });
    engine::AnimationEvents::Register(*this, "FlyAway", [this] { FlyAway(); });
}

// With ownLook set, the marble's own object makes the final flight instead of this one. The
// animator and both named children are optional, and later code tests for them.
void KDragonFlyBall::InitObject(KBall& rootBall, bool ownLook) {
    attachedBall = rootBall.handle<KBall>();
    _ownLook = ownLook;
    if (KLevelPath* path = rootBall.GetLevelPath()) _attachedLevelPath = path->handle<KLevelPath>();
    _animator = gameObject().GetComponent<engine::Animator>();
    noRotationRoot = gameObject().FindChild("NoRotationRoot");
    lastOneMark = gameObject().FindChild("LastOneMark");
    ShowLastOneMark(false);
    startUpdate = true;
}

void KDragonFlyBall::ShowLastOneMark(bool show) {
    if (lastOneMark) lastOneMark->SetActive(show);
}

// Nothing here clears _released again, so later steps and animation events find it set and return.
void KDragonFlyBall::Release() {
    _released = true;
    startUpdate = false;
}

// Acts only when the pause state changes: the animator is switched off once on entering and on
// once on leaving. It returns whether the game is paused, so the caller can skip its step.
bool KDragonFlyBall::HoldForPause() {
    const bool paused = static_cast<bool>(KMain::isGamePaused);
    if (!_animator) return paused;
    if (paused && !_wasPause) {
        _animator->SetFloat(BallSpeed, 0);
        _animator->SetEnabled(false);
        _wasPause = true;
    } else if (!paused && _wasPause) {
        _animator->SetEnabled(true);
        _wasPause = false;
    }
    return paused;
}

void KDragonFlyBall::SetAnimatorSpeed() {
    if (_animator && _animator->HasParameter(BallSpeed)) _animator->SetFloat(BallSpeed, ballSpeed * AnimatorSpeedPerStep);
}

void KDragonFlyBall::LateUpdate() {
    // Sets the world rotation, not the local one, which cancels the turn of the rolling marble
    // above it.
    if (_upright && noRotationRoot) noRotationRoot->transform().SetRotation(0);
}

void KDragonFlyBall::FixedUpdate() {
    // HoldForPause has a side effect and stands before _holeReached on purpose: the fly-away
    // animation after the hole must also stop and resume with the game.
    if (!startUpdate || _released || HoldForPause() || _holeReached) return;
    KBall* ball = attachedBall.get();
    // The marble can be pooled or turned into another kind while this object still points at it;
    // either ends the work here.
    if (!ball || ball->InPool || ball->Type() != KBallType::ball_dragonFly) {
        Release();
        return;
    }
    if (!_attachedLevelPath.get())
        if (KLevelPath* path = ball->GetLevelPath()) _attachedLevelPath = path->handle<KLevelPath>();
    KLevelPath* path = _attachedLevelPath.get();
    if (!path) return;
    if (_attachedToChain) {
        ballSpeed = static_cast<float>(ball->GetBallSpeed());
        SetAnimatorSpeed();
        if (path->GetLastBallInPath() == ball) Detach();
        return;
    }
    Roll(*path);
}

void KDragonFlyBall::Detach() {
    KBall* ball = attachedBall.get();
    KMain* main = KMain::Instance();
    _attachedToChain = false;
    int32_t speed = ball->GetBallSpeed();
    // The chain is held in a local, so the marble can be removed from it before its own link is
    // cleared.
    if (auto chain = ball->myChain()) {
        chain->Remove(ball);
        ball->myChain(nullptr);
    }
    const int32_t forward = main ? main->GetForwardSpeed() : KMain::ForwardSpeed;
    // A slow chain must not make the roll crawl, so the level's forward speed is the least it
    // starts with.
    _stepsOfMoving = std::max(speed, forward);
    if (auto* audio = Audio()) {
        audio->PlaySound("DragonflyDetach");
        audio->PlaySoundLoop(kRollLoop);
    }
}

void KDragonFlyBall::Roll(KLevelPath& path) {
    KBall* ball = attachedBall.get();
    KMain* main = KMain::Instance();
    // The roll does not fall below the marble's own speed, and in speed-up mode not below the
    // speed of the path's lead either.
    _stepsOfMoving = std::max(_stepsOfMoving, ball->GetBallSpeed());
    if (_stepsOfMoving <= AccelerateUpTo) _stepsOfMoving += Acceleration;
    if (main && main->IsInSpeedUpMode())
        if (KBall* lead = path.GetLastBallInPath()) _stepsOfMoving = std::max(_stepsOfMoving, lead->GetBallSpeed());
    ballSpeed = static_cast<float>(_stepsOfMoving);
    SetAnimatorSpeed();

    ball->positionInPath += _stepsOfMoving;
    ball->lastPositionInPath = ball->positionInPath;
    const auto count = static_cast<int32_t>(path.pathCordinatesArray.size());
    // The last valid index is count - 1, so reaching count means the hole, and the array must not
    // be read after that.
    if (ball->positionInPath >= count) {
        EnterHole();
        return;
    }
    const auto& point = path.pathCordinatesArray[static_cast<size_t>(ball->positionInPath)];
    ball->transform().SetRotation(point[2]);
    ball->SetPositionOfBall(path);
}

void KDragonFlyBall::EnterHole() {
    _holeReached = true;
    KBall* ball = attachedBall.get();
    if (auto* audio = Audio()) audio->CheckAndStopSoundLoop(kRollLoop);
    // Once the level has ended there is no flight and no score: the marble is handed over at once.
    // Release comes first so that nothing more runs on it.
    if (KEndLevel::IsEndGame()) {
        Release();
        KDragonfly::DestroyingBall(*ball);
        return;
    }
    if (auto* audio = Audio()) audio->PlaySound("DragonflyRelease");
    if (engine::GameObject* target = engine::GameObject::Find("DragonflyTarget")) _dragonflyTarget = target->handle();
    // From here LateUpdate leaves the upright part alone, so the fly-away can turn it.
    _upright = false;
    // The state is looked up before it is played. Without it no events would arrive and the marble
    // would stay at the hole, so the coroutine takes over.
    if (_animator && _animator->runtimeAnimatorController() &&
        _animator->runtimeAnimatorController()->layers.front().Find(FlyAwayState)) {
        _animator->SetEnabled(true);
        _animator->Play(FlyAwayState, -1, 0);
    } else {
        StartCoroutine(FlyAwayWithoutAnimation());
    }
    LevelProgressBarGlobal::OnDragonBallEnterHole.Invoke();
}

void KDragonFlyBall::TakePosition() {
    if (_released) return;
    ShowLastOneMark(false);
    StartCoroutine(MoveToTakenPosition());
}

void KDragonFlyBall::FlyAway() {
    // A repeated event must not start a second flight, which would score and count the same
    // dragonfly twice.
    if (_released || _detached) return;
    StartCoroutine(FlyToTarget());
}

engine::Routine KDragonFlyBall::FlyAwayWithoutAnimation() {
    ShowLastOneMark(false);
    co_await MoveToTakenPosition();
    co_await FlyToTarget();
}

engine::Routine KDragonFlyBall::MoveToTakenPosition() {
    engine::Random& random = engine::Random::Global();
    const float duration = random.Range(0.1f, TakePositionSecondsMost);
    // Gives a distance of 0.8 to 2.0 on either side, such as 1.3 or -1.3, so the dragonfly does
    // not stop close to the centre on either axis.
    auto side = [&random] {
        const float size = random.Range(0.8f, 2.0f);
        return random.Next(0, 2) == 0 ? size : -size;
    };
    const float p = side();
    const float q = side();
    engine::GameObject& flying = FlyingObject();
    // The marble's own look stays on the board's plane.
    const Vector3 to{p, q, _ownLook ? 0.0f : -12.0f};
    const Vector3 from = _ownLook ? flying.transform().localPosition() : Vector3{};
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        // The clamp makes t exactly 1 at the end, which the loop's exit test relies on.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The marble's own object is held where it was for the whole duration, while a separate
        // look glides from its local origin to the drawn offset.
        if (_ownLook)
            flying.transform().SetLocalPosition(from);
        else
            flying.transform().SetLocalPosition(to * t);
        // When the animation starts the flight early, this movement stops so that two coroutines
        // do not set the position at once.
        if (t >= 1 || _detached) break;
        co_await engine::NextFrame();
    }
}

engine::GameObject& KDragonFlyBall::FlyingObject() {
    KBall* ball = attachedBall.get();
    return _ownLook && ball ? ball->gameObject() : gameObject();
}

engine::Routine KDragonFlyBall::FlyToTarget() {
    // Set before the first wait, so that FlyAway refuses a repeat and MoveToTakenPosition lets go.
    _detached = true;
    ShowLastOneMark(false);
    KMain* main = KMain::Instance();
    if (KHUD* hud = KHUD::Instance()) {
        engine::Random& random = KDragonfly::randomGenerator();
        const Vector3 shooter = KShooter::Instance() ? KShooter::Instance()->transform().position() : Vector3{};
        const float dx = random.Range(-RandomPositionStep, RandomPositionStep);
        const float dy = random.Range(-RandomPositionStep, RandomPositionStep);
        // The two counts are equal only while no dragonfly of this level has been collected yet.
        if (main && KPlayer::GetLevelScoresCount() == kFirstDragonflyScoredLevels &&
            main->dragonFlyLeftToCollect == main->currentLevel.dragonflyToCollect)
            main->firstEverDragonfly = true;
        hud->IncreseScore(CollectPoints, shooter + Vector3{dx, dy, 0}, std::string(), engine::Color::White(),
                          "dragonfly", -1, false);
    }

    engine::GameObject& flying = FlyingObject();
    const Vector3 startScale = flying.transform().localScale();
    engine::GameObject* target = _dragonflyTarget.get();
    // Without a target the dragonfly shrinks where it is, and the scoring and clean-up below still
    // run.
    const Vector3 to = target ? target->transform().position() : flying.transform().position();
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / FlightSeconds, 0.0f, 1.0f);
        // Smooth start and end: t = 0.25 gives 0.156, 0.5 gives 0.5 and 1 gives 1.
        const float eased = t * t * (3 - 2 * t);
        // Read anew each frame, so the blend starts from the current place and closes in faster
        // than the curve alone would. At t = 1 it lands exactly on the target.
        const Vector3 from = flying.transform().position();
        flying.transform().SetPosition(Vector3::Lerp(from, to, eased));
        flying.transform().SetLocalScale({startScale.x * (1 - t), startScale.y * (1 - t), startScale.z * (1 - t)});
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    // The flying object can be the marble itself, so its size is put back before it is handed
    // over.
    flying.transform().SetLocalScale(startScale);
    if (target && target->childCount() > 0)
        if (auto* particles = target->GetChild(0)->GetComponent<engine::ParticleSystem>()) particles->Play();
    if (main && main->stats) main->stats->AddDestroyedBall(KBallType::ball_dragonFly);
    if (auto* audio = Audio()) audio->PlaySound("flowerHit");
    // Looked up again because the marble may have gone during the flight's many frames.
    KBall* ball = attachedBall.get();
    Release();
    if (ball) KDragonfly::DestroyingBall(*ball);
}
