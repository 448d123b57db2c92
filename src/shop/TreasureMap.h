#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "foundation/Singleton.h"
#include "player/ListenerList.h"

// The treasure-map offer's settings, as the remote configuration sets them.
struct TreasureMapConfig {
    // The backend's edition of the configuration; 0 before any was taken.
    int32_t version = 0;
    // The player is in the group that sees the offer.
    bool inTestGroup = false;
    // Play time after the install before the offer shows, and how long it stays.
    engine::TimeSpan requiredPlayTime = engine::TimeSpan::FromHours(24);
    engine::TimeSpan activationDuration = engine::TimeSpan::FromHours(72);

    static constexpr const char* storeKey = "treasure_map_config";

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("inTestGroup", inTestGroup);
        f.field("requiredPlayTime", requiredPlayTime);
        f.field("activationDuration", activationDuration);
    }

    // Takes a delivered configuration while the feature is enabled and its version differs
    // from the stored one; text that does not read changes nothing.
    void Init(const std::string& json);

    // Group 1 plays the five-chapter map, group 2 the ten-chapter one; only a running
    // subscription puts the player in either.
    bool IsInABGroup(int32_t group) const;
};

// One chapter of a bought treasure map: reached when its level is passed, then its reward
// collected.
struct TreasureMapChapter {
    int32_t Level = 0;
    bool passed = false;
    bool collected = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("Level", Level);
        f.field("passed", passed);
        f.field("collected", collected);
    }
};

// The player's bought treasure map.
class TreasureMapSubscription {
public:
    enum State : int32_t { None = 0, Offered = 1, Active = 2, Completed = 3 };

    // Raised with the new state whenever it changes.
    static inline ListenerList<int32_t> OnSubscriptionChanged;

    int32_t state = None;
    std::vector<TreasureMapChapter> chapters;
    // Chapters passed and their rewards collected.
    int32_t GetTotalCollectedChapters() const;

    bool IsActive() const { return state == Active; }
    // The first chapter passed and not yet collected.
    bool FindUncollectedReward(TreasureMapChapter& chapter) const;
    void SetState(int32_t newState);
    // After a first social sign-in: the account's subscription from the backend, when enabled.
    static void OnFacebookSignIn();

    template <class F>
    void JsonFields(F& f) {
        f.field("state", state);
        f.field("chapters", chapters);
    }
};

// The treasure-map feature: the offer, its configuration and the player's subscription.
class TreasureMap : public Singleton<TreasureMap> {
public:
    // Once per process, from the start-up: the stored configuration, if any, serves.
    static void Init();

    // Never on the web build; elsewhere the remote switch.
    static bool IsTreasureMapEnabled();
    // Enabled, the player in the offer's group, not bought yet, and inside the offer's window.
    static bool IsReadyToShowOffer();
    // Install date plus the required play time plus the activation duration.
    static engine::DateTime GetExpirationDate();
    // When ready, the current popup makes way for the offer.
    static void ShowOfferNow();
    // When ready, queues the offer, at most once a calendar day (the day is stored).
    static void CheckOfferOncePerDay();
    static constexpr const char* offerDayKey = "treasure_map_offer_day";

    bool IsPurchased() const { return Subscription.state >= TreasureMapSubscription::Active; }

    bool initialized = false;
    TreasureMapConfig Config;
    TreasureMapSubscription Subscription;
};
