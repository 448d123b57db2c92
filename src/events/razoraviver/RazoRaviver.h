#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "events/legacy/LiveEvent.h"
#include "events/razoraviver/BeastData.h"
#include "foundation/Reward.h"

// The beast-hatching event: the player picks one of three eggs, raises it through its stages
// before the countdown runs out, and an Adult joins the permanent collection. Holds the event's
// record as stored and delivered, its course, the catalogue of beast definitions and the
// player's beast record (the one in play, the device's copy, and the save that stamps it and
// sends it to the backend).
class RazoRaviver : public LiveEvent {
public:
    static constexpr const char* resourcesPath = "Events/RazoRaviver";
    static constexpr std::array<BeastType, 4> CommonBeasts = {BeastType::Earth, BeastType::Fire, BeastType::Watter,
                                                              BeastType::Wind};

    // Never active until configured.
    RazoRaviver();
    RazoRaviver(engine::DateTime activationStart, engine::DateTime activationEnd, int32_t version,
                int32_t minLevelRequired, int32_t durationHoursOfEgg = 0);

    std::optional<std::vector<std::vector<Reward>>> evolutionRewards;
    std::optional<std::vector<Reward>> endEventReward;

    template <class F>
    void JsonFields(F& f) {
        LiveEvent::JsonFields(f);
        f.field("evolutionRewards", evolutionRewards);
        f.field("endEventReward", endEventReward);
        f.writeOnly("AvailableBeastsLoaded", AvailableBeastsLoaded());
    }

    // ---- The event's record ----
    static std::string GetPlayerPrefsData();
    static void SetPlayerPrefsData(const std::string& json);
    // The stored event; a default one when nothing is stored or it does not read.
    static RazoRaviver LoadEventFromPlayerPrefs();
    // A delivered or stored record; none when it does not read.
    static std::optional<RazoRaviver> Parse(const std::string& json);
    void SaveEventToPlayerPrefs() const;
    // The event held by the live-ops service, loaded from storage when it holds none; null
    // without a service.
    static RazoRaviver* Current();

    // ---- Its course ----
    // Ends a started event whose countdown ran out, turns the event on inside its window for a
    // player with `minLevel` scored levels, and ends a completed one; whether it runs.
    bool UpdateAndCheckActiveStatus();
    // The nest, the intro and the collection, queued; again at every opening until an egg is chosen.
    void StartEvent();
    // An egg was chosen: the countdown starts now.
    void EventStarted();
    // Success when the beast went to the collection, failure otherwise; both end the event.
    void EndEvent();
    // Queues the reward popup, granting as it shows: the end reward when `isFinal`, else the
    // rewards of the stage (1-based, clamped to the configured stages). Nothing, and one line in
    // the log, without them.
    void ShowRewards(bool isFinal, int32_t evolvingStage) const;
    // The countdown's end; before an egg is chosen, now plus the egg's length.
    engine::DateTime GetEndTimeAdjusted() const;
    // A window around now for a developer; stored under the version rule and reloaded.
    static void SetTestEvent();

    // ---- The catalogue ----
    void LoadAvailableBeasts();
    bool AvailableBeastsLoaded() const { return availableBeastsLoaded_; }
    const std::vector<RazoRaviverBeast>& GetAvailableBeasts() const { return availableBeasts_; }
    const RazoRaviverBeast* FindAvailableBeast(BeastType type, BeastSubType subType) const;
    // Three eggs, preferring species not yet collected and the highest subtypes.
    std::vector<RazoRaviverBeast> GetBeastsForNest() const;
    // The stored nest when it still reads and every egg is in the catalogue, else a new nest,
    // stored.
    std::vector<RazoRaviverBeast> GetEggs() const;
    // The next event draws a new nest.
    static void ClearStoredNest();

    // ---- The player's beasts ----
    // The record in play: the device's copy from the start, the chosen one once the backend answered.
    static inline std::optional<BeastData> beastData;
    static BeastData* GetBeastData() { return beastData ? &*beastData : nullptr; }
    static void SetBeastData(BeastData data) { beastData = std::move(data); }
    // The player has collected a beast (the stored record while none is in play).
    static bool HasBeasts();
    // Holds the device's copy at once; the backend then decides between its copy and it.
    static void LoadBeastData(bool clearHatchery);
    // The stored record, or a new one when none is stored or it does not read (logged).
    static BeastData GetBeastDataLocal();
    // Stamps the record's save time, stores it and sends it to the backend.
    static void SaveBeastData();

    static void ResetForTests() { beastData.reset(); }

private:
    std::vector<RazoRaviverBeast> GetAllowedBeasts() const;

    std::vector<RazoRaviverBeast> availableBeasts_;
    bool availableBeastsLoaded_ = false;
};
