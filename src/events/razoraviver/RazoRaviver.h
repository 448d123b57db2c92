#pragma once

#include <optional>
#include <string>
#include <vector>

#include "events/legacy/LiveEvent.h"
#include "events/razoraviver/BeastData.h"
#include "foundation/Reward.h"

// The beast-hatching event: its record as stored and delivered, its course, and the player's
// beast record (the one in play, the device's copy, and the save that stamps it and sends it to
// the backend). The popups and the egg choice join it with the event.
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

    // Queues the reward popup, granting as it shows: the end reward when `isFinal`, else the
    // rewards of the stage (1-based, clamped to the configured stages). Nothing without them.
    void ShowRewards(bool isFinal, int32_t evolvingStage) const;

    // The event's current beast record; none until the device's or the backend's copy was chosen.
    static inline std::optional<BeastData> beastData;

    // The backend decides between its copy and the device's (the device's without a social id).
    static void LoadBeastData(bool clearHatchery);
    // The stored record, or a new one when none is stored or it does not read (logged).
    static BeastData GetBeastDataLocal();
    // Stamps the current record's save time, stores it and sends it to the backend.
    static void SaveBeastData();

    static void ResetForTests() { beastData.reset(); }
};
