#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "engine/TimeSpan.h"
#include "foundation/VersionInfo.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"
#include "liveops/KDailyPrizeData.h"
#include "player/Garden.h"
#include "player/GoldVaultState.h"
#include "player/LevelStats.h"
#include "player/ListenerList.h"
#include "player/Quest.h"
#include "ranking/KReCore.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"
#include "social/network/KFBUser.h"

// The live state of the one local player, for the whole process: lives, gold, potions, boosters,
// level scores, the garden and friends. Every change that must outlive the session ends in a
// save (KSaveLoad::SaveData). Gold belongs to the backend: the client asks for a change and
// installs the backend's answer. Main thread only.
//
// Boosters are numbered 1 to 6: 1 to 3 the in-level boosters (superstorm, thunderbolt,
// shockwave; `boosters`), 4 to 6 the pre-level ones (ChakraCharge, MineField, RainbowRush;
// `preLevelboosters`). Dates kept as text use TimeConverter's stored form.
class KPlayer {
public:
    enum class PlayerAction : int32_t { None = 0, NormalBall = 1, ChakraBall = 2, Booster = 3 };

    // Listeners receive (old lives, new lives).
    using LifeAmountChangedEvent = ListenerList<int32_t, int32_t>;

    struct UserHiddenGold {
        UserHiddenGold(int32_t minChestNeeded, int32_t goldToSubtract)
            : MinChestNeeded(minChestNeeded), GoldToSubtract(goldToSubtract) {}
        int32_t MinChestNeeded;
        int32_t GoldToSubtract;
        bool operator==(const UserHiddenGold&) const = default;
    };

    // (connected, synced) of a gold change.
    using GoldAction = std::function<void(bool, bool)>;

    static constexpr int32_t kBoosterCount = 6;
    static constexpr int32_t GoldHiddenAmount = 50;
    static constexpr int32_t ShowNoLessGold = 0;
    static constexpr int32_t Show10LessGold = 10;
    static constexpr int32_t Show15LessGold = 15;
    static constexpr int32_t Show20LessGold = 20;
    static constexpr int32_t Show50LessGold = 50;
    static constexpr int32_t GardenAvailableLevel = 62;
    static constexpr const char* skinsFolder = "skins";
    static constexpr const char* ScriptablesFolder = "Scriptables";
    static constexpr const char* defaultSkin = "NORMAL";

    // ---- State ----

    static std::shared_ptr<KReCore> RankingEvent;
    // Every listener hears each action (the power-ups on the board each keep the last one).
    static inline ListenerList<PlayerAction> OnPlayerAction;
    static inline std::optional<std::string> _deviceID;
    static inline bool newGame = false;
    static inline int32_t lives = 0;
    // The balance as the backend last confirmed it.
    static inline int32_t gold = 0;
    static inline int32_t potions = 0;
    static inline std::vector<int32_t> boosters = {0, 0, 0};
    static inline std::vector<int32_t> preLevelboosters = {0, 0, 0};
    // End of unlimited use of each pre-level booster, local time.
    static inline std::vector<engine::DateTime> unlimitedPreLevelBoostersEndTimes = {
        engine::DateTime::MinValue, engine::DateTime::MinValue, engine::DateTime::MinValue};
    static inline int32_t playLevelRewardsProgress = 0;
    static inline int32_t starsCollected = 0;
    static inline int32_t prevStarsCollected = 0;
    // The last save, UTC.
    static std::string lastSaveTime;
    static inline std::optional<std::map<int32_t, LevelStats>> levelScores = std::map<int32_t, LevelStats>{};
    static inline bool showDialogueStart = false;
    static inline bool firstGoldSpend = false;
    static inline int32_t goldSpend = 0;
    // Gold bought in all; 1 marks a payer.
    static inline int32_t goldPurchased = 0;
    // When the lives last dropped below the maximum (the refill clock), local time.
    static std::string last5LivesTime;
    static inline std::vector<KFBUser> fakeFriends;
    static inline const std::array<const char*, 10> fakeNames = {"Peter", "Nicole",  "Ivan", "John", "Maria",
                                                                 "Lucas", "Vizozud", "Alex", "Anna", "Lisa"};
    static inline KFBUser myFBUser;
    static Garden garden;
    // End of infinite lives, local time.
    static std::string infinityLivesEndTime;
    static inline int32_t installVersion = 0;
    // Set from the key-value store during loading.
    static inline engine::DateTime installDate = engine::DateTime::MinValue;
    static inline engine::DateTime PuzzleEventStart = engine::DateTime::MinValue;
    static inline engine::DateTime PuzzleEventEnd = engine::DateTime::MinValue;
    static inline int32_t PuzzleCounter = 0;
    static inline uint32_t PuzzlePresentsCollected = 0;
    static inline std::unordered_map<std::string, KFBUser> listFBFriendsUsingApp;
    static inline std::vector<KFBUser> listInvitableFBUFriends;
    static inline std::vector<std::string> listFBLivesFromFriends;
    static inline std::optional<std::vector<std::string>> TribesLives;
    static inline std::vector<std::string> listFBAsksFromFriends;
    static inline std::map<std::string, std::string> bannedFriendsSendLives;
    static inline std::map<std::string, std::string> bannedInvitableFriends;
    static inline std::map<std::string, std::string> bannedFriendsAskForLives;
    static inline std::vector<int32_t> loadedSegmentsForFriendsLevels;
    static inline engine::DateTime dateCreated = engine::DateTime::MinValue;
    // Whole days from the account's creation to the backend's clock; -1 while not known.
    static inline int32_t retensionDay = -1;
    static inline int32_t sessionCount = 0;
    static inline int32_t lastSessionFirstLevel = 0;
    static inline int32_t lastSessionLastLevel = 0;
    static inline int32_t lastSessionTotalLevelsPassed = 0;
    static inline int32_t segmentationOld = 0;
    static inline int32_t segmentationNew = 0;
    static inline bool PlayerBeforeNewHomescreen = false;
    static inline std::optional<std::string> email;
    static inline std::optional<std::string> playerName;
    static inline int32_t maxLives = 5;
    static inline LifeAmountChangedEvent LifeAmountChanged;
    static inline int32_t minNameLength = 1;
    static inline int32_t maxNameLength = 16;
    static inline engine::DateTime SpecialArenaTimerStart = engine::DateTime::MinValue;
    static inline int32_t SpecialArenaItemCounter = 0;
    static inline bool SpecialArenaAdWatched = false;
    static inline int32_t LastRetEvSent = 0;

    // ---- Lives ----

    // maxLives while the map scene shows infinite lives; the count otherwise.
    static int32_t GetPlayerLives();
    // Sets the count, saves the lives under `description`, then tells the listeners.
    static void SetPlayerLives(int32_t lives, const std::string& description);
    // Sets the count and tells the listeners; no save.
    static void SetPlayerLives(int32_t lives);
    // Takes the life a level start costs, unless infinite lives are on; saves either way.
    static void RemovePlayerLife(const std::string& description);
    // Adds up to the maximum (a count above it comes down to it) and saves.
    static void AddPlayerLives(int32_t amount, const std::string& place, const std::string& reason);
    // Whether infinite lives run now; once over (or unreadable) the end is reset to the minimum.
    static bool InfinityLivesPlayON();
    // Starts infinite lives for `seconds`, or extends the running ones, and fills the lives.
    static void SetInfinityLivesPlay(int32_t seconds, const std::string& fromEvent);
    // Whole seconds left, truncated; negative once past.
    static int32_t InfinityLivesTimeLeftSeconds();
    // "h:mm:ss" from an hour left, "mm:ss" below.
    static std::string InfinityLivesTimeLeftString();

    // ---- Gold ----

    // The balance; with the hidden-gold rule, a player with fewer than 10 completed levels sees
    // it less GoldHiddenAmount, never below 0.
    static int32_t GetPlayerGold(bool calculateUserHiddenGold);
    // Installs the backend's answer. No save, no backend call.
    static void SetPlayerGold(int32_t amount);
    // Ask the backend to add or take gold; offline nothing changes and `afterAction` is not
    // called. `afterAction` receives (connected, synced).
    static void AddPlayerGold(int32_t amount, const std::string& product, GoldAction afterAction);
    static void RemovePlayerGold(int32_t amount, const std::string& product, GoldAction afterAction);
    static void SaveOnDeviceAfterGoldChange(int32_t amount);
    static void SaveOnDeviceAfterRewind(int32_t amount);
    // Counts a spend on `product` (nothing for an empty product) and posts GoldSpentMessage.
    static void RecordGoldSpend(int32_t amount, const std::string& product);
    static void RecordGoldPurchased(int32_t amount, const std::string& package, const std::string& openedFrom,
                                    const std::string& transactionID);
    // The steps of hidden gold, built once from the user-journey settings.
    static const std::vector<UserHiddenGold>& UserHiddenGoldConfig();

    // ---- Potions ----

    static int32_t GetPlayerPotions() { return potions; }
    // Sets the count and posts PotionsUpdateMessage; no save.
    static void SetPlayerPotions(int32_t amount);
    static void AddPlayerPotions(int32_t amount, const std::string& openedFrom);
    // The developer's shortcut: 1000 potions.
    static void AddPlayerPotions();
    // False, with nothing changed, when fewer than `amount` are held.
    static bool RemovePlayerPotions(int32_t amount, const std::string& openedFrom);
    static void SavePotions();

    // ---- Boosters ----

    // The count of booster `index` (1 to 6; 0 for any other index).
    static int32_t GetPlayerBoostersNumber(int32_t index);
    static std::string GetPlayerBoostersString(int32_t index);
    // Adds `amount` (negative for a use) to booster `index` and saves it. A booster granted by an
    // advertisement (`adBooster`) is neither counted nor saved.
    static void UpdatePlayerBoosters(int32_t index, int32_t amount, int32_t currentLevel,
                                     const std::string& place, bool adBooster = false);
    static void UpdatePlayerBoosters(PreLevelBoosterType type, int32_t amount, int32_t currentLevel,
                                     const std::string& place, bool adBooster = false);
    static void PerformAction(PlayerAction action);
    // (true, Booster) for the in-level boosters 1 to 3; (false, None) otherwise.
    static std::pair<bool, PlayerAction> IsBoosterAction(int32_t index);
    // Switches a pre-level booster on or off for a level: true when it is now on, false when it
    // was switched off, none when it cannot be chosen (or the counts are missing).
    static std::optional<bool> TogglePreLevelBooster(PreLevelBoosterType booster, int32_t level, bool arena,
                                                     bool canDeactivate, bool blockToggleOff);
    // Unlimited use for `seconds` more, from the running end or from now.
    static void SetInfinitePreLevelBooster(PreLevelBoosterType type, int32_t seconds,
                                           const std::string& fromEvent);
    static void ClearInfinitePreLevelBoosters();

    // ---- Level scores ----

    static std::map<int32_t, LevelStats>& GetLevelScores();
    static void SetLevelScores(std::map<int32_t, LevelStats> scores);
    // The number of completed levels, capped at the number of all levels (not in the editor).
    static int32_t GetLevelScoresCount();
    // The completed count + 1, or the count itself once every level is completed.
    static int32_t GetNextPlayableLevelMainMap();
    // Every level is completed: the next level is a master level.
    static bool IsNextLevelMaster();

    // ---- Daily prize and play-level rewards ----

    // Grants one daily-prize item by its kind; gold and unknown kinds grant nothing.
    static void ClaimDpReward(const KDailyPrizeData::DPRewardItem& rewardItem, const std::string& log);
    static void IncrementPlayLevelRewardsProgress();
    static void ResetPlayLevelRewardsProgress();

    // ---- Identity ----

    // The signed-in social id of the player (myFBUser's); "0" while signed out.
    static const std::string& GetPlayerFBID();
    // Does nothing on the web build, where the social-network wrapper owns the id.
    static void SetPlayerFBID(const std::string& id);

    // ---- Segments ----

    // The larger of the two segment values.
    static int32_t GetPlayerSegmentation();

    // ---- Saved record helpers ----

    // Level scores of two copies merged: per level the entry with more points (the secondary's
    // on a tie); levels missing below the furthest progress count as completed with 3 stars.
    static std::optional<std::map<int32_t, LevelStats>> MergePlayerLevels(
        const std::optional<std::map<int32_t, LevelStats>>& levelScoresPrimary,
        const std::optional<std::map<int32_t, LevelStats>>& levelScoresSecondary);
    static std::string GetLevelScoresToString();
    static std::string GetGardenToString();

    // ---- Legacy map quests, gold vault ----

    static inline std::optional<std::vector<Quest>> quests;
    static inline int32_t goldVaultProgress = 0;
    static inline GoldVaultState goldVaultState = GoldVaultState::Unavailable;
    static inline engine::DateTime GoldVaultTimer = engine::DateTime::MinValue;
    static inline int32_t goldVaultLevelActivated = 0;

    // ---- Arena levels and the way into the game ----

    // -1 outside the arena; otherwise the index of the first stored arena level without a score
    // among all but the last, or the last index.
    static int32_t GetLevelArenaScoresCount();
    static bool IsLevelReplayed(int32_t level);

    // True once for a player who has completed no level (and from then on); false while the UX
    // test variable is on.
    static bool ShouldSkipToMap();

    // ---- Identity: device, e-mail and name ----

    // The device's id while signed out; the id kept with the signed-in record otherwise.
    static std::string deviceID();
    static void SetDeviceID(const std::string& id) { _deviceID = id; }
    // "f" and the social id when signed in; "d" and the device id otherwise.
    static std::string GetPlayerID();
    // Takes a non-empty e-mail of the social login first.
    static std::string GetPlayerEmail();
    static std::string GetPlayerName();
    // 1 to 16 characters once trimmed, and not "Player" in any case.
    static bool IsPlayerNameValid();
    static int32_t Segmentation() { return GetPlayerSegmentation(); }
    static void SetSegmentation(int32_t segment) { segmentationOld = segment; }

    // ---- Versions and sessions ----

    static inline std::optional<VersionInfo> applicationVersion;
    static void SetApplicationVersion();
    static void SetInstalledVersion();
    static void StartNewSession();
    static void SetLastSessionLevelsPassed();
    struct DaysPlayedData {
        engine::DateTime lastData;
        int32_t daysPlayed = 0;
        template <class F>
        void JsonFields(F& f) {
            f.field("lastData", lastData);
            f.field("daysPlayed", daysPlayed);
        }
    };
    static std::optional<DaysPlayedData> GetDaysPlayedData();
    // Calendar days on which the game was played, counted from the first call.
    static int32_t GetDaysPlayed();

    // ---- Friends, lives and asks ----

    static std::vector<std::string> GetFBFriendsUsingAppList();
    static void FBLogoutReset();
    static void FBLivesFromFriendsAdd(const std::vector<std::string>& ids);
    static void FBLivesFromFriendsRemove(const std::vector<std::string>& ids);
    static void FBAsksFromFriendsAdd(const std::vector<std::string>& ids);
    static void FBAsksFromFriendsRemove(const std::vector<std::string>& ids);
    static void AsksFromFriendsRemove(const std::vector<std::string>& ids);
    static bool IsFriendAskingForLife(const std::string& id);
    // From the backend's friends data ("LivesFromFriends", "AsksFromFriends": JSON lists of ids).
    static void SetLivesLists(const engine::Json& data);
    // Friend id to level to score; level 0 holds the friend's highest level.
    static void SetFriendsLevelScores(std::map<std::string, std::map<int32_t, int32_t>> friendsLevels);
    static bool DoesAnyFriendContainLevelScore(int32_t level);
    static bool IsThereFirendsForSendingOrAsking();

    // Bans last 24 hours from when they are made; asking again while one lasts adds nothing.
    static void BannedSendLivesAdd(const std::vector<std::string>& ids);
    static void BannedInviteAdd(const std::vector<std::string>& ids);
    static void BannedAskForLivesAdd(const std::vector<std::string>& ids);
    static void BannedSendLivesRemove(const std::vector<std::string>& ids);
    static void BannedInviteRemove(const std::vector<std::string>& ids);
    static void BannedAskForLivesRemove(const std::vector<std::string>& ids);
    // An expired ban is removed by the check that finds it.
    static bool IsFriendBannedSendLives(const std::string& id);
    static bool IsFriendBannedInvite(const std::string& id);
    static bool IsFriendBannedAskForLives(const std::string& id);

    // ---- Generated friends ----

    // What the friends are made from: each map part's level table (as JSON text, by part) and
    // the avatar pictures.
    struct FakeFriendsInput {
        std::map<int32_t, std::string> chapters;
        std::vector<engine::SpritePtr> avatarImages;
        int32_t numberOfAllLevels = 0;
    };
    // Ten friends, once: nothing happens while fakeFriends is not empty.
    static void MakeFakeFriends(std::optional<std::map<int32_t, std::string>> chapters = std::nullopt,
                                std::optional<std::vector<engine::SpritePtr>> avatarImages = std::nullopt);
    // The same on a worker: the inputs are read here, the friends are built on the worker and
    // handed to fakeFriends on the main thread.
    static engine::Task<void> MakeFakeFriendsAsync();
    // Builds the friends from the inputs alone (safe on any thread).
    static std::vector<KFBUser> BuildFakeFriends(const FakeFriendsInput& input, engine::Random& random);

    // ---- Gold vault ----

    static void GoldVaultSetState(GoldVaultState state);
    static float GoldVaultProgressPercentage();
    static bool IsGoldVaultFull();
    static bool IsGoldVaultEmpty() { return goldVaultProgress == 0; }
    static int32_t StarsToCoins(bool hard, int32_t oldstars, int32_t newstars);
    static void FillGoldVault(bool hard, int32_t oldstars, int32_t newstars);
    static void UpdateGoldVaultState();

    // ---- Special arena ----

    static void AddSpecialArenaItem(int32_t oldstars, int32_t newstars);
    // 0 to 3: the smaller of the chest stage reached and the gate stage reached.
    static int32_t SpecialArenaState();
    // Within the current stage, 0 to 1; 1 at the last.
    static float SpecialArenaProgress();
    static bool IsSpecialArenaTimerActive();
    static engine::TimeSpan SpecialArenaTimeLeft();
    // Unlocks the chest once the current gate's time has passed.
    static void UpdateSpecialArenaState();
    static void UnlockSpecialArenaChest();
    static void SetSpecialArenaTimeToMax();

    // ---- Skins ----

    static inline std::optional<KSkin> TestSkin;
    static std::optional<KSkin> GetSkin(KSkinEvent skinEvent);
    static void ClearCachedSkin(KSkinEvent skinEvent);
    static void ClearCachedSkin();

    // Debug: most of the state back to a new player's (every stored key was cleared).
    static void ResetKPlayer();

    // Back to the values of a fresh process (listeners dropped too).
    static void ResetForTests();

private:
    static inline std::optional<std::vector<UserHiddenGold>> userHiddenGoldConfig;
    // Skins by event, also the ones that were not found.
    static inline std::map<KSkinEvent, std::optional<KSkin>> _loadedSkins;
    static constexpr int32_t kFilledLevelPoints = 150000;
    // Merged level scores fill gaps only up to here (far past any game's last level).
    static constexpr int32_t kMostFilledLevels = 100000;
    static constexpr int32_t kSpecialArenaStages = 3;

    static void ChangeGold(int32_t change, const std::string& product, GoldAction afterAction);
    static void RaiseLivesChanged(int32_t oldLives);
};
