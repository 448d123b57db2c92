#pragma once

#include <string>

#include "engine/Component.h"
#include "foundation/messages/LevelPassedMessage.h"

class KBall;

// Something standing on the board during a level (the lucky charm, a gem, a rune): the shot
// marble takes it by passing close, and the area effects of boosters and powers sweep it up.
// While enabled it is on the level's spawn system's live list.
class InGameCollectable : public engine::Component {
public:
    // The flying shot marble hits it nearer than this.
    static constexpr float COLLISION_RANGE = 0.6f;

    // Whether area collections (and the gun's bullets) may take it; the shot marble always may.
    bool canCollectByBoosters = true;
    // Marked by the superstorm's flash, collected at its end; never cleared.
    bool isSuperStormed = false;

    // The fixed step's hit test: the flying shot marble, while no chain collision is being
    // handled, nearer than COLLISION_RANGE. It runs on every step, so a hit must guard itself
    // against the next one.
    void FixedUpdate() override;

    virtual void PlayerHitCollectable(KBall* shooterBall) = 0;
    // A booster, a power or a magnet took it.
    virtual void Collect(bool fromMagnet) = 0;
    virtual void OnLevelPassed(const CustomEventSystem::LevelPassedMessage& msg) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // "<what> at <x>,<y>" in the level's event log (charms appearing and hit, gems placed and
    // taken), when the log is on.
    void Trace(const std::string& what) const;

private:
    void LevelPassed(const CustomEventSystem::LevelPassedMessage& msg) { OnLevelPassed(msg); }
    bool subscribed_ = false;
};

// A development collectable: any hit, collection or won level removes it, and so does releasing
// the D key.
class DebugCollectable : public InGameCollectable {
public:
    void Update() override;
    void PlayerHitCollectable(KBall* shooterBall) override;
    void Collect(bool fromMagnet) override;
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage& msg) override;
};
