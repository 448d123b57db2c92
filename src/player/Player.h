#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "player/DBSaveParameter.h"
#include "player/Garden.h"
#include "player/GoldVaultState.h"
#include "player/LevelStats.h"
#include "player/Quest.h"

// The saved player record: everything about the player that outlives a session. On the device it
// is one JSON object under "userData"; on the backend a dictionary of parts sent part by part.
// A value record: copies never share anything with KPlayer or with each other.
//
// Reference fields are optional: absent is what a record without the member reads as (and what a
// new player's record leaves some of them); they get their defaults when the record is
// installed (GetDefaultValue). Text dates hold TimeConverter's stored form; lastSaveTime is UTC,
// the others local time.
class Player {
public:
    // Selects a field for GetDefaultValue; googleServiceID names no field.
    enum class PlayerField : int32_t {
        fbID = 0,
        googleServiceID = 1,
        deviceID = 2,
        lives = 3,
        gold = 4,
        potions = 5,
        boosters = 6,
        preLevelBoosters = 7,
        last5LivesTime = 8,
        lastSaveTime = 9,
        infinityLivesEndTime = 10,
        levelScores = 11,
        quests = 12,
        garden = 13,
        starsCollected = 14,
        goldSpend = 15,
        goldPurchased = 16,
        newGame = 17,
        listFBLivesFromFriends = 18,
        listFBAsksFromFriends = 19,
        bannedFriendsSendLives = 20,
        bannedInvitableFriends = 21,
        bannedFriendsAskForLives = 22,
        goldVaultProgress = 23,
        goldVaultState = 24,
        goldVaultTimer = 25,
        goldVaultLevelActivated = 26,
        SpecialArenaTimerStart = 27,
        SpecialArenaItemCounter = 28,
        SpecialArenaAdWatched = 29,
        installVersion = 30,
        puzzleEventStart = 31,
        puzzleEventEnd = 32,
        puzzleCounter = 33,
        puzzlePresentsCollected = 34,
        sessionCount = 35,
        segmentation = 36,
        email = 37,
        rankingEventData = 38,
        playerName = 39,
        lastRetEvSent = 40,
        orangeryFlowerClientData = 41,
        orangeryFlowerServerData = 42,
        unlimitedPreLevelBoostersEndTimes = 43,
        playLevelRewardsProgress = 44,
    };

    using LevelScores = std::map<int32_t, LevelStats>;
    using BanMap = std::map<std::string, std::string>;
    // What a save sends to the backend, in the order of its parts.
    using UpdateDictionary = nlohmann::ordered_map<std::string, std::string>;

    std::optional<std::string> fbID;
    std::optional<std::string> deviceID;
    int32_t lives = 0;
    int32_t gold = 0;
    int32_t potions = 0;
    // Three counts each (index 0 is booster 1).
    std::optional<std::vector<int32_t>> boosters;
    std::optional<std::vector<int32_t>> preLevelBoosters;
    std::optional<std::vector<engine::DateTime>> unlimitedPreLevelBoostersEndTimes;
    std::optional<std::string> last5LivesTime;
    std::optional<std::string> lastSaveTime;
    std::optional<std::string> infinityLivesEndTime;
    std::optional<LevelScores> levelScores;
    std::optional<std::vector<Quest>> quests;
    std::optional<Garden> garden;
    int32_t starsCollected = 0;
    int32_t goldSpend = 0;
    int32_t goldPurchased = 0;
    bool newGame = false;
    int32_t playLevelRewardsProgress = 0;
    std::optional<std::vector<std::string>> listFBLivesFromFriends;
    std::optional<std::vector<std::string>> listFBAsksFromFriends;
    std::optional<BanMap> bannedFriendsSendLives;
    std::optional<BanMap> bannedInvitableFriends;
    std::optional<BanMap> bannedFriendsAskForLives;
    int32_t goldVaultProgress = 0;
    GoldVaultState goldVaultState = GoldVaultState::Unavailable;
    engine::DateTime goldVaultTimer;
    int32_t goldVaultLevelActivated = 0;
    engine::DateTime SpecialArenaTimerStart;
    int32_t SpecialArenaItemCounter = 0;
    bool SpecialArenaAdWatched = false;
    int32_t installVersion = 0;
    engine::DateTime puzzleEventStart;
    engine::DateTime puzzleEventEnd;
    int32_t puzzleCounter = 0;
    uint32_t puzzlePresentsCollected = 0;
    int32_t sessionCount = 0;
    int32_t segmentation = 0;
    std::optional<std::string> email;
    std::optional<std::string> rankingEventData;
    std::optional<std::string> playerName;
    int32_t LastRetEvSent = 0;
    std::optional<std::string> orangeryFlowerClientData;
    std::optional<std::string> orangeryFlowerServerData;

    // A new player's record. preLevelBoosters, their end times, quests and rankingEventData stay
    // absent until installation.
    void ResetPlayerData();
    // The record of the live state.
    static Player GetCurrentLoadedUser();

    // The backend's parts of the live state, one entry per listed part.
    static UpdateDictionary GetUpdateDataDictionary(const std::vector<DBSaveParameter>& parts);
    // Writes the backend's reply over this record (built from the live state). Sets KPlayer's
    // account creation date and retention days. Throws at a value it cannot read, leaving what
    // was read before it.
    void UpdatePlayerDataFromDictionary(const engine::Json& playerData);
    // A date from the backend: the invariant culture's form, else the device culture's; throws
    // when neither reads it.
    static engine::DateTime DeserializeDateTime(const engine::Json& value);

    // The value, or the field's default when it is absent (quests and rankingEventData stay
    // absent). The arrays also come out with exactly three elements.
    static std::optional<std::string> GetDefaultValue(PlayerField field,
                                                      const std::optional<std::string>& value);
    static std::vector<int32_t> GetDefaultValue(PlayerField field,
                                                const std::optional<std::vector<int32_t>>& value);
    static std::vector<engine::DateTime> GetDefaultValue(
        PlayerField field, const std::optional<std::vector<engine::DateTime>>& value);
    static LevelScores GetDefaultValue(PlayerField field, const std::optional<LevelScores>& value);
    static Garden GetDefaultValue(PlayerField field, const std::optional<Garden>& value);
    static std::vector<std::string> GetDefaultValue(PlayerField field,
                                                    const std::optional<std::vector<std::string>>& value);
    static BanMap GetDefaultValue(PlayerField field, const std::optional<BanMap>& value);

    // Installs a pair of records into KPlayer, field by field: identity, economy and events from
    // the primary, potions and boosters from the copy saved later, social lists and totals from
    // the secondary, level scores from both, the garden from the primary or merged. No save.
    static void SetKPlayerClass(const Player& primary, const Player& secondary, bool mergeGardens);
    // The save stamp of a record for comparing copies; an unreadable or missing stamp counts as
    // the oldest, never as the newest.
    static engine::DateTime SaveStamp(const std::optional<std::string>& lastSaveTime);

    // The device's garden with the backend's progress, when the backend has done at least as many
    // upgrades; the device's garden unchanged otherwise.
    static Garden MergeGardensFromDeviceAndDB(const Garden& dbGarden, Garden deviceGarden);
    // Upgrade steps over all elements; 0 for an absent garden.
    static int32_t CountGardenLevels(const std::optional<Garden>& garden);

    template <class F>
    void JsonFields(F& f) {
        f.field("fbID", fbID);
        f.field("deviceID", deviceID);
        f.field("lives", lives);
        f.field("gold", gold);
        f.field("potions", potions);
        f.field("boosters", boosters);
        f.field("preLevelBoosters", preLevelBoosters);
        f.field("unlimitedPreLevelBoostersEndTimes", unlimitedPreLevelBoostersEndTimes);
        f.field("last5LivesTime", last5LivesTime);
        f.field("lastSaveTime", lastSaveTime);
        f.field("infinityLivesEndTime", infinityLivesEndTime);
        f.field("levelScores", levelScores);
        f.field("quests", quests);
        f.field("garden", garden);
        f.field("starsCollected", starsCollected);
        f.field("goldSpend", goldSpend);
        f.field("goldPurchased", goldPurchased);
        f.field("newGame", newGame);
        f.field("playLevelRewardsProgress", playLevelRewardsProgress);
        f.field("listFBLivesFromFriends", listFBLivesFromFriends);
        f.field("listFBAsksFromFriends", listFBAsksFromFriends);
        f.field("bannedFriendsSendLives", bannedFriendsSendLives);
        f.field("bannedInvitableFriends", bannedInvitableFriends);
        f.field("bannedFriendsAskForLives", bannedFriendsAskForLives);
        f.field("goldVaultProgress", goldVaultProgress);
        f.field("goldVaultState", goldVaultState);
        f.field("goldVaultTimer", goldVaultTimer);
        f.field("goldVaultLevelActivated", goldVaultLevelActivated);
        f.field("SpecialArenaTimerStart", SpecialArenaTimerStart);
        f.field("SpecialArenaItemCounter", SpecialArenaItemCounter);
        f.field("SpecialArenaAdWatched", SpecialArenaAdWatched);
        f.field("installVersion", installVersion);
        f.field("puzzleEventStart", puzzleEventStart);
        f.field("puzzleEventEnd", puzzleEventEnd);
        f.field("puzzleCounter", puzzleCounter);
        f.field("puzzlePresentsCollected", puzzlePresentsCollected);
        f.field("sessionCount", sessionCount);
        f.field("segmentation", segmentation);
        f.field("email", email);
        f.field("rankingEventData", rankingEventData);
        f.field("playerName", playerName);
        f.field("LastRetEvSent", LastRetEvSent);
        f.field("orangeryFlowerClientData", orangeryFlowerClientData);
        f.field("orangeryFlowerServerData", orangeryFlowerServerData);
    }
};
