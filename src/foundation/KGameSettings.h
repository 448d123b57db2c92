#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TimeSpan.h"
#include "foundation/KGameSettingsLogNames.h"
#include "foundation/KGameSettingsTables.h"
#include "foundation/KSpecialSkinEdition.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"

// The storage of KGameSettings' writable scalars, with their defaults; read them through
// KGameSettings.
struct KGameSettingsScalars {
    int32_t adLifeTime = 1800;
    int32_t adArenaLifeTime = 1800;
    int32_t adRewindTime = 1800;
    int32_t adShopTime = 86400;
    double livesNotificationTime = 9000.0;
    double arenaLivesNotificationTime = 9000.0;
    int32_t sessionTimeOut = 1800;
    bool OpenedLongShopInSession = false;
    bool OpenedShortShopInSession = false;
    bool OpenedShooterShopInSession = false;

    engine::Vector3 positionOfDeadBalls{1000, 1000, 1000};

    float radiusOfColorChangerPowerUp = 2.0f;
    float minesPerLevelPowerUp = 4.0f;
    float chakraIncreasePowerUp = 0.1f;
    int32_t minesStartCountMin = 3;
    int32_t minesStartCountMax = 4;
    int32_t minesStartSpaceMin = 5;
    int32_t minesStartSpaceMax = 8;
    float powerUpReverse = 6.0f;
    float powerUpSlow = 6.0f;
    float powerUpStop = 6.0f;

    int32_t lastLevelForRandomSwapColor = 680;
    int32_t OrangeryFlowerStartLevel = 35;
    int32_t levelsPassedBeforeGoldVault = 10;

    bool goldVaultEnabled = true;
    int32_t goldVaultLevelShowFrequency = 5;
    int32_t goldVaultFullLimit = 50;
    int32_t goldVaultAvailableTimer = 2147483647;
    int32_t goldVaultUnavailableTimer = 259200;
    int32_t addedPotions = 0;

    bool tribesEnabled = true;
    bool treasureMapOfferEnabled = false;
    bool superSaleConversionEnabled = true;
    bool sidebarComingSoonActive = true;
    bool sidebarArenaComingSoonActive = true;
    bool sidebarChallengeComingSoonActive = true;
    bool sidebarTreasureComingSoonActive = true;
    bool sidebarJewelCarnivalComingSoonActive = false;
    bool sidebarStarChestComingSoonActive = false;
    bool sidebarCharmedChestComingSoonActive = false;
    bool sidebarOrangaryFlowerComingSoonActive = false;
    bool rewindRewardLivesActive = true;
    int32_t rewindRewardLivesAmount = 20;
    bool rewindRewardBoosterActive = true;
    int32_t rewindRewardBoosterStartingAt = 1;
    int32_t rewindRewardBoosterAmount = 1;
    int32_t rewindRewardBoosterType = 2;
    int32_t ratePopupFrequency = 3;
    bool fourthOfJulySS = false;
    bool isSpooktacularRewardMissing = false;
    bool tempDragonflyFix = false;
    bool firebaseUserPropertiesLogControl = false;
    bool ShouldShowAdWithBackup = true;
    bool InterstitialAndroidEnabled = false;
    bool InterstitialIOSEnabled = false;
    int32_t adsDisabledForAndroidVersionsBelow = 0;
    bool dialogTest = false;
    bool forceLevelCrusher = false;
    bool forceStickerOffer = false;
    bool PlayerOpenedFirstChestBeforeMay2023 = false;

    bool KumbaPromoRemote = false;
    bool KumbaPromoStartupActive = false;
    int32_t KumbaPromoStartLevel = 35;
    int32_t KumbaPromoStartupDays = 7;
    bool KumbaPromoTrackingEnabled = false;
    bool adKumbaEnabled = true;
    int32_t adKumbaOccurrence = 5;

    bool ReDisabled = false;
    bool ReDisablePopupsOnStateChange = true;
    int32_t ReStartLevel = 75;
    int32_t ReStartLevelUserJourney = 23;
    engine::TimeSpan ReLeaderboardSync = engine::TimeSpan(30 * engine::TimeSpan::TicksPerMinute);
    int32_t ReFlowerValue = 3;
    int64_t ReJcDoubleBoosterStartDelay = 100000000;   // ticks of 100 ns: 10 s
    int64_t ReJcDoubleBoosterDuration = 864000000000;  // 24 h

    std::array<int32_t, 4> specialArenaStarValues{0, 3, 6, 10};
    int32_t specialArenaBallValue = 1;
    int32_t specialArenaFlowerValue = 3;
    std::array<int32_t, 3> specialArenaChestValues{160, 450, 850};
    std::array<int32_t, 3> specialArenaGateDurationsInMinutes{480, 720, 1440};
    std::array<int32_t, 3> specialArenaGateCosts{6, 9, 12};
    std::array<int32_t, 3> specialArenaGatePositions{5, 13, 25};

    int32_t currentForceUpdateVersion = 1012040;
    int32_t newForceUpdateVersion = 3051121;
    bool forceUpdateCloseable = false;

    KSpecialSkinEdition::SkinType Skin = KSpecialSkinEdition::SkinType::NORMAL;
    KSpecialSkinEdition::SkinType debugSkin = KSpecialSkinEdition::SkinType::NORMAL;
};

// The game's tuning values, switches, gates and fixed tables, read directly from anywhere.
//
// Constants are constexpr. The values that the remote settings ("remote" below), features and
// the debug tools overwrite are of two kinds, both safe to read from any other static's
// initialiser: scalars are constinit, set before any code runs, and read and written as
// `KGameSettings::adLifeTime`; texts, lists and maps are built on first use and reached through a
// function returning a reference, `KGameSettings::ReLevels()`. Nothing is saved: every start
// begins from these defaults, and ResetForTests() brings them all back.
class KGameSettings : public KGameSettingsTables, public KGameSettingsLogNames {
    static inline constinit KGameSettingsScalars scalars_{};

public:
    using SkinType = KSpecialSkinEdition::SkinType;

    // ---- Scenes.
    static constexpr std::string_view scenePlay = "ScenePlay";
    static constexpr std::string_view sceneMap = "SceneMap";
    static constexpr std::string_view sceneHomescreen = "HomescreenScene";
    static constexpr std::string_view sceneGame = "SceneGame";
    static constexpr std::string_view sceneGarden = "SceneGarden";
    static constexpr std::string_view sceneLoadGame = "SceneLoadGame";
    static constexpr std::string_view sceneArena = "SceneArena";
    static constexpr std::string_view scenePuzzle = "ScenePuzzle";
    static constexpr std::string_view sceneIntro = "IntroScene";
    static constexpr std::string_view sceneAlchemist = "SceneAlchemist";
    static constexpr std::string_view sceneColorSort = "ColorSortGame";

    // ---- Lives, timers and sessions (seconds).
    static constexpr int32_t newLifeTime = 1800;  // one life to refill
    static constexpr int32_t newQuestTime = 300;
    static constexpr int32_t& adLifeTime = scalars_.adLifeTime;
    static constexpr int32_t& adArenaLifeTime = scalars_.adArenaLifeTime;
    static constexpr int32_t& adRewindTime = scalars_.adRewindTime;
    static constexpr int32_t& adShopTime = scalars_.adShopTime;
    // Until the lives are full, for the lives notification; 0 while lives are infinite.
    static constexpr double& livesNotificationTime = scalars_.livesNotificationTime;
    static constexpr double& arenaLivesNotificationTime = scalars_.arenaLivesNotificationTime;
    // remote: a return after longer away starts a new session.
    static constexpr int32_t& sessionTimeOut = scalars_.sessionTimeOut;
    static constexpr int32_t fbSecondsFriendBanned = 86400;
    static constexpr float dialogNextSentenceTime = 8.0f;
    static constexpr float timeOfIncreasingScoreInHud = 0.5f;
    static constexpr float RewindTimeInTimedLevel = 20.0f;
    static constexpr bool& OpenedLongShopInSession = scalars_.OpenedLongShopInSession;
    static constexpr bool& OpenedShortShopInSession = scalars_.OpenedShortShopInSession;
    static constexpr bool& OpenedShooterShopInSession = scalars_.OpenedShooterShopInSession;

    // ---- Prices in gold.
    static constexpr int32_t rewindPrice = 9;
    static constexpr int32_t rewindPriceHardLevel = 9;
    static constexpr int32_t rewindDiscountPrice = 6;
    static constexpr int32_t rewindDiscountPriceHardLevel = 6;
    static constexpr int32_t livesPrice = 12;
    static constexpr int32_t booster1Price = 49;  // superstorm
    static constexpr int32_t booster2Price = 25;  // thunderbolt
    static constexpr int32_t booster3Price = 25;  // shockwave
    static constexpr int32_t booster4Price = 39;  // chakra charge
    static constexpr int32_t booster5Price = 19;  // mine field
    static constexpr int32_t booster6Price = 24;  // rainbow rush
    static constexpr int32_t tribePrice = 3;
    static constexpr int32_t goldAddFirstFBConnect = 20;

    // ---- Marble movement and scoring. Speeds are path points per fixed step, negative backwards;
    // the *Default ones serve a level that gives no path speed of its own.
    static constexpr float lengthOfOneStepInPath = 0.001f;
    static constexpr int32_t ForwardSpeedDefault = 30;
    static constexpr int32_t BackwardSpeedDefault = -45;
    static constexpr int32_t SlowSpeedDefault = 15;
    static constexpr int32_t RewindSpeedDefault = -160;
    static constexpr int32_t BackwardAfterInsertSpeedDefault = -150;
    static constexpr int32_t BackwardAfterNoComboSpeedDefault = -60;
    static constexpr int32_t StartGameSpeedDefault = 500;
    static constexpr int32_t SpeedUpSpeedDefault = 500;
    static constexpr int32_t EndGameSpeedDefault = 375;
    static constexpr int32_t InsertBallIncreaseSpeedDefault = 20;
    static constexpr int32_t NoComboIncreaseDefault = 20;
    static constexpr int32_t ComboBackwardDecreaseSpeedDefault = 20;
    static constexpr int32_t ComboBackwardMinSpeedDefault = -275;
    static constexpr float TimeToWaitAfterNoCombo = 0.0f;
    // What a level's starting and ending speed-up percentage of 0 is read as.
    static constexpr float percentageForStartingSpeedUp = 15.0f;
    static constexpr float percentageForEndingSpeedUp = 15.0f;
    static constexpr int32_t pointsForOneBall = 50;
    static constexpr float speedOfFlyingFireFly = 0.15f;
    static constexpr int32_t speedOfFlyingDesmong = 5;
    // Where pooled, unused marbles are parked.
    static constexpr engine::Vector3& positionOfDeadBalls = scalars_.positionOfDeadBalls;
    static constexpr bool isExceptionOn = true;

    // ---- Boosters and power-ups.
    static constexpr float radiusOfFireBallPowerUp = 2.5f;
    static constexpr float radiusOfBombBallPowerUp = 2.5f;
    static constexpr float ThunderAngle = 10.0f;
    static constexpr float LightningWidth = 4.0f;
    static constexpr float StopTimeBooster1 = 1.5f;
    static constexpr float StopTimeBooster2 = 1.0f;
    static constexpr float PowerUpPlus5Time = 5.0f;
    // Tuned by the developer popup for pre-level boosters.
    static float RadiusOfColorChangerPowerUp() { return scalars_.radiusOfColorChangerPowerUp; }
    static void SetRadiusOfColorChangerPowerUp(float v) { scalars_.radiusOfColorChangerPowerUp = v; }
    // Added by the mine-field booster to the level's average mine frequency.
    static float MinesPerLevelPowerUp() { return scalars_.minesPerLevelPowerUp; }
    static void SetMinesPerLevelPowerUp(float v) { scalars_.minesPerLevelPowerUp = v; }
    // With the chakra-charge booster the level's chakra increase is the mean of its own and this.
    static float ChakraIncreasePowerUp() { return scalars_.chakraIncreasePowerUp; }
    static void SetChakraIncreasePowerUp(float v) { scalars_.chakraIncreasePowerUp = v; }
    // Mines placed at level start, and their spacing: drawn from these ranges, ends included.
    static int32_t MinesStartCountMin() { return scalars_.minesStartCountMin; }
    static void SetMinesStartCountMin(int32_t v) { scalars_.minesStartCountMin = v; }
    static int32_t MinesStartCountMax() { return scalars_.minesStartCountMax; }
    static void SetMinesStartCountMax(int32_t v) { scalars_.minesStartCountMax = v; }
    static int32_t MinesStartSpaceMin() { return scalars_.minesStartSpaceMin; }
    static void SetMinesStartSpaceMin(int32_t v) { scalars_.minesStartSpaceMin = v; }
    static int32_t MinesStartSpaceMax() { return scalars_.minesStartSpaceMax; }
    static void SetMinesStartSpaceMax(int32_t v) { scalars_.minesStartSpaceMax = v; }
    // Seconds the reverse, slow and stop power-ups last.
    static constexpr float& powerUpReverse = scalars_.powerUpReverse;
    static constexpr float& powerUpSlow = scalars_.powerUpSlow;
    static constexpr float& powerUpStop = scalars_.powerUpStop;

    // ---- Unlock levels and gates ("from this level on").
    static constexpr int32_t MineUnlockedLevel = 9;
    static constexpr int32_t RainbowRushUnlockLevel = 15;
    static constexpr int32_t ThunderboltUnlockLevel = 19;
    static constexpr int32_t ShockwaveUnlockLevel = 28;
    static constexpr int32_t ChakraChargeUnlockedLevel = 30;
    static constexpr int32_t SuperstormUnlockLevel = 37;
    // Levels from which the pre-level boosters can be chosen.
    static std::map<PreLevelBoosterType, int32_t>& minLevelsPreLevelBoosters();
    static constexpr int32_t TutorialGummyBallLevel = 81;
    static constexpr int32_t TutorialMapChakraLevelIndex = 5;
    static constexpr int32_t firstVizozudLevel = 10;
    static constexpr int32_t firstVizozudLevelMissesBeforeTutorial = 15;
    static constexpr int32_t freeRewindLastLevel = 15;
    // Up to this level the swap-colour marble changes after a random time, above it after the mean.
    static constexpr int32_t& lastLevelForRandomSwapColor = scalars_.lastLevelForRandomSwapColor;
    static constexpr int32_t& OrangeryFlowerStartLevel = scalars_.OrangeryFlowerStartLevel;  // remote
    static constexpr int32_t levelsPassedBeforeDP = 6;
    static constexpr int32_t levelsPassedBeforeTC = 25;
    static constexpr int32_t levelsPassedBeforeOfflineTC = 3;
    static constexpr int32_t levelsPassedBeforeSO = 25;
    static constexpr int32_t levelsPassedBeforeSS = 5;
    static constexpr int32_t levelsPassedBeforeDO = 5;
    static constexpr int32_t levelsPassedBeforeLC = 30;
    static constexpr int32_t levelsPassedBeforeLevelCrusher = 31;
    static constexpr int32_t levelsPassedBeforeArena = 85;
    static constexpr int32_t levelsPassedBeforeArenaOffline = 22;
    static constexpr int32_t levelsPassedBeforePuzzle = 25;
    static constexpr int32_t levelsPassedBeforeCharmedChest = 21;
    static constexpr int32_t levelsPassedBeforeCharmedChestOffline = 11;
    static constexpr int32_t levelsPassedBeforeStarChest = 21;
    static constexpr int32_t levelsPassedBeforeStarChestOffline = 11;
    static constexpr int32_t levelsPassedBeforeRanking = 50;
    static constexpr int32_t& levelsPassedBeforeGoldVault = scalars_.levelsPassedBeforeGoldVault;
    // Levels whose map pin shows the owl's question mark; feature unlockers append theirs.
    static std::vector<int32_t>& specialPinLevels();
    // Level numbers that take the special-level pin, without a number on it.
    static std::vector<int32_t>& speciallevels();

    // ---- Gold vault, potions, stars and garden.
    static constexpr bool& goldVaultEnabled = scalars_.goldVaultEnabled;  // remote
    // remote: the first completion of a level that is a multiple of this (but 20) flags the vault.
    static constexpr int32_t& goldVaultLevelShowFrequency = scalars_.goldVaultLevelShowFrequency;
    static constexpr int32_t& goldVaultFullLimit = scalars_.goldVaultFullLimit;                // remote
    static constexpr int32_t& goldVaultAvailableTimer = scalars_.goldVaultAvailableTimer;      // remote
    static constexpr int32_t& goldVaultUnavailableTimer = scalars_.goldVaultUnavailableTimer;  // remote
    // remote: coins banked for 0 to 3 stars; a level pays the difference between entries.
    static std::vector<int32_t>& goldVaultAmountsNormal();
    static std::vector<int32_t>& goldVaultAmountsHard();
    static constexpr int32_t& addedPotions = scalars_.addedPotions;
    static std::vector<int32_t>& potionToAdd();
    static std::vector<int32_t>& gardenRewardLevels();       // thresholds of total garden upgrades
    static std::vector<int32_t>& gardenUpgradesForReward();  // upgrades per reward below each one
    static constexpr int32_t defaultFlowerPoints = 500;
    static constexpr int32_t amountOfStarsForReward = 15;
    static constexpr int32_t scavangerHuntPointsPerStar = 5;

    // ---- Camera and screen.
    static constexpr float aspectRatioMin = 1.34f;
    static constexpr float aspectRatioCamera = 4.6f;
    static constexpr float orthographicSize169Landscape = 3.84f;
    static constexpr float orthographicSize169Portrait = 6.8266664f;
    static constexpr float orthographicSize43Landscape = 5.12f;
    static constexpr float orthographicSize43Portrait = 6.8266668f;
    static float orthographicSizeWidePortrait();

    // ---- Feature switches and small tunables (remote unless noted).
    static constexpr bool& tribesEnabled = scalars_.tribesEnabled;
    static constexpr bool& treasureMapOfferEnabled = scalars_.treasureMapOfferEnabled;
    static constexpr bool& superSaleConversionEnabled = scalars_.superSaleConversionEnabled;
    static constexpr bool& sidebarComingSoonActive = scalars_.sidebarComingSoonActive;
    static constexpr bool& sidebarArenaComingSoonActive = scalars_.sidebarArenaComingSoonActive;
    static constexpr bool& sidebarChallengeComingSoonActive = scalars_.sidebarChallengeComingSoonActive;
    static constexpr bool& sidebarTreasureComingSoonActive = scalars_.sidebarTreasureComingSoonActive;
    static constexpr bool& sidebarJewelCarnivalComingSoonActive =
        scalars_.sidebarJewelCarnivalComingSoonActive;
    static constexpr bool& sidebarStarChestComingSoonActive = scalars_.sidebarStarChestComingSoonActive;
    static constexpr bool& sidebarCharmedChestComingSoonActive = scalars_.sidebarCharmedChestComingSoonActive;
    static constexpr bool& sidebarOrangaryFlowerComingSoonActive =
        scalars_.sidebarOrangaryFlowerComingSoonActive;
    static constexpr bool& rewindRewardLivesActive = scalars_.rewindRewardLivesActive;
    static constexpr int32_t& rewindRewardLivesAmount = scalars_.rewindRewardLivesAmount;  // minutes
    static constexpr bool& rewindRewardBoosterActive = scalars_.rewindRewardBoosterActive;
    static constexpr int32_t& rewindRewardBoosterStartingAt = scalars_.rewindRewardBoosterStartingAt;
    static constexpr int32_t& rewindRewardBoosterAmount = scalars_.rewindRewardBoosterAmount;
    static constexpr int32_t& rewindRewardBoosterType =
        scalars_.rewindRewardBoosterType;  // RewardType 1, 2 or 4
    static constexpr int32_t& ratePopupFrequency = scalars_.ratePopupFrequency;
    static constexpr bool& fourthOfJulySS = scalars_.fourthOfJulySS;
    static constexpr bool& isSpooktacularRewardMissing = scalars_.isSpooktacularRewardMissing;
    static constexpr bool& tempDragonflyFix = scalars_.tempDragonflyFix;
    static constexpr bool& firebaseUserPropertiesLogControl = scalars_.firebaseUserPropertiesLogControl;
    static constexpr bool& ShouldShowAdWithBackup = scalars_.ShouldShowAdWithBackup;
    static constexpr bool& InterstitialAndroidEnabled = scalars_.InterstitialAndroidEnabled;
    static constexpr bool& InterstitialIOSEnabled = scalars_.InterstitialIOSEnabled;
    static std::string& InterstitialadUnitIdAndroid();
    static std::string& InterstitialadUnitIdIOS();
    static constexpr int32_t& adsDisabledForAndroidVersionsBelow =
        scalars_.adsDisabledForAndroidVersionsBelow;
    // Empty or blank disables the test.
    static std::string& adsDisabledForDeviceModelsContaining();
    // Not remote: story dialogue test mode, debug forcing, set by the feature unlocker.
    static constexpr bool& dialogTest = scalars_.dialogTest;
    static constexpr bool& forceLevelCrusher = scalars_.forceLevelCrusher;
    static constexpr bool& forceStickerOffer = scalars_.forceStickerOffer;
    static constexpr bool& PlayerOpenedFirstChestBeforeMay2023 = scalars_.PlayerOpenedFirstChestBeforeMay2023;
    // Levels replaced by downloaded versions.
    static std::set<int32_t>& modifiedLevels();

    // ---- Promotion of the older edition and of the maker's other puzzle game.
    static constexpr bool& KumbaPromoRemote = scalars_.KumbaPromoRemote;
    // The promotion is switched on and the older edition is not installed.
    static bool KumbaPromoActive();
    static constexpr bool& KumbaPromoStartupActive = scalars_.KumbaPromoStartupActive;      // remote
    static constexpr int32_t& KumbaPromoStartLevel = scalars_.KumbaPromoStartLevel;         // remote
    static constexpr int32_t& KumbaPromoStartupDays = scalars_.KumbaPromoStartupDays;       // remote
    static constexpr bool& KumbaPromoTrackingEnabled = scalars_.KumbaPromoTrackingEnabled;  // remote
    static std::string& KumbaPromoTrackingLink();                                           // remote
    static constexpr bool& adKumbaEnabled = scalars_.adKumbaEnabled;                        // remote
    static constexpr int32_t& adKumbaOccurrence = scalars_.adKumbaOccurrence;               // remote
    // Store links: the web page in the editor, the store's own scheme elsewhere.
    static std::string KumbaStoreUrl();
    static std::string GridoStoreUrl();
    // The game's own store page, addressed by its application identifier: the store's scheme on
    // a phone, the web page elsewhere (the desktop has no store application).
    static constexpr std::string_view applicationIdentifier = "com.marbleshooter.game";
    static std::string GameStoreUrl();

    // ---- Ranking event (remote unless noted; the reward tables are with the other tables).
    static constexpr bool& ReDisabled = scalars_.ReDisabled;
    static constexpr bool& ReDisablePopupsOnStateChange = scalars_.ReDisablePopupsOnStateChange;
    // One letter per level index, repeated: A, B or C give 10, 20 or 30 ornaments.
    static std::string& ReLevels();
    static constexpr int32_t& ReStartLevel = scalars_.ReStartLevel;
    static constexpr int32_t& ReStartLevelUserJourney = scalars_.ReStartLevelUserJourney;  // not remote
    // Interval of leaderboard synchronisation.
    static constexpr engine::TimeSpan& ReLeaderboardSync = scalars_.ReLeaderboardSync;
    static constexpr int32_t& ReFlowerValue = scalars_.ReFlowerValue;
    static constexpr int64_t& ReJcDoubleBoosterStartDelay = scalars_.ReJcDoubleBoosterStartDelay;
    static constexpr int64_t& ReJcDoubleBoosterDuration = scalars_.ReJcDoubleBoosterDuration;

    // ---- Special arena.
    static constexpr std::array<int32_t, 4>& specialArenaStarValues = scalars_.specialArenaStarValues;
    static constexpr int32_t& specialArenaBallValue = scalars_.specialArenaBallValue;
    static constexpr int32_t& specialArenaFlowerValue = scalars_.specialArenaFlowerValue;
    static constexpr std::array<int32_t, 3>& specialArenaChestValues = scalars_.specialArenaChestValues;
    static constexpr std::array<int32_t, 3>& specialArenaGateDurationsInMinutes =
        scalars_.specialArenaGateDurationsInMinutes;
    static constexpr std::array<int32_t, 3>& specialArenaGateCosts = scalars_.specialArenaGateCosts;
    static constexpr std::array<int32_t, 3>& specialArenaGatePositions = scalars_.specialArenaGatePositions;

    // ---- JSON documents from the remote settings, read by their owners; empty until then.
    static std::string& forceUpdateAndroidJSON();
    static std::string& forceUpdateAmazonJSON();
    static std::string& forceUpdateIOSJSON();
    static std::string& whatsNewAndroidJSON();
    static std::string& whatsNewAmazonJSON();
    static std::string& whatsNewIOSJSON();
    static std::string& whatsNewWebglJSON();
    static std::string& surveyConfigJSON();
    static std::string& dailyGifts();
    // Forced update: this build's version code, the version required, whether the popup closes.
    static constexpr int32_t& currentForceUpdateVersion = scalars_.currentForceUpdateVersion;
    static constexpr int32_t& newForceUpdateVersion = scalars_.newForceUpdateVersion;
    static constexpr bool& forceUpdateCloseable = scalars_.forceUpdateCloseable;  // remote

    // ---- Social network and tribes.
    static constexpr std::string_view fbSendLifeText = "good_luck";
    static constexpr std::string_view fbAskForLifeText = "out_of_lives";
    static constexpr std::string_view fbAskForKeyText = "key_request_desc";
    static constexpr std::string_view fbSendKeyText = "good_luck_key";
    static constexpr std::string_view fbGameTitle = "Kumba Kumba";
    static constexpr std::string_view ComeAndPlay = "Come and play Kumba Kumba with me!";
    static constexpr std::string_view sendLives = "LivesFromFriends";
    static constexpr std::string_view askForLives = "AsksFromFriends";
    static constexpr std::string_view noInternetTitle = "internet_issue";
    static constexpr std::string_view noInternetText = "no_internet_connection";
    static constexpr std::string_view DefaultPlayerName = "Player";
    static constexpr int32_t tribeMaxCount = 30;
    static constexpr int32_t tribeNameMinimumCharacters = 4;
    // Deployment values: the social network's objects sent between friends, test accounts.
    static constexpr std::string_view fbObjectLifeId = "marble_life";
    static constexpr std::string_view fbObjectKeyId = "marble_key";
    static std::vector<std::string>& testingFBIDs();

    // ---- Seasonal skins.
    static std::vector<SkinType>& IncludedSkins();
    // The active seasonal look, read by every skinned resource.
    static constexpr SkinType& Skin = scalars_.Skin;
    static constexpr SkinType& debugSkin = scalars_.debugSkin;

    // ---- Web addresses (deployment values).
    static constexpr std::string_view privacyPoliceyLink = "https://example.com/marble/privacy";
    static constexpr std::string_view termsAndConditionsLink = "https://example.com/marble/terms";
    // The customer-support service's identifiers of this game (placeholders until it issues them).
    static constexpr std::string_view helpshiftAppId = "marble_platform_placeholder";
    static constexpr std::string_view helpshiftDomain = "marble-support.example.com";
    static constexpr std::string_view SocialInstagramURL = "https://example.com/marble/instagram";
    static constexpr std::string_view SocialFacebookURL = "https://example.com/marble/facebook";
    static constexpr std::string_view fbShareLink = "https://example.com/marble/share";
    static constexpr std::string_view fbGreetingsCardShareLink = "https://example.com/marble/share/card";
    static constexpr std::string_view fbShareImageLink = "https://example.com/marble/share/image";
    static constexpr std::string_view fbShareCard = "https://example.com/marble/share/card.png";
    static constexpr std::string_view fbShareImage = "https://example.com/marble/share/image.png";
    // remote ("facebookPaymentUrlBase"): base address of products bought on the social network.
    static std::string& fbPayBaseUrlProduct();
    static std::string& feedbackURL();
    // The social network's graph service; profile pictures are addressed below it. The
    // placeholder fails at once until a deployment sets it.
    static std::string& socialGraphBaseUrl();

    // ---- String cipher (KStringCipher): supplied by the deployment's configuration, never
    // built in; empty until then, and the cipher refuses to work without them.
    static std::string& stringCipherKey();  // 32 ASCII characters
    static std::string& stringCipherIV();   // 16 ASCII characters

    // ---- Other constants.
    static constexpr std::string_view mapResourcePathBkg = "MapParts/Bkg/MapBkg";
    static constexpr std::string_view mapResourcePathAddons = "MapParts/Addons/MapAddons";

    // ---- Operations.
    // The first level index of each map part: 0, 10, 25, then 40 and on in steps of 20 while not
    // above the number of all levels. Built once and cached; the reference holds until ClearMapParts.
    static const std::vector<int32_t>& mapLevelParts();
    static int32_t NumberOfChapters();
    // Drops the cached map parts, so the next read rebuilds them.
    static void ClearMapParts();
    // Start-up: the pre-level boosters' levels, and the mines tutorial appended to its level.
    static void UpdateMinLevelsPreLevelBoosters();
    // The debug skin in the editor with the debug switch on (when asked for); otherwise the skin
    // when it is an included one, else NORMAL.
    static void SetSkin(SkinType skin, bool useDebugSkin);

    // The event trackers' log (AnalyticsGameSettings): level 1 errors, 2 debug, 3 verbose
    // (default 3), and on or off (default off). Setting either also sets the main tracker's log.
    static int32_t GametunerLoggingLevel();
    static void SetGametunerLoggingLevel(int32_t level);
    static bool GametunerLoggingEnabled();
    static void SetGametunerLoggingEnabled(bool enabled);

    static void ResetForTests();
};
