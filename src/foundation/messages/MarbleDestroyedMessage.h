/*
 * Carries one marble type, fixed at construction, so handlers can read but not change it.
 */
#pragma once

#include "gameplay/KBallType.h"

namespace CustomEventSystem {

// A marble burst.
struct MarbleDestroyedMessage {
    explicit MarbleDestroyedMessage(KBallType MarbleType) : MarbleType(MarbleType) {}

    const KBallType MarbleType;
};

}  // namespace CustomEventSystem
