#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ranking/RuneRace.h"

// Plays the released power-ups on the runes of its object: the magnet's pull, the double
// count and the time burst, each for its own time.
class RuneRacePowerupEffector : public engine::Component {
public:
    // True only while the routine of that kind runs; runes made meanwhile take it on.
    static inline bool IsMagentActive = false;
    static inline bool IsDoubleActive = false;

    std::array<engine::RoutineHandle, 4> runningPowerups{};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnPowerUpUsed(const RuneRace::PowerUpData& data);
    // The skin's template at the place; a missing one is logged and nothing is made.
    engine::GameObject* SpawnEffect(const std::string& key, engine::Vector3 position);
    // Plays the effect only: no rune comes and nothing is counted.
    void DebugUsePowerUp(RuneRace::PowerUp powerUp, float duration);
    // Both flags down: a level left mid-effect must not hand them to the next one.
    static void ClearFlags();

private:
    engine::Routine Magnet();
    engine::Routine Double();
    engine::Routine TimeAndSpawn(engine::Vector3 position);
    void ForEachRune(bool magnet, bool active);

    uint64_t subscription_ = 0;
};
