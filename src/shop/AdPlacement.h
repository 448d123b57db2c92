#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

// One rewarded advertisement placement: how often it may show (from the segmentation's entry
// under its name: {"cooldown": seconds between two watches, "noPerDay": watches per UTC day,
// -1 for no limit}) and the watches made, kept on the device.
class AdPlacement {
public:
    struct Limits {
        double cooldownSeconds = 0;
        int32_t noPerDay = -1;
    };

    explicit AdPlacement(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // The segmentation's limits for this placement; none when it has no entry (or a broken one).
    std::optional<Limits> Data() const;
    // The wait until the next showing: the longer of the cooldown left since the last watch and,
    // with today's watches used up, the time to the next midnight UTC. Zero without data.
    engine::TimeSpan AvailableIn() const;
    // Counts one watch now.
    void RecordWatch();

    // Where the placement takes UTC now from; the system clock unless a test sets it.
    static std::function<engine::DateTime()>& UtcNow();
    // Stands for the segmentation entry (tests); nullopt reads the segmentation again.
    void SetDataForTests(std::optional<Limits> limits) { testLimits_ = limits; useTestLimits_ = true; }

private:
    std::string Key(const char* what) const { return "AD_PLACEMENT_" + name_ + "_" + what; }
    std::string name_;
    std::optional<Limits> testLimits_;
    bool useTestLimits_ = false;
};

// The placement of the shooter shop's gem advertisement.
struct GemAd {
    static constexpr const char* Name = "GemAd";
};

// The map's and the home screen's free life.
struct MapRefillAd {
    static constexpr const char* Name = "MapRefillAd";
};

// The arena scene's free arena life and free gold.
struct ArenaRefillAd {
    static constexpr const char* Name = "ArenaRefillAd";
};
struct DailyGoldAd {
    static constexpr const char* Name = "DailyGoldAd";
};

// The garden's potions for an advertisement; the map's garden entry marks it while ready.
struct GardenPotionsAd {
    static constexpr const char* Name = "GardenPotionsAd";
};

// The quest cards: a waiting quest started at once, and a quest replaced by another.
struct ReduceCooldownQuestAd {
    static constexpr const char* Name = "ReduceCooldownQuestAd";
};
struct SwapQuestAd {
    static constexpr const char* Name = "SwapQuestAd";
};

// The level start popup's chakra charge: a full chakra meter at the level's start.
struct ChakraAd {
    static constexpr const char* Name = "ChakraAd";
};

// The beast-hatching event's grow advertisement; the map's wild-wonders button marks it while ready.
struct RazoRaviverAd {
    static constexpr const char* Name = "WildWonderAd";
};

// The unrewarded advertisement between screens (leaving a level for the map or home screen).
struct InterstitialAd {
    static constexpr const char* Name = "InterstitialAd";
};

// The continue offer's video after a lost level, and the same in the arena.
struct RewindAd {
    static constexpr const char* Name = "rewind";
};
struct ArenaRewindAd {
    static constexpr const char* Name = "arenaRewind";
};
