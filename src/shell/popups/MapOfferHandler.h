#pragma once

#include "shell/popups/MapIconHandler.h"

// The map icon of a running offer, with its timer text.
class MapOfferHandler : public MapIconHandler {
public:
    engine::Handle<engine::Text> offerTimerText;

    void SetCallback(std::function<void()> callback) override;
};
