/*
 * Steps the registered tweens from a routine that belongs to the running world. Add puts a tween
 * in one shared list and makes sure that routine is running; the routine calls Update, which gives
 * each tween its time step through Advance. Advance and Complete render the tween and, at its end,
 * either kill it or leave it stopped. Loops that can run callbacks work on a copy of the list, so
 * a callback may add tweens meanwhile, and dead tweens are swept out after the pass.
 */
#include "engine/anim/TweenManager.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

struct State {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    RoutineHandle driver;
};
State& S() {
    static State s;
    return s;
}

Routine Drive() {
    for (;;) {
        // The condition always holds, so this await is only the point where the endless loop hands
        // control back between two updates.
        co_await WaitUntil([] { return true; });
        TweenManager::Update();
    }
}

void EnsureDriver() {
    auto& s = S();
    if (s.driver.IsRunning()) return;
    if (!World::HasCurrent()) {
        Log::Warning("A tween was made with no world running; it waits for one");
        return;
    }
    // A driver that stopped belonged to a world that is gone, and so did its tweens.
    s.tweens.clear();
    s.driver = Routines::Start(Drive());
}

}  // namespace

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
    EnsureDriver();
    S().tweens.push_back(core);
}

void TweenManager::Advance(TweenCore& core, float dt) {
    if (core.killed || !core.playing || core.inSequence) return;
    if (!core.Alive()) {
        // Sets the flag instead of calling Kill(), so no callback runs for an object that is gone.
        core.killed = true;
        return;
    }
    core.elapsed += dt;
    if (core.elapsed < core.delay) return;
    // Time beyond the delay is not lost: with a delay of 0.5, an elapsed 0.4 and a step of 0.2,
    // the first render is at 0.1.
    bool done = core.Render(core.elapsed - core.delay);
    if (!done) return;
    if (core.autoKill) {
        core.Kill();
    } else {
        // A stopped tween stays in the list: ActiveCount still counts it, IsTweening does not.
        core.playing = false;
    }
}

void TweenManager::Complete(TweenCore& core) {
    // An endless tween has no end to jump to, so it is left as it is.
    if (core.killed || core.loops < 0) return;
    if (!core.Alive()) {
        core.killed = true;
        return;
    }
    core.elapsed = core.delay + core.FullLength();
    core.Render(core.FullLength());
    if (core.autoKill) {
        core.Kill();
    } else {
        core.playing = false;
    }
}

void TweenManager::Update() {
    auto& s = S();
    auto live = s.tweens;  // tweens made by callbacks start on the next step
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& t : live) Advance(*t, t->unscaled ? unscaled : scaled);
    // A tween that has joined a sequence leaves the list as well, since Advance would skip it
    // anyway.
    std::erase_if(s.tweens, [](const auto& t) { return t->killed || t->inSequence; });
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto live = S().tweens;
    for (auto& t : live) {
        // A null target matches nothing, so tweens without a target are not killed together by
        // mistake.
        if (t->killed || t->inSequence || t->target != target || !target) continue;
        if (complete) Complete(*t);
        t->Kill();
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto live = S().tweens;
    for (auto& t : live) {
        if (t->killed || t->inSequence) continue;
        if (complete) Complete(*t);
        t->Kill();
        ++n;
    }
    S().tweens.clear();
    return n;
}

bool TweenManager::IsTweening(const void* target) {
    for (auto& t : S().tweens)
        if (!t->killed && !t->inSequence && t->target == target && t->playing) return true;
    return false;
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (auto& t : S().tweens)
        if (!t->killed && !t->inSequence) ++n;
    return n;
}

}  // namespace engine
