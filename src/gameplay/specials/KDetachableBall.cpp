/*
 * Drives the object on a stone, gem or lava marble from its place in the chain to the hole.
 * FixedUpdate copies the marble's speed while it is chained, calls Detach once the marble is the
 * last in its path, and from the next step lets Roll move it along the path's points. EnterHole
 * then picks the effect by type, and ApplyActionToRandomBalls launches a KDetachableFF at each
 * chosen marble. The static unchainedCntr goes up in Detach and down in EnterHole, so the two must
 * stay paired.
 */
#include "gameplay/specials/KDetachableBall.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KDetachableFF.h"

using engine::Vector3;

namespace {

constexpr const char* kRollLoop = "DragonFlyRollLoop";
constexpr float kLabelAbove = 0.5f;

KSingletoneAudioController* Audio() {
    return KSingletoneAudioController::Instance();
}

// Removes an effect after its time, whatever happens to the object that made it.
class TimedRemoval : public engine::Component {
public:
    void Begin(float seconds) {
        // The lambda captures nothing and takes its data as parameters, because those are copied
        // into the coroutine's frame while a capture would die with the temporary lambda. The
        // handle is looked up again after the wait in case the effect has already gone.
        StartCoroutine([](engine::Handle<TimedRemoval> self, float wait) -> engine::Routine {
            co_await engine::WaitForSeconds(wait);
            if (TimedRemoval* removal = self.get()) engine::GameObject::Destroy(&removal->gameObject());
        }(handle<TimedRemoval>(), seconds));
    }
};

// Walks every path's chains in order and lists the marbles that suit the action. A marble that
// Detach has taken out of its chain is not reached. The pointers are raw, so use the list at once
// and do not keep it.
std::vector<KBall*> Candidates(KDetachableBall::ApplyableAction action) {
    std::vector<KBall*> found;
    KMain* main = KMain::Instance();
    if (!main) return found;
    for (const auto& handle : main->levelPaths) {
        const KLevelPath* path = handle.get();
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next())
            for (auto* bn = cn->Value()->First(); bn; bn = bn->Next()) {
                KBall* ball = bn->Value();
                bool fits = false;
                switch (action) {
                    case KDetachableBall::ApplyableAction::GemDestroy:
                        fits = ToCode(ball->Type()) <= 20;
                        break;
                    case KDetachableBall::ApplyableAction::DecrrementFrozen:
                        // The mark means a flyer is already on its way, so a second lava marble
                        // does not send another to the same ice. KDetachableFF::Hit clears it
                        // after melting a layer.
                        fits = ball->frozen > 0 && !ball->markedDetachDestruction;
                        break;
                    case KDetachableBall::ApplyableAction::RemoveGummy:
                        fits = ball->gummy;
                        break;
                }
                if (fits) found.push_back(ball);
            }
    }
    return found;
}

}  // namespace

void KDetachableBall::InitObject(KBall& rootBall) {
    attachedBall = rootBall.handle<KBall>();
    if (KLevelPath* path = rootBall.GetLevelPath()) attachedLevelPath = path->handle<KLevelPath>();
    attachedToChain = true;
    // ShowRolling turns this child, so the look's back picture has to be child 0. An object
    // without children rolls without a turning look.
    ballBack = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
}

void KDetachableBall::DestroyObject(KBall& ball) {
    for (KDetachableBall* old : ball.gameObject().GetComponentsInChildren<KDetachableBall>(true))
        engine::GameObject::Destroy(&old->gameObject());
}

void KDetachableBall::FixedUpdate() {
    if (KMain::isGamePaused || holeReached_) return;
    KBall* ball = attachedBall.get();
    if (!ball || ball->InPool) return;
    // The marble may have had no path yet at InitObject, so the link is tried again each step
    // until it holds.
    if (!attachedLevelPath.get())
        if (KLevelPath* path = ball->GetLevelPath()) attachedLevelPath = path->handle<KLevelPath>();
    KLevelPath* path = attachedLevelPath.get();
    if (!path) return;
    if (attachedToChain) {
        stepsOfMoving = ball->GetBallSpeed();
        // Detach only prepares the roll; the first move comes with the next fixed step.
        if (path->GetLastBallInPath() == ball) Detach();
        return;
    }
    Roll(*path);
}

// Expects a live marble, which FixedUpdate has checked. Once out of the chain, the marble's
// position is advanced by Roll.
void KDetachableBall::Detach() {
    KBall* ball = attachedBall.get();
    KMain* main = KMain::Instance();
    attachedToChain = false;
    ++unchainedCntr;
    const int32_t speed = ball->GetBallSpeed();
    if (auto chain = ball->myChain()) {
        chain->Remove(ball);
        ball->myChain(nullptr);
    }
    const int32_t forward = main ? main->GetForwardSpeed() : KMain::ForwardSpeed;
    // The roll starts no slower than the level's forward speed: a marble at 2 with a forward speed
    // of 5 starts at 5.
    stepsOfMoving = std::max(speed, forward);
    if (auto* audio = Audio()) {
        audio->PlaySound("DragonflyDetach");
        audio->PlaySoundLoop(kRollLoop);
    }
}

void KDetachableBall::Roll(KLevelPath& path) {
    KBall* ball = attachedBall.get();
    KMain* main = KMain::Instance();
    KBall* lead = path.GetLastBallInPath();
    if (lead && stepsOfMoving < lead->GetBallSpeed()) stepsOfMoving = std::max(stepsOfMoving, ball->GetBallSpeed());
    // The limit is tested before adding, so the speed can end a little above it: 267 becomes 270
    // and stays there, and 269 becomes 272.
    if (stepsOfMoving <= AccelerateUpTo) stepsOfMoving += Acceleration;
    if (main && main->IsInSpeedUpMode() && lead) {
        // The racing chains keep it within one marble of their lead.
        const int32_t size = KMain::GetBallSizeInPath();
        // With the lead at 1000 and a marble size of 40, a marble at 1100 is pulled back to 1040
        // before this step's move is added.
        if (ball->positionInPath - lead->positionInPath > size) ball->positionInPath = lead->positionInPath + size;
        stepsOfMoving = std::max(stepsOfMoving, lead->GetBallSpeed());
    }
    ball->positionInPath += stepsOfMoving;
    ball->lastPositionInPath = ball->positionInPath;
    const auto count = static_cast<int32_t>(path.pathCordinatesArray.size());
    // This test must come before the array is indexed. With 500 points, position 499 is still on
    // the path and 500 is in the hole.
    if (ball->positionInPath >= count) {
        EnterHole();
        return;
    }
    ball->transform().SetRotation(path.pathCordinatesArray[static_cast<size_t>(ball->positionInPath)][2]);
    ball->SetPositionOfBall(path);
    ShowRolling();
}

void KDetachableBall::ShowRolling() {
    // At 20 points per step the offset drops by 0.005, which turns the back picture by 4 * 0.005 *
    // 360 = 7.2 degrees.
    textureOffsetX_ -= rollingSpeed * static_cast<float>(stepsOfMoving) / 20;
    // Without a scrolling texture the rolling look turns: a full turn per unit of offset.
    if (ballBack) ballBack->transform().SetLocalRotation(4 * textureOffsetX_ * 360);
}

void KDetachableBall::EnterHole() {
    // Set first, so that FixedUpdate does nothing more for this object.
    holeReached_ = true;
    KBall* ball = attachedBall.get();
    --unchainedCntr;
    if (auto* audio = Audio()) audio->CheckAndStopSoundLoop(kRollLoop);
    const Vector3 at = transform().position();
    const KBallType type = ball->Type();
    if (KLevelTrace::enabled()) KLevelTrace::Emit(ToString(type) + " in the hole");
    // Stays 0 for a stone, which therefore brings neither flyers nor a score label.
    int32_t points = 0;
    if (type == KBallType::ball_gem) {
        ApplyActionToRandomBalls(at, ApplyableAction::GemDestroy, HalfOfTheCandidates);
        points = GemPoints;
    } else if (type == KBallType::ball_lava) {
        ApplyActionToRandomBalls(at, ApplyableAction::DecrrementFrozen, AllCandidates);
        points = LavaPoints;
    }
    if (points > 0)
        if (KHUD* hud = KHUD::Instance())
            hud->IncreseScore(points, at + Vector3{0, kLabelAbove, 0}, std::string(), engine::Color::White(),
                              ToString(type), -1, false);
    // Object and marble are given up last, because the lines above still read the position and the
    // type from them.
    engine::GameObject::Destroy(&gameObject());
    if (auto* pool = KBallPool::InstancePath()) pool->ReturnToBallPool(ball);
}

// Turns the two negative codes into a real count. For the half code, 25 candidates give 10, 7 give
// 3 and a single one gives 1. Other negative numbers give 0, and a number above the candidates is
// left as it is for the caller to handle.
int32_t KDetachableBall::TargetCount(int32_t candidates, int32_t ballNumber) {
    if (ballNumber == AllCandidates) return candidates;
    if (ballNumber == HalfOfTheCandidates) {
        if (candidates > MostGemTargets) return MostGemTargets;
        if (candidates >= 2) return candidates / 2;
        return candidates;
    }
    return std::max(0, ballNumber);
}

void KDetachableBall::ApplyActionToRandomBalls(Vector3 startPosition, ApplyableAction action, int32_t ballNumber) {
    std::vector<KBall*> candidates = Candidates(action);
    const int32_t number = TargetCount(static_cast<int32_t>(candidates.size()), ballNumber);
    std::vector<KBall*> chosen;
    // When everything is wanted, the marbles keep path order and no random number is drawn.
    if (static_cast<int32_t>(candidates.size()) <= number) {
        chosen = candidates;
    } else {
        engine::Random& random = engine::Random::Global();
        for (int32_t i = 0; i < number; ++i) {
            const auto pick = static_cast<size_t>(random.Next(0, static_cast<int32_t>(candidates.size())));
            chosen.push_back(candidates[pick]);
            // Taking the pick out of the list keeps one marble from being chosen twice, and the
            // next draw uses the shorter length.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }

    const KTextureResources* textures = KTextureResources::Instance();
    const bool gem = action == ApplyableAction::GemDestroy;
    const std::string blow = textures ? (gem ? textures->GemBallHoleBlow : textures->LavaBallHoleBlow) : "";
    // With no name or no registered template the blow is left out, but the flyers below still go.
    if (!blow.empty() && engine::Templates::Has(blow))
        if (engine::GameObject* effect = engine::Templates::Instantiate(blow)) {
            if (KMain* main = KMain::Instance())
                for (const auto& handle : main->levelPaths)
                    if (const KLevelPath* path = handle.get(); path && !path->pathCordinatesArray.empty()) {
                        const auto& hole = path->pathCordinatesArray.back();
                        effect->transform().SetPosition({hole[0], hole[1], 0});
                    }
            effect->AddComponent<TimedRemoval>()->Begin(HoleBlowSeconds);
        }

    const std::string flyer =
        textures ? (gem ? textures->GemBallDetachableParticle : textures->LavaBallDetachableParticle) : "";
    for (KBall* target : chosen) {
        target->markedDetachDestruction = true;
        // Without a template a bare object flies instead, so the action still reaches its marble
        // even though nothing is drawn.
        engine::GameObject* object = !flyer.empty() && engine::Templates::Has(flyer)
                                         ? engine::Templates::Instantiate(flyer)
                                         : engine::GameObject::Create("DetachableFlyer");
        object->transform().SetPosition({startPosition.x, startPosition.y, 0});
        // The registered flyers already carry this component with tip and trail set; only a bare
        // object gets a new one, whose tip and trail stay empty.
        auto* ff = object->GetOrAddComponent<KDetachableFF>();
        ff->FlyToBall = target->handle<KBall>();
        ff->applyableAction = action;
        if (auto* audio = Audio()) audio->PlaySound("FireflyRelease");
    }
}
