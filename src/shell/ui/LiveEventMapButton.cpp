/*
 * Setup turns the live event's kind into a skin event and gives the icon and title objects skin
 * components that carry this event and a key. Finding the actual picture and text is left to those
 * components; nothing is looked up here.
 */
#include "shell/ui/LiveEventMapButton.h"

#include "shell/ui/KImageSkinComponent.h"
#include "shell/ui/KTextSkinComponent.h"

KSkinEvent LiveEventMapButton::EventTypeToSkinEvent(LiveEventType eventType) {
    switch (eventType) {
        case LiveEventType::RankingEvent:
            return KSkinEvent::JewelCarnival;
        case LiveEventType::ArenaEvent:
            return KSkinEvent::Challenge;
        case LiveEventType::TreasureChests:
            return KSkinEvent::TreasureChests;
        case LiveEventType::RazoRaviver:
            return KSkinEvent::RazoRaviver;
        case LiveEventType::SeasonalTicket:
            return KSkinEvent::SeasonalTicket;
        case LiveEventType::LimitedOffer:
            return KSkinEvent::LimitedOffer;
        default:
            // This value equals none of the cases above. Setup doesn't test for it, so a kind
            // without a skin still gets its components, carrying -1.
            return static_cast<KSkinEvent>(-1);
    }
}

void LiveEventMapButton::Setup(LiveEventType eventType, engine::Component* /*titleHandler*/) {
    // Off while the components are added, so that their enabling runs with their fields set.
    gameObject().SetActive(false);
    KSkinEvent skinEvent = EventTypeToSkinEvent(eventType);
    if (auto* iconObject = icon.get()) {
        auto* image = iconObject->AddComponent<KImageSkinComponent>();
        image->Event = skinEvent;
        image->ImageKey = MapIconKey;
    }
    // Icon and title are tested separately, so a button that has just one of them is still themed.
    // Each call adds new components, so Setup belongs once in a button's life.
    if (auto* title = iconTitle.get()) {
        auto* text = title->gameObject().AddComponent<KTextSkinComponent>();
        text->Event = skinEvent;
        text->TextKey = MapIconTitleKey;
    }
    gameObject().SetActive(true);
}
