/*
 * Runs two small timed effects: an electric ball that shakes until a fixed wait ends it with an
 * explosion, and a trail that widens frame by frame.
 */
#include "gameplay/specials/boosters/KLineRendererBolt.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/boosters/BoosterParts.h"

void KLineRendererBolt::OnEnable() {
    StartCoroutine(Shake());
    StartCoroutine(DestroyMe());
}

engine::Routine KLineRendererBolt::Shake() {
    for (;;) {
        ShakeEletricBall();
        co_await engine::WaitForSeconds(ShakeStep);
    }
}

void KLineRendererBolt::ShakeEletricBall() {
    engine::GameObject* ball = electroBall.get();
    if (!ball) return;
    auto& random = BoosterParts::EffectsRandom();
    const float r1 = random.Range(-rangeX, rangeX);
    const float r2 = random.Range(-rangeX, rangeX);
    // The offset is set afresh, not added to the last one, so the ball cannot drift beyond rangeX
    // on either axis.
    ball->transform().SetLocalPosition({r1, r2, 0});
}

engine::Routine KLineRendererBolt::DestroyMe() {
    if (tutorial) co_return;
    co_await engine::WaitForSeconds(Lifetime);
    KTextureResources::SpawnEffect(ballExplosionSpecial, nullptr, transform().localPosition(), true);
    engine::GameObject::Destroy(&gameObject());
}

void KballTrailScaler::OnEnable() {
    StartCoroutine(ScaleTrail());
}

engine::Routine KballTrailScaler::ScaleTrail() {
    // Counts frames, not seconds, and never starts again.
    do {
        // With time 5 the scales are 0, 0.2, 0.4, 0.6, 0.8 and 1, and the count ends at 6. Enabled
        // again, the body runs once more and the clamp holds the scale at 1.
        transform().SetLocalScale({std::clamp(elapsedtime / time, 0.0f, 1.0f), 1, 1});
        elapsedtime += 1;
        co_await engine::EndOfFrame();
    } while (time >= elapsedtime);
}
