/*
 * Holds compile-time text labels as string_view constants, with no state and no functions. No
 * source file has to define the members, because static constexpr data members are implicitly
 * inline since C++17. A caller picks a label by its member name and, where the text ends in an
 * underscore, builds a longer string from it. Some members in different groups hold equal text, so
 * the text alone does not tell which member was used.
 */
#pragma once

#include <string_view>

// The names a save of the player record is labelled with (the save point the backend records),
// and a few analytics names. The backend's logs and the analytics services receive them as they
// stand, misspellings and shared values included, so they never change. Read them through
// KGameSettings. Names ending in "_" are always followed by a detail.
class KGameSettingsLogNames {
public:
    // Social network.
    static constexpr std::string_view logFBKeySent = "FBKeySent";
    static constexpr std::string_view logFBLifeSent = "FBLifeSent";
    static constexpr std::string_view logFBShare = "FBShare";
    static constexpr std::string_view logFBDataUpdated = "FBDataUpdated";
    // Member name and text differ here, as they do for a number of entries below. Search recorded
    // data for the text on the right, "FBSendLivesToFriend", not for the member name.
    static constexpr std::string_view logFBSendLives = "FBSendLivesToFriend";
    static constexpr std::string_view logFBSendAsk = "FBSendAskToFriend";
    static constexpr std::string_view logFBSwitchPlayer = "FBSwitchPlayer";
    static constexpr std::string_view logFBFirstLogin = "FBFirstLogin";
    static constexpr std::string_view logFBLivesFromFriend = "FBLivesFromFriend";

    // Garden.
    static constexpr std::string_view logGardenVersionUpdate = "GardenVersionUpdate";
    static constexpr std::string_view logGardenElementChange = "GardenElementChange";
    // This text and the next two do not mention the garden, unlike the other values in this group.
    // A search for "Garden" therefore misses them.
    static constexpr std::string_view logGardenElementChangeStartUpgrade = "StartUpgrade";
    static constexpr std::string_view logGardenElementChangeCompleteUpgrade = "CompleteUpgrade";
    static constexpr std::string_view logGardenElementChangeExecuteUpgradeProcess = "ExecuteUpgradeProcess";
    static constexpr std::string_view logGardenTutorial = "GardenTutorial";
    static constexpr std::string_view logGardenFriend = "GardenFriends";

    // Gold, rewinds, potions and features.
    static constexpr std::string_view logGoldChangeDevice = "buygold_";
    static constexpr std::string_view logRewindBuy = "Rewindbuy_";
    // Complete as it stands, while the purchase label above it is a prefix. Adding a detail here
    // would produce a new label.
    static constexpr std::string_view logRewindAd = "Rewindad";
    static constexpr std::string_view logDailyPrize = "DailyPrize";
    static constexpr std::string_view logDailyGifts = "DailyGifts";
    static constexpr std::string_view logJewel = "JewelCarnival";
    static constexpr std::string_view logRuneRace = "RuneRace";
    // This text is also the start of the three potion labels that follow. Compare whole strings
    // when telling them apart, since a starts-with test for "PotionUpdate" matches all four.
    static constexpr std::string_view logPotion = "PotionUpdate";
    static constexpr std::string_view logPotionGarden = "PotionUpdateGarden";
    static constexpr std::string_view logPotionQuestGarden = "PotionUpdateQuestGarden";
    static constexpr std::string_view logPotionQuestFB = "PotionUpdateQuestFB";
    static constexpr std::string_view logNewShop = "NewShop";
    static constexpr std::string_view logStarChest = "StarChest";
    static constexpr std::string_view logCharmedChest = "CharmedChest";
    static constexpr std::string_view logWhatsNewReward = "WhatsNewReward";
    static constexpr std::string_view logForcedUpdateReward = "ForcedUpdateReward";
    static constexpr std::string_view logSurveyReward = "SurveyReward";
    static constexpr std::string_view logShooterShop = "ShooterShop";
    static constexpr std::string_view logShooterShopAD = "ShooterShopAD";
    static constexpr std::string_view logInfinityLivesSet = "InfinityLivesSet";
    static constexpr std::string_view logInfinitePreLevelBoosterSet = "InfinitePreLevelBoosterSet";
    // Equal to logLivesAddQuset, so == between the two is true and a map keyed by text would merge
    // them. It is also the start of "QuestSwap" and "QuestActivate".
    static constexpr std::string_view logQuest = "Quest";
    static constexpr std::string_view logQuestSwap = "QuestSwap";
    static constexpr std::string_view logQuestActivate = "QuestActivate";
    static constexpr std::string_view logInstalDevice = "InstalDevice";
    static constexpr std::string_view logNewGame = "NewGameSet";
    static constexpr std::string_view LogDebugTool = "DebugTool";
    static constexpr std::string_view logPlayLevelRewardsProgressIncremented =
        "PlayLevelRewardsProgressIncremented";
    static constexpr std::string_view logPlayLevelRewardsProgressReset = "PlayLevelRewardsProgressReset";
    static constexpr std::string_view logArenaChallenge = "ArenaChallenge";
    static constexpr std::string_view logSS1 = "SuperSale1";
    static constexpr std::string_view logSS2 = "SuperSale2";

    // Lives: why they were taken or given.
    static constexpr std::string_view logLivesRemoveLevelFail = "LevelFail";
    static constexpr std::string_view logLivesRemoveLevelStart = "LevelStarted";
    static constexpr std::string_view logLivesRemoveLevelQuit = "LevelQuit";
    static constexpr std::string_view logLevelComplete = "LevelComplete";
    // Another prefix: with the detail "Time" the label becomes "Refill_Time". The underscore is
    // already part of the text, so adding a second one would change the label.
    static constexpr std::string_view logLivesAdd = "Refill_";
    static constexpr std::string_view logLivesAddQuset = "Quest";
    static constexpr std::string_view logLivesAddClaimReward = "ClaimReward";
    static constexpr std::string_view logLivesAddGardenReward = "GardenReward";
    static constexpr std::string_view logLivesAddPopupMoreLivesTime = "Time";
    static constexpr std::string_view logLivesAddPopupMoreLivesBuy = "Buy";
    static constexpr std::string_view logLivesAddPopupMoreLivesAd = "Ad";
    // The underscore inside this text and the next is part of the name. Only one at the very end
    // marks a prefix, so both are used whole.
    static constexpr std::string_view logLivesAddPopupMoreLivesAdcallout = "Ad_callout";
    static constexpr std::string_view logLivesAddPopupMoreLivesAdPopup = "Ad_popup";
    static constexpr std::string_view logLivesAddFriend = "Friend";
    static constexpr std::string_view logLivesTrive = "Tribe";
    static constexpr std::string_view logLivesAddmapTime = "MapTime";

    // Boosters: what was done and where the booster came from.
    static constexpr std::string_view logBoosterUse = "BoosterUse";
    static constexpr std::string_view logBoosterAdd = "BoosterAdd";
    static constexpr std::string_view logBoosterPlaceTMS = "TreasureMapSubscription";
    // The same text as logDailyPrize. "ClaimReward" and "GardenReward" below likewise equal the
    // values in the lives group, so a reader of the data needs the surrounding record to tell a
    // booster from lives.
    static constexpr std::string_view logBoosterPlaceDP = "DailyPrize";
    static constexpr std::string_view logBoosterPlaceDO = "DecoyOffer";
    static constexpr std::string_view logBoosterPlaceTC = "TresureChest";
    static constexpr std::string_view logBoosterPlaceOF = "OrangeryFlower";
    static constexpr std::string_view logBoosterPlaceBuy = "PopupBuyBooster";
    static constexpr std::string_view logBoosterPlaceChestMap = "ChestMap";
    static constexpr std::string_view logBoosterPlaceClaimReward = "ClaimReward";
    static constexpr std::string_view logBoosterPlaceGardenReward = "GardenReward";
    static constexpr std::string_view logBoosterPlaceLevel = "UlockedLevel";

    // Funnel, store and page names of analytics.
    static constexpr std::string_view EvFunnelSocialMediaConnect = "social_media_connect";
    static constexpr std::string_view EvFunnelTypeStep = "step";
    static constexpr std::string_view EvFunnelTypePopup = "popup";
    static constexpr std::string_view LogKumbaStore = "kumba_store";
    static constexpr std::string_view LogGridoStore = "grido_store";
    static constexpr std::string_view LogInstagram = "instagram";
    static constexpr std::string_view LogFacebook = "facebook";
};
