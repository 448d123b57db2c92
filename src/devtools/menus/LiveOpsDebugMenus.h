/*
 * Declares the debug pages for live events and offers, each giving its place in the menu as a
 * slash-separated path and building its items on request. The handlers are static because the
 * items hold them as plain callbacks, so they take what they need from singletons and not from the
 * page object.
 */
#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// The "LiveOps" branch and the live-ops service's page: test runs of events and offers.

class LiveOpsDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps"; }
    DebugItemList CreateItems() override;
    // Takes levels 1 to 20; other input shows a popup.
    static void AlchemistLevel(const std::string& text);
};

class EventsDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events"; }
    DebugItemList CreateItems() override;
};

class ArenaChallengeDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events/Arena&Challenge"; }
    DebugItemList CreateItems() override;
};

class SeasonalTicketDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events/Seasonal Ticket"; }
    DebugItemList CreateItems() override;
    // Takes 0 to 28 and sets the subtype and the matching beast type on the ticket.
    static void SetTicketBeast(const std::string& text);
};

class OffersDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Offers"; }
    DebugItemList CreateItems() override;
};

class ChainOfferDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Offers/Chain Offer"; }
    DebugItemList CreateItems() override;
    // Buys the steps up to the fourth-to-last one, so the last four remain.
    static void SkipToLastFourOffers();
};

class LevelCrusherDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Offers/Level Crusher"; }
    DebugItemList CreateItems() override;
};

class BalancyDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "Balancy"; }
    DebugItemList CreateItems() override;
    // Ignores an index outside 0 to 2; an accepted choice is confirmed with a popup.
    static void ChooseEnvironment(int index);
};
