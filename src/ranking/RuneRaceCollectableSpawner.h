#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "ranking/RuneRace.h"

// Puts minor runes on free places of the board of a rune race level: one every few seconds,
// later ones slower as the level's runes add up, and more when a power-up is released. Runes
// are made as children of its object, so their count there is the limit's.
class RuneRaceCollectableSpawner : public engine::Component {
public:
    static constexpr int32_t CHARM_START_DELAY = 50;
    static constexpr float SPAWN_PLACE_HOLD_COUNTDOWN = 4.0f;
    static constexpr int32_t MIN_GROUP_AMOUNT = 3;
    static constexpr int32_t MAX_GROUP_AMOUNT = 6;
    static constexpr float SPAWN_GROUP_DELAY = 1.0f;
    static constexpr int32_t SPAWN_LIMIT = 4;
    static constexpr float SPAWN_DELAY_MODIFIER = 0.5f;

    float minTime = 4, maxTime = 12;
    float spawnMoveSpeed = 10;
    // Speed factor over the flight's progress, 0 at the start and 1 at the place.
    engine::AnimationCurve movementCurve;
    std::string collectableTemplate;
    std::string spawnMoveEffect;

    float _nextSpawnTime = 6;
    int32_t _scoreWhiteoutMainCrown = 0;
    int32_t _reservedRunes = 0;

    // The draws; the collectables' generator unless a test hands its own.
    engine::Random* random = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool SpawnCollectable(std::optional<SpawnablePlace> place);
    void SpawnGroup(int32_t min, int32_t max, engine::Vector3 position);
    engine::Routine SpawnCollectablesAfter(float time, int32_t amount);
    engine::Routine MoveTowardsSpawnPlace(engine::Vector3 fromPos, SpawnablePlace place);
    bool CanSpawn() const;
    std::optional<SpawnablePlace> GetSpawnablePlace();
    RuneRace::CrownType RandomRoll();
    float CalcSpawnDelayCuzScore() const;
    // Runes alive under its object.
    int32_t AliveRunes() const;

private:
    engine::Random& Draw();
    void OnPowerUpUsed(const RuneRace::PowerUpData& data);
    // Holds a place for the rune put or flying there.
    void Hold(const SpawnablePlace& place);

    uint64_t destroyedSubscription_ = 0;
    uint64_t powerUpSubscription_ = 0;
};
