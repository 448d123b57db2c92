#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "analytics/AppsFlyerIOSUserStatus.h"
#include "analytics/KIAnalytics.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "ranking/RuneRace.h"
#include "social/tribes/Team.h"

// The one place the game reports to the analytics services. Each named operation builds a map,
// as a rule starting from the default parameters, and hands it to every sink in list order.
// Until the privacy policy is accepted there are no sinks, and reports reach nobody (they are
// dropped, not queued). Main thread only.
class KAnalyticsController : public PersistentMonoSingleton<KAnalyticsController>,
                             public ISelfInstantiatingMonoSingleton {
public:
    // Creates the hub when it does not exist yet; nothing else.
    static void Init() { Instance(); }

    // The sinks, in the order they joined; never shrinks.
    const std::vector<std::unique_ptr<KIAnalytics>>& AnalyticsList() const { return analyticsList_; }
    void AddAnalytics(std::unique_ptr<KIAnalytics> sink);

    // Writes the default parameters into `data` and returns it.
    static AnalyticsParameters& AddDefaultParms(AnalyticsParameters& data);
    static AnalyticsParameters DefaultParms();

    // Appends the attribution sink, once; its start-up calls it.
    void AddAppsflyerAnalytics();
    // The attribution sink may still be appended.
    bool canAddAFAnalytics = true;

    // ---- Application ----
    // The first-open report at once; the install report, its user properties and milestone
    // once the attribution service has told the install's conversion data.
    void EvAppInstall();
    void VerifyNewUser();
    // Once a launch, from the first scene that shows, once the attribution service has told the
    // conversion data: a new session, the app-start and session-start reports and the start-up
    // user properties.
    void EvStartApp();
    // The install's conversion data; `dictionary` itself gains the default parameters.
    void EvGetUAData(AnalyticsParameters& dictionary);
    // Sends each retention-day milestone (1, 3, 7) once; the last sent is KPlayer::LastRetEvSent.
    void SetRetensionDayUA();
    void SetUserID(const std::string& userID);
    void EVLogUserId(const std::string& uid);
    // Once the mobile backend's SDK is ready: one frame later its app instance id is asked for
    // and kept as AnalyticsUserId. A failed request keeps what was there.
    void InitializeAnalyticsId();
    // The mobile backend's instance id, kept under "analyticsUserId" for every user alike;
    // empty while unknown.
    static std::string AnalyticsUserId();
    static void SetAnalyticsUserId(const std::string& id);

    // ---- Levels ----
    void EvLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier);
    void EvEnterLevel1();
    // A level ended (won or lost), with the level controller's counters; a first win of levels
    // 9, 24, 43 and 64 also sends its milestone. Then the level milestones and user properties.
    void EvLevelPlayed(int32_t lvlNum, bool passed, int32_t isEasier, int32_t wonstars, int32_t scored,
                       bool passedForFirstTime, int32_t ornamentCount);
    // An arena level ended; sent only when the backend allows this version's event logs.
    void EvArenaLevelPlayed(int32_t lvlNum, int32_t arenaLevelIndex, bool passed, int32_t snowFlakes,
                            int32_t wonstars, int32_t isEasier);
    // The level's goal was met below its first star. The level number is not sent.
    void EvNotEnoughPoints(int32_t lvlNum);
    // A classic quest of that kind was completed.
    void EvQuestComplete(const std::string& quest);
    // The first scene after the start-up of a new device.
    void EvFirstSceneEnter();
    // The first story dialogue of the map has ended.
    void EvFirstDialogEnd();
    // The intro handed over to the map: its length, whether the player skipped it, the frame
    // time it ran, the picture it was on and the animation's name.
    void EvIntroSkipped(engine::TimeSpan introDuration, bool skipped, float counterTimer, int32_t skipScene,
                        const std::string& animation);
    // Sent only when the backend allows event logging for this application version.
    void EvArenaLevelStart(int32_t lvlNum, int32_t coins, int32_t isEasier);
    // The treasure chests started (the first live event of the player is reported at once) and
    // were passed; the level-crusher offer was bought; a super sale was shown. Each is sent only
    // when the backend allows event logging for this application version.
    void EvTresureChestsStart();
    void EvTresureChestPass();
    void EvLevelCrusherOffer();
    void EvSuperSale(int32_t superSaleType, const std::string& type, int32_t coins);
    void FirstLevelColorSwapsAttempted(int32_t swapAmount);

    // ---- Boosters, rewinds, gold, potions ----
    // Then the booster-use milestones.
    void EvBoosterUse(int32_t booster, int32_t levelPlayed);
    void BoosterGet(int32_t boosterIndex, int32_t amount, const std::string& where);
    // A booster pack was bought for `goldAmount`; reported with the gold held before the buy.
    void EvBoosterBuy(int32_t goldAmount, int32_t boosterType);
    // A paid or free rewind also counts the rewind milestones.
    void EvRewind(const std::string& type, int32_t countInLevel, int32_t coinsUsed);
    void EvRewindFirstUse(const std::string& type);
    // A rewarded advertisement was watched; the first one of the device is reported first.
    void EvAdWatched(const std::string& place, int32_t lvlPlayed, const std::string& mediationClass);
    void EvFirstVideoAdWatched(const std::string& openedFrom);
    // Lives were refilled ("ad", "gold", "ArenaLife", "x" for a refused offer); the extra log
    // also counts the refill milestone.
    void EvRefill(const std::string& type, bool shouldTriggerExtraLog);
    // The arena was entered from the map.
    void EvArenaEntered();
    // The rate popup's "close" or "rate".
    void EvRatePopupClicked(const std::string& buttonClicked);
    // A deep link's reward was claimed.
    void EvDeepLinkRewardClaimed(const std::string& deeplinkID);
    // ---- Consent, name and updates ----
    // The privacy policy was accepted; whether the player opened either page first.
    void EvAcceptTC(bool clickedOnLink);
    void EnterName(const std::string& name);
    void WhatsNewPopupOpen(bool manual, bool withReward);
    // The garden's screenshot popup opened, and its picture shared.
    void EvGardenScreenshot(bool automatic);
    void EvGardenShare(bool automatic);
    void EvFirstGoldSpend(int32_t goldAmount, const std::string& product);
    // Then the gold-spend milestones.
    void EvGoldSpend(int32_t goldAmount, const std::string& product, bool isFirst);
    void EvPotionsGet(int32_t amount, const std::string& openedFrom);

    // ---- Chest events ----
    // Reported once per player, for whichever live event starts first.
    void EvFirstLiveOpsEvent(const std::string& eventName);
    void EvCharmedChestStart(int32_t currentLevel, int32_t timeToFinish, int32_t version);
    void EvStarChestStart(int32_t lvlNum, int32_t timeToFinish, int32_t version);

    // ---- Scavenger hunt ----
    void SHTaskEventStarted(const std::string& taskName);
    void SHTaskEventChanged(const std::string& oldTask);
    void SHTaskEventCompleted(const std::string& taskName, bool isBonusGot, int32_t leaderboardPos,
                              int32_t levelPassed, int32_t oldLevelPassed);

    // ---- User properties ----
    // The mobile backend gets only the attribution keys (none from remote configuration); every
    // other sink the map as it is.
    void SetUserProperties(const AnalyticsParameters& properties, bool fromRemoteConfig);
    void SetUserPropertiesOnInstall();
    // The player's state once a launch: the wardrobe, the session, then the map of the player.
    void SetUserPropertiesOnStart();
    // Counts the session (milestone first), then the last session's levels.
    void UserPropertiesSession();
    // Empty: the skin put on and every owned skin item; otherwise the outfit put on.
    void WardrobeChaged(const std::string& equippedOutfit);
    void UserPropertiesLevelsPlayed();
    void UserPropertiesLevelsPassed();
    void UserPropertiesLevelsFail();
    void MessageSent();
    void TribeChanged(const std::string& id);
    void UserPropertiesCoins();
    void UserPropertiesPotions();
    void UserPropertiesBooster(int32_t boosterIndex);
    // Which events run (super sale, arena, marble challenge) and unlimited lives; any failure
    // leaves the properties as they were.
    void SetUserPropertiesEventData();

    // ---- Attribution milestones (only installs with the status record count them) ----
    void AFGoldSpend(int32_t value);
    void AFLevelsPlayed();
    void AFLevelsPassed(int32_t level);
    void AFBoosterUsed();
    void AFAdsWatched();
    void AFLivesRefill();
    void AFLevelRewind();

    // A revenue event to the attribution sink alone, for trying the attribution account out.
    void TestAppsFlyerIAP(double revenue, const std::string& type, const std::string& contentID,
                          const std::string& currency, const std::string& orderID, const std::string& signiture,
                          const std::string& purchaseData);

    // ---- Helpers of the reports ----
    // "MasterLevel" in a master level; while an arena level is played "Challenge" for the marble
    // challenge and "Arena" for the others; "Map" otherwise.
    static std::string GetPlayingMode();
    // 0 without an active arena; 3 for an arena the player can lose, 1 for one they cannot.
    static int32_t GetArenaState();
    // Whole seconds of game time since start-up.
    static int32_t GetSecondsFromGameStart();

protected:
    void OnAwake() override;

private:
    using EventOperation = void (KIAnalytics::*)(const AnalyticsParameters&);

    // The dispatch rule: every sink that supports the platform, in list order, the same map.
    void Dispatch(EventOperation operation, const AnalyticsParameters& dictionary);
    // Asks the backend anew whether this version may log events; only on its yes is the map
    // built (defaults read then) and dispatched.
    void DispatchWhenVersionAllows(EventOperation operation, std::function<AnalyticsParameters()> build);
    template <class F>
    void ForEachSink(F&& call);
    engine::Routine InitAnalyticsAfterTos();
    // Ends once the attribution service has told the conversion data (looked at every 0.5 s).
    static engine::Routine WaitForAnalyticsInit();
    engine::Routine AppInstallAfterAttribution();
    engine::Routine StartAppAfterAttribution();
    using MilestoneOperation = void (KIAnalytics::*)(const AnalyticsParameters&, int32_t);
    void DispatchMilestone(MilestoneOperation operation, int32_t value);
    // One more of a milestone counted 1 up to `last`: the count sent and stored.
    using StatusCount = int32_t AppsFlyerIOSUserStatus::*;
    void CountMilestone(StatusCount count, int32_t last, MilestoneOperation operation);
    engine::Routine SaveRetensionDayUA();
    engine::Routine FetchAnalyticsId();
    // The map of the two level-start events.
    static AnalyticsParameters LevelStartParms(int32_t lvlNum, int32_t coins, int32_t isEasier);

    std::vector<std::unique_ptr<KIAnalytics>> analyticsList_;

    // core and feature events
public:
    // ---- Application, consent and services ----
    void EvStartSession();
    // The tracking-permission answers.
    void EvPrivacyConsent(const std::string& authorizationStatus);
    void EvATTDenied(const std::string& authorizationStatus);
    void EvATTAuthorized(const std::string& authorizationStatus);
    // Sent only while the frame-rate report is switched on.
    void EvFPSCounter(int32_t fps, const std::string& activeScene, const std::string& platform);
    void EvRetryButtonClicked(bool reconnected);
    void EvFacebookLogin(const std::string& fbid, int32_t numberOfFriends);
    // The first failed level of the device; EvLevelPlayed sends it.
    void EvFirstLevelFail(int32_t level);

    // ---- Lives ----
    void EvLivesAccepted(int32_t numberOfLives, const std::string& where);
    // Then the send-lives milestone.
    void EvLifeSent(const std::string& where);
    void EvSendLife(int32_t amount);

    // ---- Purchases and the shop ----
    void EvFirstInAppPurchase(int32_t goldAmount, const std::string& package, const std::string& openedFrom);
    // The purchase's map is first set as user properties, then sent; then the purchase milestone.
    void EvInAppPurchase(int32_t goldAmount, const std::string& package, const std::string& openedFrom, bool isFirst,
                         float moneySpent, int32_t iapCount);
    // Sink by sink: the attribution service's own revenue event first, then the purchase, then
    // the money spent (the product's US dollar price) as a user property.
    void EvIAPurchase(double revenue, const std::string& type, const std::string& contentID,
                      const std::string& currency, const std::string& orderID, const std::string& receipt,
                      int32_t goldAmount, bool isFirst, const std::string& receiptSigniture,
                      const std::string& openedFrom, float moneySpent, int32_t iapCount);
    // Carries the product's US dollar price, not the revenue the store told.
    void UnverifiedInAppPurchase(double revenue, const std::string& type, const std::string& contentID,
                                 const std::string& currency, const std::string& orderID);
    void EvPaymentFailed(const std::string& platform, const std::string& reason, const std::string& data);
    void EvFirstShopOpen(const std::string& openPlacement);
    void EvFirstInitiatedPurchase(const std::string& package);

    // ---- Garden ----
    void EvGardenStart(const std::string& element, int32_t upgradeLvl, int32_t potionsCost);
    // Then the garden milestone and the total upgrades as a user property.
    void EvGardenUpgrade(const std::string& element, int32_t upgradeLvl, bool isPay, int32_t goldSpent,
                         int32_t timeFromStart, int32_t potionsCost);
    void EvGardenChestOpen(int32_t infLife, int32_t booster1, int32_t booster2, int32_t booster3, int32_t potion,
                           int32_t upgradeLevel);
    void EvGardenFriendExit(int32_t leavesCount);
    void EvGardenEnterance();
    void EvGardenSpend(const std::string& elementName);
    void EvGardenFirstEntrance();
    void EvGardenFirstUpgrade();
    void EvGardenSecondUpgrade();
    void EvGardenThirdUpgrade();
    void EvGardenFirstCycle();

    // ---- Quests, daily prize, free gift, calendar ----
    void EvQuestGiftTaken(const std::string& quest);
    void EvQuestFirstComplete();
    void EvQuestSecondComplete();
    void EvDailyPrize(int32_t DailyCount);
    // Then the advertisement milestone.
    void EvFreeGiftCollected(const std::string& prize, int32_t amount, int32_t order);
    void CalendarRewardGot(int32_t day, bool doubleLvl);

    // ---- Chest and collection events, seasonal ticket, hatching, lucky streak ----
    void EvStarChestEnd(int32_t starsCollected, int32_t timePassed, int32_t levelsPassed, bool isCompleted,
                        int32_t version);
    void EvCharmedChestEnd(int32_t levelFinished, int32_t timePassed, bool isCompleted, int32_t version);
    void EvLeavingTheNestStart();
    void EvLeavingTheNestEnd(int32_t phase, int32_t levelsPassed, bool isCompleted);
    void EvCardOpen(int32_t rewardIndex, int32_t lastLevel);
    void EvChestOpen(int32_t rewardIndex, int32_t lastLevel, int32_t version);
    void EvSeasonalTicketStarted(int32_t versionNumber);
    void EvSeasonalTicketCompleted(int32_t versionNumber);
    void EvSeasonalTicketFailed(int32_t versionNumber);
    void EvSeasonalTicketPurchased(int32_t versionNumber, int32_t currentLevel, int32_t currentStage);
    void EvSeasonalTicketStageUnlocked(int32_t versionNumber, int32_t stage);
    void EvSeasonalTicketGoldExchanged(int32_t versionNumber, int32_t goldAmount);
    void EvRazoRaviverStarted(int32_t versionNumber);
    void EvRazoRaviverCompleted(int32_t versionNumber);
    void EvRazoRaviverFailed(int32_t versionNumber);
    void EvRazoRaviverBeastEvolved(const std::string& beastName, const std::string& beastLevel,
                                   int32_t versionNumber);
    void EvRazoRaviverEggChosen(const std::string& beastName, int32_t versionNumber);
    void EvLuckyStreakStreakBroken(int32_t currentStreak);
    void EvLuckyStreakRewindSaved(int32_t rewindsWatched);

    // ---- Gold vault, arena, offers, treasure map ----
    void EvGoldVaultActivated();
    void EvGoldVaultFilled();
    void EvGoldVaultBuy();
    void EvArenaStarted(int32_t version);
    void LimitedOfferOpened(int32_t noOfLimitedOpened);
    void PickYourPackPurchased(const std::string& product, int32_t level);
    void TreasureMapShown(int32_t level, int32_t hoursPassed);
    void TreasureMapPurchased(int32_t level, int32_t hoursPassed);
    void TreasureMapCompleted(int32_t level, int32_t hoursPassed);

    // ---- Ranking event and rune race (the player's ranking event; nothing without one) ----
    void EvJewelCarnivalStarted();
    void EvJewelCarnivalQualified();
    // rankup below 0 went down, above 0 up.
    void EvJewelCarnivalFinished(int32_t position, int32_t rankup);
    void EvJewelCarnivalWaitingRewards();
    void JewelCarnivalDoubleBoosterStarted();
    void JewelCarnivalDoubleBoosterEnded();
    void RuneRaceStarted(bool isUserJourney, const std::string& league);
    // statusPromotion -1 demoted, 1 promoted, anything else stayed.
    void RuneRaceLeagueChanged(bool isUserJourney, int32_t statusPromotion, int32_t whatLeague);
    void RuneRaceGiftPreviewed(bool isUserJourney, int32_t giftFrom);
    void RuneRaceRewardClaimed(bool isUserJourney, int32_t rank);
    // One key per power-up activation counted, in the order given.
    using PowerUpActivations = std::vector<std::pair<RuneRace::PowerUpActivation, int32_t>>;
    void RuneRaceRunesCollected(bool isUserJourney, const std::string& greatRune, int32_t lesserGold,
                                int32_t lesserSilver, int32_t lesserBronze, int32_t lesserWood, bool claimed,
                                int32_t currentLevel, const PowerUpActivations& powerUpActivation);

    // ---- Makeover, tribes, scavenger-hunt tasks ----
    // Nothing at all for an empty list.
    void EvMakeoveritemsPurchased(const std::vector<std::string>& purchasedItems);
    void EvMakeoverUsedSkins(const std::vector<std::string>& usedSkins);
    // The player's own new tribe; nothing without one.
    void TribeCreated();
    void TribeJoined(const Team& myTribe);
    void SHTaskEventStarsCollected(int32_t numberOfStars);

private:
    // The dispatch rule for the operations that call each sink more than once.
    template <class F>
    void EachSupportedSink(F&& call) {
        for (const auto& sink : analyticsList_)
            if (sink->IsCurrentPlatformSupported()) call(*sink);
    }
};
