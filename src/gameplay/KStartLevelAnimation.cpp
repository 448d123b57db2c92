/*
 * Draws the level's paths, bridges their crossings, plays the shooter's entry and then starts the
 * level. Start draws and calls ShooterAnimation, which locks the shooter's input colliders; once
 * the clip's length has passed, EndOfAnimation unlocks them, starts the level and removes this
 * object after a delay. Two animation events form a second route, which runs the particles and can
 * also start the level. Lines take every hundredth path point, so path index b lies at line
 * position b / 100.
 */
#include "gameplay/KStartLevelAnimation.h"

#include "gameplay/KShooter.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"

namespace {

engine::LineRenderer* PatternLineOf(KLevelPath& path) {
    engine::GameObject* child = path.gameObject().FindChild(KStartLevelAnimation::kPatternLineName);
    return child ? child->GetComponent<engine::LineRenderer>() : nullptr;
}

}  // namespace

void KStartLevelAnimation::Awake() {
    engine::AnimationEvents::Register(*this, "EnableParticle", [this] { EnableParticle(); });
    engine::AnimationEvents::Register(*this, "CheckAreParticlesOnEnd", [this] { CheckAreParticlesOnEnd(); });
}

// An endOfPath already set skips the paths still to be drawn, but the shooter's entry runs all the
// same.
void KStartLevelAnimation::Start() {
    for (const auto& handle : pathLevel) {
        if (endOfPath) break;
        if (KLevelPath* path = handle.get()) DrawPath(*path);
    }
    ShooterAnimation();
}

// With 2550 points M is 25 and the line uses points 0, 100, up to 2400. Fewer than 100 points give
// an empty line.
void KStartLevelAnimation::DrawPath(KLevelPath& path) {
    const auto& points = path.pathCordinatesArray;
    const int32_t N = static_cast<int32_t>(points.size());
    const int32_t M = N / 100;
    engine::LineRenderer* pattern = PatternLineOf(path);
    engine::LineRenderer* background = path.pathBackground.get();
    std::vector<engine::Vector3> line;
    line.reserve(static_cast<size_t>(std::max(0, M)));
    for (int32_t k = 0; k < M; ++k) {
        const auto& p = points[static_cast<size_t>(100 * k)];
        line.push_back({p[0], p[1], LineDepth(k, M)});
    }
    if (background) {
        background->SetPositions(line);
        background->Simplify(kSimplifyTolerance);
    }
    // The pattern keeps all its positions for now: the crossings below are looked up at b / 100,
    // and simplifying first would shift those positions.
    if (pattern) pattern->SetPositions(line);

    if (!path.pathCrosses.empty() && pattern) {
        pathCrossesCordinates.clear();
        for (int32_t b : path.pathCrossesBackward)
            if (b >= 0 && b / 100 < pattern->positionCount())
                pathCrossesCordinates.push_back(pattern->GetPosition(b / 100));
        SetPathAddons(path);
        pattern->Simplify(kSimplifyTolerance);
    } else if (pattern) {
        // Only a path with crossings keeps its pattern line.
        engine::GameObject::Destroy(&pattern->gameObject());
    }
}

// Lays a short line over each crossing, with the texture, colours and sorting of the path's band,
// at a depth 0.1 above the path's own z.
void KStartLevelAnimation::SetPathAddons(KLevelPath& path) {
    engine::LineRenderer* pattern = PatternLineOf(path);
    const auto& points = path.pathCordinatesArray;
    const int32_t N = static_cast<int32_t>(points.size());
    const int32_t M = N / 100;
    if (!pattern || M <= 0) return;
    engine::LineRenderer* band = path.pathBackground.get();
    engine::GameObject* root = addonsRoot ? addonsRoot.get() : &path.gameObject();
    // The smaller count keeps j valid in both lists.
    const size_t crossings = std::min(pathCrossesCordinates.size(), path.pathCrossesBackward.size());
    for (size_t j = 0; j < crossings; ++j) {
        auto* object = engine::GameObject::Create("intersectionLine_" + std::to_string(j), root);
        const engine::Vector3 at = pathCrossesCordinates[j];
        object->transform().SetPosition({at.x, at.y, at.z + 0.1f});
        auto* bridge = object->AddComponent<engine::LineRenderer>();
        bridge->SetWidth(1, 1);
        if (band) {
            bridge->SetTexture(band->texture());
            bridge->SetColors(band->startColor(), band->endColor());
            bridge->SetSortingLayerName(band->sortingLayerName());
            bridge->SetSortingOrder(band->sortingOrder());
        }
        const int32_t b = path.pathCrossesBackward[j];
        // Takes 1500 path points to each side, cut to the path's ends. With N 10000, b 5000 gives
        // 3500 to 6500, or 30 line points; b 200 gives 0 to 1700, or 17.
        const int32_t from = std::max(0, std::min(N, b - 1500));
        const int32_t to = std::max(0, std::min(N, b + 1500));
        std::vector<engine::Vector3> line;
        for (int32_t i = from; i < to; i += 100) {
            const auto& p = points[static_cast<size_t>(i)];
            // With N 2550, i can reach 2500, whose step 25 is one past the last; the cap makes it
            // 24.
            line.push_back({p[0], p[1], LineDepth(std::min(i / 100, M - 1), M) + 0.1f});
        }
        // Drops the last two points, so 30 become 28. The size test matters because the size is
        // unsigned and would wrap below zero.
        line.resize(line.size() >= 2 ? line.size() - 2 : 0);
        bridge->SetPositions(std::move(line));
        bridge->Simplify(kSimplifyTolerance);
    }
}

void KStartLevelAnimation::ShooterAnimation() {
    endOfPath = true;
    const bool third = engine::Random::Global().Range(1, 3) == 2;
    animName = third ? "ShooterEnterScene_in3" : "ShooterEnterScene_in2";
    // The level's shooter model plays its entry; a scene without a shooter may name its model.
    if (!shooterAnimator)
        if (KShooter* shooter = KShooter::Instance())
            if (InnerShooter* model = shooter->innerShooter.get(); model && model->animator)
                shooterAnimator = model->animator->handle<engine::Animator>();
    // Reached only when neither a preset animator nor the shooter's model gave one.
    if (!shooterAnimator)
        if (engine::GameObject* model = engine::GameObject::Find(kShooterModelName))
            if (auto* found = model->GetComponent<engine::Animator>())
                shooterAnimator = found->handle<engine::Animator>();
    engine::Animator* animator = shooterAnimator.get();
    if (animator) animator->Play(animName, -1, 0);
    // The wait is the length of the clip just played, so both calls must use the same name.
    animTime = KTextureResources::AnimationClipLength(animator, animName);
    SetShooterInput(false);
    StartCoroutine(EndAfter(animTime));
}

engine::Routine KStartLevelAnimation::EndAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    EndOfAnimation();
}

// Input comes back before the level starts, and the object outlives the start by kRemoveDelay.
void KStartLevelAnimation::EndOfAnimation() {
    SetShooterInput(true);
    StartLevel();
    StartCoroutine(RemoveAfter(kRemoveDelay));
}

// Both EndOfAnimation and CheckAreParticlesOnEnd come here; without a KMain it does nothing.
void KStartLevelAnimation::StartLevel() {
    if (KMain* main = KMain::Instance()) main->InitStartGame();
}

engine::Routine KStartLevelAnimation::RemoveAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::GameObject::Destroy(&gameObject());
}

void KStartLevelAnimation::SetShooterInput(bool enabled) {
    for (const auto& handle : shooterInputColliders)
        if (engine::Component* collider = handle.get()) collider->SetEnabled(enabled);
}

// Plays the particles once, from position 100 on: at 99 the event is ignored. The flag is set even
// when the object has no particle system.
void KStartLevelAnimation::EnableParticle() {
    if (positionInPath <= 99 || isParticleEnabled) return;
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) particles->Play();
    isParticleEnabled = true;
}

// Sets its own flag first, so that it counts itself among the openings. Another opening whose
// endOfPath is still false holds the level back; with no current world there is nothing to wait
// for and the level starts.
void KStartLevelAnimation::CheckAreParticlesOnEnd() {
    endOfPath = true;
    if (auto* particles = gameObject().GetComponent<engine::ParticleSystem>()) particles->Stop();
    bool allEnded = true;
    if (engine::World::HasCurrent())
        for (auto* opening : engine::World::Current().FindObjectsOfType<KStartLevelAnimation>())
            allEnded = allEnded && opening->endOfPath;
    if (allEnded) StartLevel();
    StartCoroutine(RemoveAfter(kRemoveDelay));
}
