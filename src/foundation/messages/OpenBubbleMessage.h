#pragma once

#include "engine/Handle.h"

#include <utility>

class InfoBubble;

// An info bubble opens; the others close.
struct OpenBubbleMessage {
    explicit OpenBubbleMessage(engine::Handle<InfoBubble> infoBubble) : infoBubble(std::move(infoBubble)) {}

    const engine::Handle<InfoBubble> infoBubble;
};
