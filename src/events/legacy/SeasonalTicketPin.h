#pragma once

#include "engine/Component.h"

// The seasonal ticket's marker on a level pin that can still add progress to the ticket.
class SeasonalTicketPin : public engine::Component {
public:
    // A boss level's marker is drawn larger, as the boss pin is.
    void Initialize(bool isBossLevel);

    bool bossLevel = false;
};
