#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ranking/ReJcDoubleBoosterCardBubble.h"
#include "shell/ui/KSkinEvent.h"

// The jewel carnival's double-booster card: the time the doubled ornaments have left, shown on
// the level start popup while the booster is on.
class ReJcDoubleBoosterCard : public engine::Component {
public:
    static constexpr const char* TemplateName = "ReJcDoubleBoosterCard";

    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Button> infoButton;
    // Where the bubble is put when it opens.
    engine::Handle<engine::GameObject> infoButtonCentar;
    engine::Handle<engine::Text> textBubbleText;
    engine::Handle<ReJcDoubleBoosterCardBubble> textBubbleAnimator;
    engine::Handle<engine::Button> textBubbleButton;
    // The card's visible part.
    engine::Handle<engine::GameObject> elementsRoot;
    bool isRight = false;
    float maxXOffsetCuzAspect = 0;

    void Init(bool isRight, float maxXOffsetCuzAspect, bool isOnPlayPopup);
    // Either button: the bubble onto the info button, opened or closed.
    void ToggleBubble();

    static void RegisterTemplate();

private:
    engine::Routine CountDown();
    void Place();
    void MoveBubble();
    engine::Handle<engine::GameObject> defaultParent_;
};

// Makes the card from the event's skin where the level start popup wants it.
class ReJCdoubleBoosterCardSkinController : public engine::Component {
public:
    KSkinEvent eventType = KSkinEvent::JewelCarnival;
    // The card template's key in the skin.
    std::string templateKey = "DoubleBoosterCard";
    bool isOnPlayPopup = true;
    bool isRight = false;
    float maxXOffsetCuzAspect = 0;
    engine::Handle<engine::GameObject> alreadyCreated;

    // The card for the current level, or none; a second call replaces the first card.
    void Init();
};
