#pragma once

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "events/chests/ChestJourneyPopup.h"

// The new player's treasure chests: how many levels are left to open them all.
class KPopupTreasureChestUserJourney : public ChestJourneyPopup {
public:
    engine::Handle<engine::Text> descriptionText;

    void OnShow(const Parameters& params) override;

    static void RegisterTemplate();
};
