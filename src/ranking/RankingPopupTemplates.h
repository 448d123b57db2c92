#pragma once

// Registers the ranking events' popups, rows, emblems and the double-booster card.
class RankingPopupTemplates {
public:
    static void Register();
};
