#pragma once

#include <cstdint>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/Reward.h"
#include "shell/popups/KSingletonePopupController.h"

// A dated one-time gift delivered by the backend: offered inside its window (UTC), once per
// player and version.
class CollectableEvent {
public:
    virtual ~CollectableEvent() = default;

    engine::DateTime StartDate = engine::DateTime::MinValue;
    engine::DateTime EndDate = engine::DateTime::MinValue;
    std::vector<Reward> Rewards;
    bool IsCollected = false;
    int32_t Version = 0;

    virtual void Collect() { IsCollected = true; }

    template <class F>
    void JsonFields(F& f) {
        f.field("StartDate", StartDate);
        f.field("EndDate", EndDate);
        f.field("Rewards", Rewards);
        f.field("IsCollected", IsCollected);
        f.field("Version", Version);
    }
};

// A gift that a popup offers.
class IRemoteGift {
public:
    virtual ~IRemoteGift() = default;
    virtual KSingletonePopupController::PopupType popupType() const = 0;
};
