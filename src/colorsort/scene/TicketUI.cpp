/*
 * Fills the two counters from the current event, the tickets on every update and the stars once at
 * start, and shows 0 for either when there is no event.
 */
#include "colorsort/scene/TicketUI.h"

#include <string>

#include "colorsort/event/Alchemist.h"
#include "colorsort/scene/SceneAlchemist.h"

void TicketUI::BuyTickets() {
    if (ColorSort::Alchemist* event = SceneAlchemist::Event()) event->GetTickets(-1, -1, false);
}

void TicketUI::Update() {
    ColorSort::Alchemist* event = SceneAlchemist::Event();
    if (auto* t = txt.get()) t->SetText(std::to_string(event ? event->GetTicketCount() : 0));
}

void AlchemistStarsUI::Start() {
    ColorSort::Alchemist* event = SceneAlchemist::Event();
    if (auto* t = txt.get()) t->SetText(std::to_string(event ? event->GetTotalStarCount() : 0));
}
