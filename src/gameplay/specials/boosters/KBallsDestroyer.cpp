#include "gameplay/specials/boosters/KBallsDestroyer.h"

#include <cmath>

#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MarbleDestroyedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/LevelStatsForQuest.h"

namespace {

template <class Visit>
void ForEachBallOfPath(KLevelPath& levelPath, Visit visit) {
    if (!levelPath.chainOfAllBalls) return;
    for (auto* chainNode = levelPath.chainOfAllBalls->First(); chainNode; chainNode = chainNode->Next()) {
        const auto& chain = chainNode->Value();
        if (!chain) continue;
        for (auto* ballNode = chain->First(); ballNode; ballNode = ballNode->Next())
            if (KBall* ball = ballNode->Value()) visit(*ball);
    }
}

template <class Visit>
void ForEachPath(Visit visit) {
    KMain* main = KMain::Instance();
    if (!main) return;
    for (const auto& handle : main->levelPaths)
        if (KLevelPath* path = handle.get()) visit(*path);
}

}  // namespace

void KBallsDestroyer::DestroyAllBallsIfCondition(const ConditionDelegate& condition, bool destroyAll) {
    sum = 0;
    position = {};
    ForEachPath([&](KLevelPath& path) { DestroyAllBallsInPathIfCondition(condition, path, destroyAll); });
    if (sum > 0) KRechainer::SomethingDestroyed(0, 0, sum, position);
}

void KBallsDestroyer::DestroyAllBallsInPathIfCondition(const ConditionDelegate& condition,
                                                       KLevelPath& levelPath, bool destroyAll) {
    KMain* main = KMain::Instance();
    ForEachBallOfPath(levelPath, [&](KBall& ball) {
        if (!condition(ball)) return;
        if (!destroyAll) {
            if (ball.frozen > 0) {
                if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("frozenBall");
                ball.DecrementFrozen();
                return;
            }
            if (ball.gummy) {
                ball.gummy = false;
                ball.SetGummySprite(true);
                return;
            }
            if (!KBall::IsDestroyable(ball.Type())) return;
        }
        ball.IsForDestroying = true;
        CustomEventSystem::Notifier::Instance().Notify(
            CustomEventSystem::MarbleDestroyedMessage(ball.Type()));
        ++sum;
        position = position + ball.transform().position();
        if (main && main->stats && main->stats->destroyerBallType == KBallType::firechakra_ball)
            main->stats->AdToDictWithChackra(ball.Type());
    });
}

void KBallsDestroyer::ColorAllBallsIfCondition(const ConditionDelegate& condition) {
    ForEachPath([&](KLevelPath& path) { ColorAllBallsInPathIfCondition(condition, path); });
}

void KBallsDestroyer::ColorAllBallsInPathIfCondition(const ConditionDelegate& condition,
                                                     KLevelPath& levelPath) {
    ForEachBallOfPath(levelPath, [&](KBall& ball) {
        if (!condition(ball)) return;
        const int32_t code = ToCode(ball.Type());
        if (code < 1 || code > 199) return;
        ball.SetBallTexture(static_cast<KBallType>(ToCode(ballTypeToMatch) % 10 + code / 10 * 10));
    });
}

void KBallsDestroyer::DestroyInRadius(engine::Vector3 center, double radius) {
    areaPosition = center;
    areaRadius = radius;
    DestroyAllBallsIfCondition([](KBall& ball) { return ConditionIsInArea(ball); }, false);
}

void KBallsDestroyer::ColorInRadius(engine::Vector3 center, double radius, KBallType ballType) {
    areaPosition = center;
    areaRadius = radius;
    ballTypeToMatch = ballType;
    ColorAllBallsIfCondition([](KBall& ball) { return ConditionIsInArea(ball); });
}

bool KBallsDestroyer::ConditionIsInArea(const KBall& ball) {
    const engine::Vector3 at = ball.transform().position();
    const float dx = at.x - areaPosition.x;
    const float dy = at.y - areaPosition.y;
    return std::sqrt(dx * dx + dy * dy) < areaRadius;
}
