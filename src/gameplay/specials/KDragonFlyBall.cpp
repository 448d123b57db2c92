#include "gameplay/specials/KDragonFlyBall.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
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

void KDragonFlyBall::InitObject(KBall& rootBall, bool ownLook) {
    attachedBall = rootBall.handle<KBall>();
    _ownLook = ownLook;
    if (KLevelPath* path = rootBall.GetLevelPath()) _attachedLevelPath = path->handle<KLevelPath>();
    lastOneMark = gameObject().FindChild("LastOneMark");
    ShowLastOneMark(false);
    startUpdate = true;
}

void KDragonFlyBall::ShowLastOneMark(bool show) {
    if (lastOneMark) lastOneMark->SetActive(show);
}

void KDragonFlyBall::Release() {
    _released = true;
    startUpdate = false;
}

void KDragonFlyBall::FixedUpdate() {
    if (!startUpdate || _released || KMain::isGamePaused || _holeReached) return;
    KBall* ball = attachedBall.get();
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
    if (auto chain = ball->myChain()) {
        chain->Remove(ball);
        ball->myChain(nullptr);
    }
    const int32_t forward = main ? main->GetForwardSpeed() : KMain::ForwardSpeed;
    _stepsOfMoving = std::max(speed, forward);
    if (auto* audio = Audio()) {
        audio->PlaySound("DragonflyDetach");
        audio->PlaySoundLoop(kRollLoop);
    }
}

void KDragonFlyBall::Roll(KLevelPath& path) {
    KBall* ball = attachedBall.get();
    KMain* main = KMain::Instance();
    _stepsOfMoving = std::max(_stepsOfMoving, ball->GetBallSpeed());
    if (_stepsOfMoving <= AccelerateUpTo) _stepsOfMoving += Acceleration;
    if (main && main->IsInSpeedUpMode())
        if (KBall* lead = path.GetLastBallInPath()) _stepsOfMoving = std::max(_stepsOfMoving, lead->GetBallSpeed());
    ballSpeed = static_cast<float>(_stepsOfMoving);

    ball->positionInPath += _stepsOfMoving;
    ball->lastPositionInPath = ball->positionInPath;
    const auto count = static_cast<int32_t>(path.pathCordinatesArray.size());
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
    if (KEndLevel::IsEndGame()) {
        Release();
        KDragonfly::DestroyingBall(*ball);
        return;
    }
    if (auto* audio = Audio()) audio->PlaySound("DragonflyRelease");
    LevelProgressBarGlobal::OnDragonBallEnterHole.Invoke();
    StartCoroutine(FlyAway());
}

engine::GameObject& KDragonFlyBall::FlyingObject() {
    KBall* ball = attachedBall.get();
    return _ownLook && ball ? ball->gameObject() : gameObject();
}

engine::Routine KDragonFlyBall::FlyAway() {
    _detached = true;
    ShowLastOneMark(false);
    KMain* main = KMain::Instance();
    if (KHUD* hud = KHUD::Instance()) {
        engine::Random& random = KDragonfly::randomGenerator();
        const Vector3 shooter = KShooter::Instance() ? KShooter::Instance()->transform().position() : Vector3{};
        const float dx = random.Range(-RandomPositionStep, RandomPositionStep);
        const float dy = random.Range(-RandomPositionStep, RandomPositionStep);
        if (main && KPlayer::GetLevelScoresCount() == kFirstDragonflyScoredLevels &&
            main->dragonFlyLeftToCollect == main->currentLevel.dragonflyToCollect)
            main->firstEverDragonfly = true;
        hud->IncreseScore(CollectPoints, shooter + Vector3{dx, dy, 0}, std::string(), engine::Color::White(),
                          "dragonfly", -1, false);
    }

    engine::GameObject& flying = FlyingObject();
    const Vector3 startScale = flying.transform().localScale();
    engine::GameObject* target = engine::GameObject::Find("DragonflyTarget");
    const Vector3 to = target ? target->transform().position() : flying.transform().position();
    float elapsed = 0;
    for (;;) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / FlightSeconds, 0.0f, 1.0f);
        const float eased = t * t * (3 - 2 * t);
        const Vector3 from = flying.transform().position();
        flying.transform().SetPosition(Vector3::Lerp(from, to, eased));
        flying.transform().SetLocalScale({startScale.x * (1 - t), startScale.y * (1 - t), startScale.z * (1 - t)});
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    flying.transform().SetLocalScale(startScale);
    if (target && target->childCount() > 0)
        if (auto* particles = target->GetChild(0)->GetComponent<engine::ParticleSystem>()) particles->Play();
    if (main && main->stats) main->stats->AddDestroyedBall(KBallType::ball_dragonFly);
    if (auto* audio = Audio()) audio->PlaySound("flowerHit");
    KBall* ball = attachedBall.get();
    Release();
    if (ball) KDragonfly::DestroyingBall(*ball);
}
