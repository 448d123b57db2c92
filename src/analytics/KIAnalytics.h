#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/AnalyticsParameters.h"

// Every one-map event operation of a sink, in slot order.
#define KIANALYTICS_EVENT_OPERATIONS(X)                                                                                         \
    X(VerifiedNewUser)                                                                                                          \
    X(EvAppInstall) X(EvFirstGoldSpend) X(EvGoldSpend) X(EvFirstInAppPurchase) X(EvInAppPurchase) X(                            \
        EvLevelStart) X(EvArenaLevelStart) X(EvLevelPlayed) X(EvArenaLevelPlayed) X(EvBoosterUse)                               \
        X(EvAdWatched) X(EvRefill) X(EvRewind) X(EvGardenUpgrade) X(EvGardenChestOpen) X(EvQuestComplete) X(                    \
            EvNotEnoughPoints) X(EvQuestGiftTaken) X(EvDailyPrize) X(EvStartApp) X(EvTresureChestsStart)                        \
            X(EvTresureChestPass) X(EvBoosterBuy) X(EvFPSCounter) X(EvGardenEnterance) X(EvGardenSpend) X(                      \
                EvPaymentFailed) X(EvSuperSale) X(EvArenaEntered) X(EvArenaStarted) X(EvGoldVaultActivated)                     \
                X(EvGoldVaultFilled) X(EvGoldVaultBuy) X(EvCardOpen) X(EvOrientationAnalytics) X(                               \
                    EvChestOpen) X(EvDeepLinkRewardClaimed) X(EvRatePopupClicked) X(EvLifeSent) X(EvGetUAData)                  \
                    X(EvJewelCarnivalStarted) X(EvJewelCarnivalQualified) X(EvJewelCarnivalFinished) X(                         \
                        EvJewelCarnivalWaitingRewards) X(UnverifiedInAppPurchase) X(BoosterGet) X(AppOpen)                      \
                        X(EvStartSession) X(EvGardenStart) X(EvGardenFriendExit) X(EvSendLife) X(                               \
                            EvPotionsGet) X(EvGardenScreenshot) X(EvGardenShare) X(LevelPassed24) X(LevelPassed43)              \
                            X(LevelPassed64) X(TutorialCompleted) X(RetensionD1) X(RetensionD3) X(                              \
                                RetensionD7) X(EvIntroSkipped) X(EvStarChestStart) X(EvStarChestEnd)                            \
                                X(EvLeavingTheNestStart) X(EvLeavingTheNestEnd) X(EvCharmedChestStart) X(                       \
                                    EvCharmedChestEnd) X(EvLivesAccepted) X(EvFreeGiftCollected) X(EvEnterName)                 \
                                    X(EvAcceptTC) X(EvFirstSceneEnter) X(EvFirstDialogEnd) X(EvEnterLevel1) X(                  \
                                        EvGardenFirstEntrance) X(EvGardenFirstUpgrade) X(EvGardenSecondUpgrade)                 \
                                        X(EvGardenThirdUpgrade) X(EvQuestFirstComplete) X(                                      \
                                            EvQuestSecondComplete) X(EvFirstShopOpen) X(EvFirstLiveOpsEvent)                    \
                                            X(EvRewindFirstUse) X(EvFacebookLogin) X(EvFirstLevelFail) X(                       \
                                                EvFirstVideoAdWatched) X(EvFirstInitiatedPurchase) X(EvGardenFirstCycle)        \
                                                X(EvFirstOpen) X(EvLevelCrusherOffer) X(EvRazoRaviverStarted) X(                \
                                                    EvRazoRaviverCompleted) X(EvRazoRaviverFailed) X(EvRazoRaviverBeastEvolved) \
                                                    X(EvRazoRaviverEggChosen) X(EvLuckyStreakStreakBroken) X(                   \
                                                        EvLuckyStreakRewindSaved) X(EvSeasonalTicketStarted)                    \
                                                        X(EvSeasonalTicketCompleted) X(EvSeasonalTicketFailed) X(               \
                                                            EvSeasonalTicketPurchased) X(EvSeasonalTicketStageUnlocked)         \
                                                            X(EvSeasonalTicketGoldExchanged) X(EvPrivacyConsent) X(             \
                                                                EvATTDenied) X(EvATTAuthorized) X(EvMakeoverItemsPurchased)     \
                                                                X(EvMakeoverUsedSkins) X(TribeJoined) X(                        \
                                                                    TribeCreated) X(CalendarRewardGot)                          \
                                                                    X(FirstLevelColorSwapsAttempted) X(SHTaskEventStarted) X(   \
                                                                        SHTaskEventCompleted) X(SHTaskEventChanged)             \
                                                                        X(SHTaskEventStarsCollected) X(TreasureMapShown) X(     \
                                                                            TreasureMapPurchased) X(TreasureMapCompleted)       \
                                                                            X(PickYourPackPurchased) X(                         \
                                                                                JewelCarnivalDoubleBoosterStarted)              \
                                                                                X(JewelCarnivalDoubleBoosterEnded) X(           \
                                                                                    RuneRaceLeagueChanged)                      \
                                                                                    X(RuneRaceGiftPreviewed) X(                 \
                                                                                        RuneRaceRewardClaimed)                  \
                                                                                        X(RuneRaceRunesCollected) X(            \
                                                                                            RuneRaceStarted)                    \
                                                                                            X(WhatsNewPopupOpen) X(             \
                                                                                                LimitedOfferOpened)             \
                                                                                                X(EvRetryButtonClicked)         \
                                                                                                    X(EVLogUserId)

// What the analytics hub hands its reports to: one sink per analytics service. An event
// operation receives the hub's map; a sink translates it for its service or ignores it. By
// default every event operation goes to Event with the operation's name, which ignores it.
class KIAnalytics {
public:
    virtual ~KIAnalytics() = default;

#define KIANALYTICS_DECLARE(name)                              \
    virtual void name(const AnalyticsParameters& dictionary) { \
        Event(#name, dictionary);                              \
    }
    KIANALYTICS_EVENT_OPERATIONS(KIANALYTICS_DECLARE)
#undef KIANALYTICS_DECLARE

    virtual void EvIAPurchase(const AnalyticsParameters& dictionary, float value,
                              const std::string& currency);
    // Attribution milestones with the milestone's number.
    virtual void GoldSpend(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("GoldSpend", dictionary, value);
    }
    virtual void LevelsPlayed(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("LevelsPlayed", dictionary, value);
    }
    virtual void LivesRefill(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("LivesRefill", dictionary, value);
    }
    virtual void AdsWatched(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("AdsWatched", dictionary, value);
    }
    virtual void BoosterUsed(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("BoosterUsed", dictionary, value);
    }
    virtual void LevelRewind(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("LevelRewind", dictionary, value);
    }
    virtual void LevelsPassed(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone("LevelsPassed", dictionary, value);
    }

    // Sets each entry as a user property of the service.
    virtual void SetUserProperties(const AnalyticsParameters& dictionary) = 0;
    virtual void IncrementUserProperties(const std::string& propertyName, int32_t value) = 0;
    virtual void IncrementUserProperties(const std::string& propertyName, double value) = 0;
    virtual void SetUserID(const std::string& userID) = 0;
    // Whether the hub may call this sink on the running platform.
    virtual bool IsCurrentPlatformSupported() = 0;
    virtual std::string GetAnalyticsName() = 0;

protected:
    // Where the event operations a sink does not override arrive; nothing by default.
    virtual void Event(std::string_view /*operation*/, const AnalyticsParameters& /*dictionary*/) {}
    virtual void Milestone(std::string_view operation, const AnalyticsParameters& dictionary, int32_t value);
};
