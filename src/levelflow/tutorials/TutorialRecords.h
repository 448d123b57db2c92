#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "levelflow/tutorials/HandTutorialData.h"

// What a tutorial step hands to the tutorial popup besides its signals. Marble index k counts
// from the end of the last chain of the first path: k = 0 is that chain's last marble.

// Marbles FromIndex .. ToIndex - 1 get a highlight and a tap button that shoots at them.
struct BallsWithButtonsTutorialData {
    int32_t FromIndex = -1;
    int32_t ToIndex = -1;

    bool Empty() const { return FromIndex >= ToIndex; }
    // The marble the hand points at, or -1 when the range gives none.
    int32_t HandMarble() const { return FromIndex + ToIndex >= 0 ? (FromIndex + ToIndex - 1) / 2 : -1; }
};

// Marbles FromIndex .. ToIndex - 1 get a highlight only (on every path of a two-path level).
struct BallsWithoutButtonsTutorialData {
    int32_t FromIndex = -1;
    int32_t ToIndex = -1;

    bool Empty() const { return FromIndex >= ToIndex; }
};

// The text bubble. Steps fill the text from a localisation key when they run; the landscape
// position travels with the record but the popup lays out by the portrait one.
struct InfoBubbleTutorialData {
    std::string BubbleText = "Placeholder";
    engine::Vector3 BubblePosPortrait{};
    engine::Vector3 BubblePosLandscape{};
};

namespace TutorialRecords {

// bubble (x, y)
inline InfoBubbleTutorialData Bubble(std::string text, float x, float y) {
    InfoBubbleTutorialData bubble;
    bubble.BubbleText = std::move(text);
    bubble.BubblePosPortrait = {x, y, 0};
    bubble.BubblePosLandscape = {x, y, 0};
    return bubble;
}

// hand (x, y) at z degrees; a mirrored hand points the other way.
inline HandTutorialData Hand(float x, float y, float degrees, bool mirrored = false) {
    HandTutorialData hand;
    hand.positionPortrait = hand.positionLandscape = {x, y, 0};
    hand.rotationPortrait = hand.rotationLandscape = {1, 1, degrees};
    hand.scalePortrait = hand.scaleLandscape = {mirrored ? -1.0f : 1.0f, 1, 1};
    return hand;
}

}  // namespace TutorialRecords
