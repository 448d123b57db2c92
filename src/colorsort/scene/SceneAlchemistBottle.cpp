/*
 * Drives the liquid level of one tower bottle through its material's "_Fill". Init sets the
 * starting level, drawing order and click action; FillIn only records a run, and Update advances
 * it frame by frame, writes the level and calls the completion callback once at the end.
 */
#include "colorsort/scene/SceneAlchemistBottle.h"

#include <algorithm>

#include "colorsort/scene/AlchemistFlaskRenderer.h"
#include "engine/Time.h"
#include "engine/render/Renderer2D.h"

namespace {
// Room for the bottle's own layers (liquid, glass, stars) between two bottles' orders.
constexpr int kOrderStep = 10;
}  // namespace

SceneAlchemistBottle& SceneAlchemistBottle::Init(float fill, int sortOrder, std::function<void()> click) {
    sortOrder_ = sortOrder;
    if (engine::GameObject* group = sortGroup.get()) {
        // The remainder keeps each layer's place within the bottle: layer 2 of a bottle with order
        // 3 gets 32, and a second Init with 3 gives 32 again. Layers must stay within 0 to 9 to
        // keep apart from the next bottle.
        for (auto* renderer : group->GetComponentsInChildren<engine::Renderer2D>(true))
            renderer->SetSortingOrder(sortOrder * kOrderStep + renderer->sortingOrder() % kOrderStep);
    }
    // Its own copy, so one bottle's fill leaves the template's and the others' alone.
    if (auto* b = bottle.get()) b->material();
    SetFill(fill);
    onClick = std::move(click);
    return *this;
}

float SceneAlchemistBottle::fill() const {
    const engine::SpriteRenderer* b = bottle.get();
    const engine::Material* m = b ? b->activeMaterial() : nullptr;
    return m && m->HasFloat(AlchemistFlaskRenderer::kFill) ? m->GetFloat(AlchemistFlaskRenderer::kFill) : 0.f;
}

void SceneAlchemistBottle::SetFill(float value) {
    if (auto* b = bottle.get()) b->material().SetFloat(AlchemistFlaskRenderer::kFill, value);
}

void SceneAlchemistBottle::FillIn(float duration, std::function<void()> onComplete) {
    SetFill(0);
    // When idle this is -1, so the run goes from -1 to 1. Values below 0 are not drawn: over 1
    // second the bottle stays empty for the first half, and at 0.75 seconds it is half full.
    from_ = _myFloat;
    elapsed_ = 0;
    duration_ = std::max(duration, 0.f);
    onComplete_ = std::move(onComplete);
    filling_ = true;
}

void SceneAlchemistBottle::Update() {
    if (filling_) {
        elapsed_ += engine::Time::deltaTime();
        // A duration of 0 completes on the next Update and avoids dividing by zero.
        const float t = duration_ > 0 ? std::min(elapsed_ / duration_, 1.f) : 1.f;
        _myFloat = from_ + (1 - from_) * t;
        if (_myFloat >= 0) SetFill(_myFloat);
        if (t >= 1) {
            filling_ = false;
            _myFloat = -1;
            // The run is reset and the callback moved out before the call, so the callback may
            // start another fill; returning at once leaves that new run untouched.
            if (auto done = std::move(onComplete_)) done();
            return;
        }
    }
    // Also applies a level put into `_myFloat` from outside while no fill runs; -1 leaves the
    // material alone.
    if (_myFloat >= 0) SetFill(_myFloat);
}

void SceneAlchemistBottle::OnPointerClick(engine::PointerEventData&) {
    if (onClick) onClick();
}
