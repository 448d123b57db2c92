/*
 * Puts minor runes on the board from two sides: Update counts a timer down for single runes, and a
 * used power-up starts delayed spawns or a flying group. Both end in SpawnCollectable, which
 * checks the room left, settles the place, makes the rune under this object and holds the place. A
 * flight counts against the room through _reservedRunes until it lands. Collected runes feed
 * _scoreWhiteoutMainCrown, which stretches the timer.
 */
#include "ranking/RuneRaceCollectableSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelTimer.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "ranking/RuneRaceCollectable.h"

using engine::GameObject;

namespace {

InGameCollectableSpawnSystem* Places() {
    KMain* main = KMain::Instance();
    return main ? main->inGameCollectableSpawnSystem.get() : nullptr;
}

// Asked by Update alone: delayed spawns and flights already running do not check it. Without a
// main object or a timer, the timer's block counts as off.
bool LevelHeld() {
    if (KMain::isGamePaused || KPopupLevelRewind::Opened || KEndLevel::endGame) return true;
    KMain* main = KMain::Instance();
    const KLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    return timer && timer->SpecialBlock;
}

float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

void PlayParticles(GameObject& root, bool play) {
    for (auto* particles : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (play)
            particles->Play();
        else
            particles->Stop();
    }
}

}  // namespace

engine::Random& RuneRaceCollectableSpawner::Draw() {
    return random ? *random : InGameCollectableSpawnSystem::randomGenerator();
}

void RuneRaceCollectableSpawner::OnEnable() {
    // A nonzero id means already subscribed, so a score is not added by two listeners. ShowInHUD
    // is not looked at: a rune reported twice as collected counts both times.
    if (!destroyedSubscription_)
        destroyedSubscription_ = RuneRace::OnCollectableDestroyed.AddListener([this](const RuneRaceCollectableData& rune) {
            if (rune.collected) _scoreWhiteoutMainCrown += rune.score;
        });
    if (!powerUpSubscription_)
        powerUpSubscription_ =
            RuneRace::OnPowerUpUsed.AddListener([this](const RuneRace::PowerUpData& data) { OnPowerUpUsed(data); });
}

void RuneRaceCollectableSpawner::OnDisable() {
    RuneRace::OnCollectableDestroyed.RemoveListener(destroyedSubscription_);
    RuneRace::OnPowerUpUsed.RemoveListener(powerUpSubscription_);
    // Zeroed so that the next OnEnable subscribes again.
    destroyedSubscription_ = powerUpSubscription_ = 0;
}

void RuneRaceCollectableSpawner::Update() {
    if (LevelHeld()) return;
    _nextSpawnTime -= engine::Time::deltaTime();
    if (_nextSpawnTime >= 0) return;
    // The timer is set anew before the spawn is tried, so a refused spawn waits a whole new delay
    // instead of being retried on the next frame.
    _nextSpawnTime = Draw().Range(minTime, maxTime) + CalcSpawnDelayCuzScore();
    SpawnCollectable(std::nullopt);
}

float RuneRaceCollectableSpawner::CalcSpawnDelayCuzScore() const {
    // In seconds: a score of 50 or less adds nothing, 90 adds 40 * 0.5 = 20, and from 150 on the
    // addition stays at 50.
    return static_cast<float>(std::clamp(_scoreWhiteoutMainCrown - CHARM_START_DELAY, 0, 100)) * SPAWN_DELAY_MODIFIER;
}

int32_t RuneRaceCollectableSpawner::AliveRunes() const {
    int32_t alive = 0;
    // A destroyed child still in the list is passed over, and so are children that carry no rune
    // component.
    for (const auto& child : gameObject().children())
        if (!child->IsDestroyed() && child->GetComponent<RuneRaceCollectable>()) ++alive;
    return alive;
}

bool RuneRaceCollectableSpawner::CanSpawn() const { return AliveRunes() + _reservedRunes <= SPAWN_LIMIT; }

std::optional<SpawnablePlace> RuneRaceCollectableSpawner::GetSpawnablePlace() {
    InGameCollectableSpawnSystem* places = Places();
    SpawnablePlace place(-1, {}, 0);
    if (!places || !places->RequestRandomEmptySlot(place)) return std::nullopt;
    return place;
}

void RuneRaceCollectableSpawner::Hold(const SpawnablePlace& place) {
    InGameCollectableSpawnSystem* places = Places();
    if (!places) return;
    auto held = places->places.find(place.id());
    if (held != places->places.end()) held->second.countdown = SPAWN_PLACE_HOLD_COUNTDOWN;
}

// The tests run upwards, so each needs its upper bound alone: below 55 is wood, 55 to 84 bronze,
// 85 to 94 silver, the rest gold. A draw of 90 gives silver.
RuneRace::CrownType RuneRaceCollectableSpawner::RandomRoll() {
    const int32_t r = Draw().Range(0, 100);
    if (r < 55) return RuneRace::CrownType::WoodMinor;
    if (r < 85) return RuneRace::CrownType::BronzeMinor;
    if (r < 95) return RuneRace::CrownType::SilverMinor;
    return RuneRace::CrownType::GoldMinor;
}

bool RuneRaceCollectableSpawner::SpawnCollectable(std::optional<SpawnablePlace> place) {
    if (!CanSpawn()) return false;
    // A landing flight brings its own place; the other callers pass none and get a random empty
    // one, or no rune if there is none.
    if (!place) place = GetSpawnablePlace();
    if (!place) return false;
    if (collectableTemplate.empty() || !engine::Templates::Has(collectableTemplate)) return false;
    GameObject* object = engine::Templates::Instantiate(collectableTemplate, &gameObject());
    auto* rune = object ? object->GetComponent<RuneRaceCollectable>() : nullptr;
    if (!rune) {
        // Without a rune component the new object would stay on the board as a stray child.
        if (object) GameObject::Destroy(object);
        return false;
    }
    object->transform().SetPosition(place->position());
    object->transform().SetRotation(0);
    Hold(*place);
    rune->Init(place->id(), RandomRoll(), place->position());
    return true;
}

engine::Routine RuneRaceCollectableSpawner::SpawnCollectablesAfter(float time, int32_t amount) {
    for (int32_t i = 0; i < amount; ++i) {
        // The wait comes before each rune: two with a time of 0.15 appear 0.15 and 0.3 seconds
        // after the start. A refused one is not made up for.
        co_await engine::WaitForSeconds(time);
        SpawnCollectable(std::nullopt);
    }
}

void RuneRaceCollectableSpawner::SpawnGroup(int32_t min, int32_t max, engine::Vector3 position) {
    // Pushes the next timed rune back, so that it does not come right on top of the group.
    _nextSpawnTime += SPAWN_GROUP_DELAY;
    const int32_t n = Draw().Range(min, max);
    if (KLevelTrace::enabled()) KLevelTrace::Emit("rune group of " + std::to_string(n));
    for (int32_t i = 0; i < n; ++i) {
        auto place = GetSpawnablePlace();
        // Drops this one rune and goes on, so a group can end up smaller than n.
        if (!place || !CanSpawn()) continue;
        // Held before the flight starts, since the rune itself is made on landing.
        Hold(*place);
        StartCoroutine(MoveTowardsSpawnPlace(position, *place));
    }
}

engine::Routine RuneRaceCollectableSpawner::MoveTowardsSpawnPlace(engine::Vector3 fromPos, SpawnablePlace place) {
    ++_reservedRunes;
    GameObject* effect = !spawnMoveEffect.empty() && engine::Templates::Has(spawnMoveEffect)
                             ? engine::Templates::Instantiate(spawnMoveEffect)
                             : nullptr;
    // The flight keeps a handle, not the pointer, because the effect may be destroyed between
    // frames. With no effect the loop still runs on `at` alone, so the rune arrives at the same
    // pace.
    engine::Handle<GameObject> flight = effect ? effect->handle() : engine::Handle<GameObject>{};
    engine::Vector3 at = fromPos;
    if (effect) {
        effect->transform().SetPosition(fromPos);
        PlayParticles(*effect, true);
    }
    const engine::Vector3 target = place.position();
    const float maxDistance = DistanceXY(fromPos, target);
    const float speed = spawnMoveSpeed;
    while (true) {
        if (auto* e = flight.get()) at = e->transform().position();
        const float d = DistanceXY(at, target);
        if (d < 0.04f) break;
        const float ratio = maxDistance > 0 ? d / maxDistance : 0;
        // The curve is read at the share of the way done: with 4 of 10 units left, at 0.6. It has
        // to be above 0 at the start, or the flight stays put and keeps its reservation.
        const float factor = ratio < 0 ? 1 : movementCurve.Evaluate(1 - std::min(ratio, 1.0f));
        const engine::Vector3 towards{target.x - at.x, target.y - at.y, target.z - at.z};
        const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y + towards.z * towards.z);
        // Capped at the distance left, so a long frame lands on the place instead of flying past
        // it.
        const float step = std::min(engine::Time::deltaTime() * speed * factor, length);
        if (length > 0) at = {at.x + towards.x / length * step, at.y + towards.y / length * step, at.z + towards.z / length * step};
        if (auto* e = flight.get()) e->transform().SetPosition(at);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // Given back before the spawn, or CanSpawn would count this flight against its own rune.
    --_reservedRunes;
    SpawnCollectable(place);
    if (auto* e = flight.get()) {
        PlayParticles(*e, false);
        // The handle goes in as a parameter, which the coroutine's frame copies. A capture would
        // live in the temporary lambda, which is gone by the time the wait ends. The second lets
        // particles already out fade.
        engine::Routines::Start([](engine::Handle<GameObject> object) -> engine::Routine {
            co_await engine::WaitForSeconds(1.0f);
            if (auto* o = object.get()) GameObject::Destroy(o);
        }(flight));
    }
}

void RuneRaceCollectableSpawner::OnPowerUpUsed(const RuneRace::PowerUpData& data) {
    switch (data.powerUp) {
        case RuneRace::PowerUp::Double:
            StartCoroutine(SpawnCollectablesAfter(Draw().Range(0.1f, 0.2f), 2));
            break;
        case RuneRace::PowerUp::TimeAndSpawn:
            SpawnGroup(MIN_GROUP_AMOUNT, MAX_GROUP_AMOUNT, data.position);
            break;
        case RuneRace::PowerUp::Magnet:
            StartCoroutine(SpawnCollectablesAfter(Draw().Range(0.3f, 0.4f), 1));
            break;
    }
}
