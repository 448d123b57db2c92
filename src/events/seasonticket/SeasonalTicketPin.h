#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

// The season ticket's marker on a level pin whose level can still earn the season's items.
class SeasonalTicketPin : public engine::Component {
public:
    static constexpr float winterBossTopScale = 0.5214353f;

    // The marker's upper part, set in the template.
    engine::Handle<engine::GameObject> top;
    // The pin it stands on is a boss level's.
    bool bossLevel = false;

    // The winter skin's boss pin is smaller, so the marker's top shrinks with it. The marker
    // always goes first among its siblings, under the level button.
    void Initialize(bool isVizozud);
};
