#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "social/network/KFBUser.h"

// The live state of the one local player, for the whole process. Holds so far what the backend
// client reads for its identity and device blocks, and the install date with the retention days
// it is computed from; the rest of the player state joins it.
class KPlayer {
public:
    // Boosters 1 to 3 are the in-level boosters, 4 to 6 the pre-level ones.
    static constexpr int kBoosterCount = 6;

    static inline int32_t lives = 0;
    // The balance as the backend last confirmed it.
    static inline int32_t gold = 0;
    static inline int32_t potions = 0;
    static inline std::vector<int32_t> boosters = {0, 0, 0};
    static inline std::vector<int32_t> preLevelboosters = {0, 0, 0};
    // Date texts: the last save, and when the lives last dropped below the maximum.
    static std::string lastSaveTime;
    static std::string last5LivesTime;
    static inline KFBUser myFBUser;
    static inline int32_t segmentationOld = 0;
    static inline int32_t segmentationNew = 0;
    static inline int32_t maxLives = 5;
    // Whole days from the account's creation to the backend's clock; -1 while not known.
    static inline int32_t retensionDay = -1;
    // Set from the key-value store during loading.
    static inline engine::DateTime installDate = engine::DateTime::MinValue;

    // The signed-in social id of the player (myFBUser's); "0" while signed out.
    static const std::string& GetPlayerFBID() { return myFBUser.fbID; }
    // Does nothing on the web build, where the social-network wrapper owns the id.
    static void SetPlayerFBID(const std::string& id);

    static int32_t GetPlayerLives();
    static int32_t GetPlayerPotions() { return potions; }
    // Booster `index` from 1 to 6; 0 for any other index.
    static int32_t GetPlayerBoostersNumber(int index);
    static std::string GetPlayerBoostersString(int index);
    // The larger of the two segment values.
    static int32_t GetPlayerSegmentation();

    // Back to the values of a fresh process.
    static void ResetForTests();
};
