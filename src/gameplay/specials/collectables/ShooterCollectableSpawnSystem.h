#pragma once

#include <cstdint>
#include <memory>

#include "engine/Random.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/specials/shooters/ShooterCollectableConfig.h"

// Drops gems (the shooter currency) on free places of the board during a level where they can
// be collected, a few at a time within the level's budget, and credits what was collected when
// the level is won. KMain makes one per level attempt, with make_shared: it listens for the
// level's end through a weak reference to itself.
class ShooterCollectableSpawnSystem : public std::enable_shared_from_this<ShooterCollectableSpawnSystem> {
public:
    static constexpr const char* kTemplateName = "Shooters/ShooterCurrencyCollectable";
    static constexpr float MIN_GROUP_SPAWN_DELAY = 0.35f;
    static constexpr float MAX_GROUP_SPAWN_DELAY = 0.75f;

    // Draws from the collectables' generator unless given one.
    explicit ShooterCollectableSpawnSystem(engine::Random* random = nullptr);
    ~ShooterCollectableSpawnSystem();
    ShooterCollectableSpawnSystem(const ShooterCollectableSpawnSystem&) = delete;
    ShooterCollectableSpawnSystem& operator=(const ShooterCollectableSpawnSystem&) = delete;

    // The level starts: the configuration in force, the budget, the first pause.
    void Init();
    // Every rendered frame while the level is not paused.
    void Update();
    // Puts one gem on a random free place; false when none is free.
    bool TrySpawnCurrency();
    bool RollForMoreSpawn();
    // A gem landed on the HUD counter.
    void CollectCurrency() { ++_collectedThisLevel; }
    // A gem expired: its share of the budget is free again.
    void ReturnCurrencyToSpawnPool() { --_spawnedThisLevel; }

    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage& levelPassedMessage);
    void OnLevelFailed(const CustomEventSystem::LevelFailedMessage& levelFailedMessage);

    int32_t CollectedThisLevel() const { return _collectedThisLevel; }

    // Open for the HUD, the tests and the level's tools.
    ShooterCollectableConfig _config;
    float _countdown = 0;
    int32_t _currencyPerLevel = 0;
    int32_t _groupSpawnCount = 0;
    int32_t _spawnedThisLevel = 0;
    int32_t _collectedThisLevel = 0;
    // Whether the gem template was found at the start.
    bool hasTemplate() const { return hasTemplate_; }

private:
    void StopListening();

    engine::Random* random_;
    bool hasTemplate_ = false;
    bool listening_ = false;
};
