#pragma once

#include "gameplay/KBallType.h"

namespace CustomEventSystem {

// The colour chase counts a colour in this level.
struct ActivateColorChaseCounterMessage {
    explicit ActivateColorChaseCounterMessage(KBallType colorToCollect) : colorToCollect(colorToCollect) {}

    const KBallType colorToCollect;
};

}  // namespace CustomEventSystem
