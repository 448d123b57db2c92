#pragma once

class InfoBubble;

// An info bubble opens and every other closes; a message naming no bubble closes them all.
struct OpenBubbleMessage {
    explicit OpenBubbleMessage(const InfoBubble* infoBubble = nullptr) : infoBubble(infoBubble) {}

    // Compared only, never read: the bubble is gone once the delivery is over.
    const InfoBubble* const infoBubble;
};
