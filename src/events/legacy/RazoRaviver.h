#pragma once

#include <optional>
#include <string>
#include <vector>

#include "events/legacy/LiveEvent.h"
#include "foundation/Reward.h"

// The creature-hatching event. So far its record as stored and delivered; the beasts, the
// hatchery and the event's course join it with the event.
class RazoRaviver : public LiveEvent {
public:
    RazoRaviver() {
        liveEventType = LiveEventType::RazoRaviver;
        minLevel = 25;
    }

    std::optional<std::vector<std::vector<Reward>>> evolutionRewards;
    std::optional<std::vector<Reward>> endEventReward;

    template <class F>
    void JsonFields(F& f) {
        LiveEvent::JsonFields(f);
        f.field("evolutionRewards", evolutionRewards);
        f.field("endEventReward", endEventReward);
    }

    static std::string GetPlayerPrefsData();
    static void SetPlayerPrefsData(const std::string& json);
    // The stored event; a default one when nothing is stored or it does not read.
    static RazoRaviver LoadEventFromPlayerPrefs();
    // A delivered or stored record; none when it does not read.
    static std::optional<RazoRaviver> Parse(const std::string& json);

    // Ends the event once its end has passed, starts it inside its window once the player has
    // passed its level; whether it runs.
    bool UpdateAndCheckActiveStatus();
    // The stored end, or now plus the event's length when none is stored.
    engine::DateTime GetEndTimeAdjusted() const;
    // The player's stored beast record holds any beast.
    static bool HasBeasts();
};
