#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/render/Sprite.h"
#include "events/razoraviver/BeastTypes.h"

// One beast: a catalogue definition or one of the player's eggs and collected beasts.
struct RazoRaviverBeast {
    std::string beastName;
    BeastType beastType = BeastType::Fire;
    BeastSubType beastSubType = BeastSubType::Chameleon;
    EvolutionStage evolutionStage = EvolutionStage::Egg;
    BeastRarity rarity = BeastRarity::Common;
    std::string info;
    // Entry i: the hatchery points at which the egg reaches stage i + 1.
    std::vector<int32_t> levelsForEvolution;

    // Takes every field of a definition; the caller sets the stage it needs.
    void Init(const RazoRaviverBeast& copyObject) { *this = copyObject; }
    // "FireChameleonEgg": the picture's and the template's name.
    std::string FullAssetName() const;
    // "Fire/Chameleon", as the analytics name a beast.
    std::string AnalyticsName() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("beastName", beastName);
        f.field("beastType", beastType);
        f.field("beastSubType", beastSubType);
        f.field("evolutionStage", evolutionStage);
        f.field("rarity", rarity);
        f.field("info", info);
        f.field("levelsForEvolution", levelsForEvolution);
        f.writeOnly("FullAssetName", FullAssetName());
    }
};

// The beasts the player has collected, in the order they joined.
struct Beastiary {
    std::vector<RazoRaviverBeast> collection;

    // Appends; with `shouldSave` the event's beast record is saved at once.
    void AddBeast(const RazoRaviverBeast& beastToAdd, bool shouldSave);
    // Null for an empty collection.
    const RazoRaviverBeast* GetLastBeast() const;
    static engine::SpritePtr GetBeastSpriteFromResources(const RazoRaviverBeast& beast);
    // The registered template's name for the beast at its stage; empty when there is none.
    static std::string GetBeastTemplate(const RazoRaviverBeast& beast);
    std::string GetLastBeastTemplate() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("collection", collection);
    }
};

// The egg being raised (at most one; every rule reads the first) and its progress. The
// operations that change it work on the event's own record and save it.
struct Hatchery {
    std::vector<RazoRaviverBeast> eggs;
    int32_t levelsPassed = 0;
    std::vector<int32_t> passedLevelNumbers;
    bool justEvolved = false;

    bool HasEgg() const { return !eggs.empty(); }
    // Appends the egg and saves.
    void AddEgg(const RazoRaviverBeast& egg);
    // Progress from a won level that counts for the event; the new total, 0 when nothing counted.
    // `justScored`: this win gave the level its first score, so the scored count already holds it.
    int32_t AddLevelProgress(int32_t levels, int32_t levelPassedNumber, bool justScored = false);
    // Progress from a watched grow advertisement; the new total.
    int32_t AddLevelProgressFromAd(int32_t levels);
    bool IsLevelPartOfTheEvent(int32_t levelToCheck) const { return IsLevelPartOfTheEvent(levelToCheck, 0); }
    // With `uncounted` scored levels not yet counted as scored before the win.
    bool IsLevelPartOfTheEvent(int32_t levelToCheck, int32_t uncounted) const;
    // Moves the egg to the stage its points reach; an Adult joins the collection and completes
    // the event.
    void CheckHatcheryBeastLevel();
    EvolutionStage GetCurrentEvoStage() const;
    bool CanWatchAdOnCurrentEvoStage() const;
    void AddWatchedForStage(EvolutionStage stage);
    std::string GetCurrentEggTemplate() const;
    static std::string GetPreviousEvolutionTemplate(const RazoRaviverBeast& beast);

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

    void AddToHatchery(const RazoRaviverBeast& egg) { hatchery.AddEgg(egg); }
    // Does not save.
    void ClearHatchery() { hatchery = Hatchery{}; }

    template <class F>
    void JsonFields(F& f) {
        f.field("beastiary", beastiary);
        f.field("hatchery", hatchery);
        f.field("timeSaved", timeSaved);
    }
};
