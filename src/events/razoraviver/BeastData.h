#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"

// One beast: a catalogue definition or one of the player's eggs and collected beasts.
struct RazoRaviverBeast {
    std::string beastName;
    int32_t beastType = 0;
    int32_t beastSubType = 0;
    int32_t evolutionStage = 0;
    int32_t rarity = 0;
    std::string info;
    std::vector<int32_t> levelsForEvolution;

    template <class F>
    void JsonFields(F& f) {
        f.field("beastName", beastName);
        f.field("beastType", beastType);
        f.field("beastSubType", beastSubType);
        f.field("evolutionStage", evolutionStage);
        f.field("rarity", rarity);
        f.field("info", info);
        f.field("levelsForEvolution", levelsForEvolution);
    }
};

// The beasts the player has collected, in the order they joined.
struct Beastiary {
    std::vector<RazoRaviverBeast> collection;

    template <class F>
    void JsonFields(F& f) {
        f.field("collection", collection);
    }
};

// The egg being raised (at most one) and its progress.
struct Hatchery {
    std::vector<RazoRaviverBeast> eggs;
    int32_t levelsPassed = 0;
    std::vector<int32_t> passedLevelNumbers;
    bool justEvolved = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("eggs", eggs);
        f.field("levelsPassed", levelsPassed);
        f.field("passedLevelNumbers", passedLevelNumbers);
        f.field("justEvolved", justEvolved);
    }
};

// The player's whole beast record, stored on the device and on the backend. `timeSaved` (UTC)
// is stamped at every save and picks the newer of the two copies.
struct BeastData {
    Beastiary beastiary;
    Hatchery hatchery;
    engine::DateTime timeSaved = engine::DateTime::MinValue;

    void ClearHatchery() { hatchery = Hatchery{}; }

    template <class F>
    void JsonFields(F& f) {
        f.field("beastiary", beastiary);
        f.field("hatchery", hatchery);
        f.field("timeSaved", timeSaved);
    }
};
