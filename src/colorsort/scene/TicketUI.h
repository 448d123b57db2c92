#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

// The event scene's ticket counter: the count, kept current, and a button to get one more.
class TicketUI : public engine::Component {
public:
    engine::Handle<engine::Text> txt;
    engine::Handle<engine::GameObject> watchAd;

    // Opens the ticket offer; a ticket got there is only added.
    void BuyTickets();
    void Update() override;
};

// The event scene's star counter: the stars of every won level, when the scene starts.
class AlchemistStarsUI : public engine::Component {
public:
    engine::Handle<engine::Text> txt;

    void Start() override;
};
