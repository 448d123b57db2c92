/*
 * Holds the tuning numbers of the new player's journey as public fields with built-in defaults,
 * which JsonFields binds to the keys of the asset. Callers go through Current(), which yields a
 * usable object even when the asset cannot be had, and read the values through the getters. Apart
 * from the two index getters, which subtract one, the getters return the fields as they are.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "foundation/ScriptableSingletonObject.h"

// The levels at which features open to a new player, and the rewards of the first chest events:
// one settings asset in "ScriptableObjects". The defaults below are what a new asset holds.
class UserJourneyConfig : public ScriptableSingletonObject<UserJourneyConfig> {
public:
    // These initialisers do double duty: they fill a new asset and also the fallback object in
    // Current(), so changing one changes what the game uses when the asset fails to load.
    int32_t gardenLevelUnlock = 63;
    int32_t questLevelUnlock = 71;
    int32_t treasureChests = 3;
    int32_t starChest = 11;
    int32_t charmedChest = 11;
    int32_t jewelCarnival = 24;
    int32_t runeRace = 56;
    int32_t ratePopupAvailableAfterLevel = 26;
    int32_t comboAvailableAfterLevel = 15;
    int32_t infinityLivesFirstTreasureChest = 15;
    int32_t infinityLivesSecondTreasureChest = 30;
    int32_t infinityLivesThirdTreasureChest = 60;
    // Gold for the second and third chest only; the amount for the first is the separate
    // goldAmountFirstTreasure further down.
    int32_t goldSecondTreasureChest = 5;
    int32_t goldThirdTreasureChest = 5;
    int32_t goldAmountStarChest = 10;
    int32_t infinityLivesStarChest = 30;
    int32_t levelInFirstChapterWhereFirstChestAppears = 3;
    int32_t goldAmountFirstTreasure = 30;
    // The five thresholds fall as the reduction in their names grows: 5, 4, 3, 1, 0. The step from
    // 3 to 1 leaves no entry for 2, and nothing in this class checks their order.
    int32_t chestsNeededToShowNoLessGold = 5;
    int32_t chestsNeededToShow10LessGold = 4;
    int32_t chestsNeededToShow15LessGold = 3;
    int32_t chestsNeededToShow20LessGold = 1;
    int32_t chestsNeededToShow50LessGold = 0;

    // The shipped asset, or the defaults when it is missing or cannot be told apart from a
    // second one; either is logged as an error.
    static const UserJourneyConfig& Current() {
        // Static, so the returned reference stays valid for the rest of the program; it is built
        // once, on the first call.
        static const UserJourneyConfig defaults;
        try {
            // Two failures end in the defaults: a null pointer directly, and a std::runtime_error
            // after its text is logged. An exception of another type passes on to the caller.
            const UserJourneyConfig* config = Instance();
            return config ? *config : defaults;
        } catch (const std::runtime_error& missing) {
            engine::Log::Error(std::string(missing.what()) + " Using the built-in user journey.");
            return defaults;
        }
    }

    // Zero-based indexes of the unlock levels.
    int32_t GardenLevelUnlockIndex() const { return gardenLevelUnlock - 1; }
    // With the defaults this gives 70, and the garden getter above gives 62. Nothing is clamped,
    // so a stored level of 0 gives -1.
    int32_t QuestLevelUnlockIndex() const { return questLevelUnlock - 1; }

    int32_t TreasureChests() const { return treasureChests; }
    int32_t StarChest() const { return starChest; }
    int32_t CharmedChest() const { return charmedChest; }
    int32_t JewelCarnival() const { return jewelCarnival; }
    int32_t RuneRace() const { return runeRace; }
    int32_t RatePopupAvailableAfterLevel() const { return ratePopupAvailableAfterLevel; }
    int32_t ComboAvailableAfterLevel() const { return comboAvailableAfterLevel; }
    int32_t InfinityLivesFirstTreasureChest() const { return infinityLivesFirstTreasureChest; }
    int32_t InfinityLivesSecondTreasureChest() const { return infinityLivesSecondTreasureChest; }
    int32_t InfinityLivesThirdTreasureChest() const { return infinityLivesThirdTreasureChest; }
    int32_t GoldSecondTreasureChest() const { return goldSecondTreasureChest; }
    int32_t GoldThirdTreasureChest() const { return goldThirdTreasureChest; }
    int32_t GoldAmountStarChest() const { return goldAmountStarChest; }
    int32_t InfinityLivesStarChest() const { return infinityLivesStarChest; }
    // Shorter name for levelInFirstChapterWhereFirstChestAppears, a level number that, unlike the
    // two indexes above, is returned without subtracting one.
    int32_t FirstChestLevelInChapter() const { return levelInFirstChapterWhereFirstChestAppears; }
    int32_t GoldAmountFirstTreasure() const { return goldAmountFirstTreasure; }
    int32_t ChestsNeededToShowNoLessGold() const { return chestsNeededToShowNoLessGold; }
    int32_t ChestsNeededToShow10LessGold() const { return chestsNeededToShow10LessGold; }
    int32_t ChestsNeededToShow15LessGold() const { return chestsNeededToShow15LessGold; }
    int32_t ChestsNeededToShow20LessGold() const { return chestsNeededToShow20LessGold; }
    int32_t ChestsNeededToShow50LessGold() const { return chestsNeededToShow50LessGold; }

    // The visitor receives each key together with a reference to its field, so this one list can
    // serve both reading and writing. The strings are the names used in the asset: renaming one
    // cuts existing assets off from that field, and a new field has to be added here as well to
    // take part.
    template <class F>
    void JsonFields(F& f) {
        f.field("gardenLevelUnlock", gardenLevelUnlock);
        f.field("questLevelUnlock", questLevelUnlock);
        f.field("treasureChests", treasureChests);
        f.field("starChest", starChest);
        f.field("charmedChest", charmedChest);
        f.field("jewelCarnival", jewelCarnival);
        f.field("runeRace", runeRace);
        f.field("ratePopupAvailableAfterLevel", ratePopupAvailableAfterLevel);
        f.field("comboAvailableAfterLevel", comboAvailableAfterLevel);
        f.field("infinityLivesFirstTreasureChest", infinityLivesFirstTreasureChest);
        f.field("infinityLivesSecondTreasureChest", infinityLivesSecondTreasureChest);
        f.field("infinityLivesThirdTreasureChest", infinityLivesThirdTreasureChest);
        f.field("goldSecondTreasureChest", goldSecondTreasureChest);
        f.field("goldThirdTreasureChest", goldThirdTreasureChest);
        f.field("goldAmountStarChest", goldAmountStarChest);
        f.field("infinityLivesStarChest", infinityLivesStarChest);
        f.field("levelInFirstChapterWhereFirstChestAppears", levelInFirstChapterWhereFirstChestAppears);
        f.field("goldAmountFirstTreasure", goldAmountFirstTreasure);
        f.field("chestsNeededToShowNoLessGold", chestsNeededToShowNoLessGold);
        f.field("chestsNeededToShow10LessGold", chestsNeededToShow10LessGold);
        f.field("chestsNeededToShow15LessGold", chestsNeededToShow15LessGold);
        f.field("chestsNeededToShow20LessGold", chestsNeededToShow20LessGold);
        f.field("chestsNeededToShow50LessGold", chestsNeededToShow50LessGold);
    }
};
