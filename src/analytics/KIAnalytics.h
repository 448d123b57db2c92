#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/AnalyticsParameters.h"

// clang-format off
// Every operation of a sink, in slot order: MAP(name) for an event operation that takes the hub's
// map alone, OWN(id, name) for one with a signature of its own (two share the name
// IncrementUserProperties, so each has an id).
#define KIANALYTICS_OPERATIONS(MAP, OWN) \
    MAP(VerifiedNewUser) \
    MAP(EvAppInstall) \
    MAP(EvFirstGoldSpend) \
    MAP(EvGoldSpend) \
    MAP(EvFirstInAppPurchase) \
    MAP(EvInAppPurchase) \
    MAP(EvLevelStart) \
    MAP(EvArenaLevelStart) \
    MAP(EvLevelPlayed) \
    MAP(EvArenaLevelPlayed) \
    MAP(EvBoosterUse) \
    MAP(EvAdWatched) \
    MAP(EvRefill) \
    MAP(EvRewind) \
    MAP(EvGardenUpgrade) \
    MAP(EvGardenChestOpen) \
    MAP(EvQuestComplete) \
    MAP(EvNotEnoughPoints) \
    OWN(EvIAPurchase, EvIAPurchase) \
    MAP(EvQuestGiftTaken) \
    MAP(EvDailyPrize) \
    MAP(EvStartApp) \
    MAP(EvTresureChestsStart) \
    MAP(EvTresureChestPass) \
    MAP(EvBoosterBuy) \
    MAP(EvFPSCounter) \
    MAP(EvGardenEnterance) \
    MAP(EvGardenSpend) \
    MAP(EvPaymentFailed) \
    MAP(EvSuperSale) \
    MAP(EvArenaEntered) \
    MAP(EvArenaStarted) \
    MAP(EvGoldVaultActivated) \
    MAP(EvGoldVaultFilled) \
    MAP(EvGoldVaultBuy) \
    MAP(EvCardOpen) \
    MAP(EvOrientationAnalytics) \
    MAP(EvChestOpen) \
    MAP(EvDeepLinkRewardClaimed) \
    MAP(EvRatePopupClicked) \
    MAP(EvLifeSent) \
    MAP(EvGetUAData) \
    MAP(EvJewelCarnivalStarted) \
    MAP(EvJewelCarnivalQualified) \
    MAP(EvJewelCarnivalFinished) \
    MAP(EvJewelCarnivalWaitingRewards) \
    MAP(UnverifiedInAppPurchase) \
    MAP(BoosterGet) \
    MAP(AppOpen) \
    OWN(SetUserProperties, SetUserProperties) \
    OWN(IncrementUserPropertiesWhole, IncrementUserProperties) \
    OWN(IncrementUserPropertiesDouble, IncrementUserProperties) \
    OWN(SetUserID, SetUserID) \
    OWN(IsCurrentPlatformSupported, IsCurrentPlatformSupported) \
    OWN(GetAnalyticsName, GetAnalyticsName) \
    MAP(EvStartSession) \
    MAP(EvGardenStart) \
    MAP(EvGardenFriendExit) \
    MAP(EvSendLife) \
    MAP(EvPotionsGet) \
    MAP(EvGardenScreenshot) \
    MAP(EvGardenShare) \
    MAP(LevelPassed24) \
    MAP(LevelPassed43) \
    MAP(LevelPassed64) \
    MAP(TutorialCompleted) \
    MAP(RetensionD1) \
    MAP(RetensionD3) \
    MAP(RetensionD7) \
    MAP(EvIntroSkipped) \
    MAP(EvStarChestStart) \
    MAP(EvStarChestEnd) \
    MAP(EvLeavingTheNestStart) \
    MAP(EvLeavingTheNestEnd) \
    MAP(EvCharmedChestStart) \
    MAP(EvCharmedChestEnd) \
    MAP(EvLivesAccepted) \
    MAP(EvFreeGiftCollected) \
    MAP(EvEnterName) \
    MAP(EvAcceptTC) \
    MAP(EvFirstSceneEnter) \
    MAP(EvFirstDialogEnd) \
    MAP(EvEnterLevel1) \
    MAP(EvGardenFirstEntrance) \
    MAP(EvGardenFirstUpgrade) \
    MAP(EvGardenSecondUpgrade) \
    MAP(EvGardenThirdUpgrade) \
    MAP(EvQuestFirstComplete) \
    MAP(EvQuestSecondComplete) \
    MAP(EvFirstShopOpen) \
    MAP(EvFirstLiveOpsEvent) \
    MAP(EvRewindFirstUse) \
    MAP(EvFacebookLogin) \
    MAP(EvFirstLevelFail) \
    MAP(EvFirstVideoAdWatched) \
    MAP(EvFirstInitiatedPurchase) \
    MAP(EvGardenFirstCycle) \
    MAP(EvFirstOpen) \
    MAP(EvLevelCrusherOffer) \
    MAP(EvRazoRaviverStarted) \
    MAP(EvRazoRaviverCompleted) \
    MAP(EvRazoRaviverFailed) \
    MAP(EvRazoRaviverBeastEvolved) \
    MAP(EvRazoRaviverEggChosen) \
    MAP(EvLuckyStreakStreakBroken) \
    MAP(EvLuckyStreakRewindSaved) \
    MAP(EvSeasonalTicketStarted) \
    MAP(EvSeasonalTicketCompleted) \
    MAP(EvSeasonalTicketFailed) \
    MAP(EvSeasonalTicketPurchased) \
    MAP(EvSeasonalTicketStageUnlocked) \
    MAP(EvSeasonalTicketGoldExchanged) \
    MAP(EvPrivacyConsent) \
    MAP(EvATTDenied) \
    MAP(EvATTAuthorized) \
    MAP(EvMakeoverItemsPurchased) \
    MAP(EvMakeoverUsedSkins) \
    MAP(TribeJoined) \
    MAP(TribeCreated) \
    MAP(CalendarRewardGot) \
    MAP(FirstLevelColorSwapsAttempted) \
    MAP(SHTaskEventStarted) \
    MAP(SHTaskEventCompleted) \
    MAP(SHTaskEventChanged) \
    MAP(SHTaskEventStarsCollected) \
    OWN(GoldSpend, GoldSpend) \
    OWN(LevelsPlayed, LevelsPlayed) \
    OWN(LivesRefill, LivesRefill) \
    OWN(AdsWatched, AdsWatched) \
    OWN(BoosterUsed, BoosterUsed) \
    OWN(LevelRewind, LevelRewind) \
    OWN(LevelsPassed, LevelsPassed) \
    MAP(TreasureMapShown) \
    MAP(TreasureMapPurchased) \
    MAP(TreasureMapCompleted) \
    MAP(PickYourPackPurchased) \
    MAP(JewelCarnivalDoubleBoosterStarted) \
    MAP(JewelCarnivalDoubleBoosterEnded) \
    MAP(RuneRaceLeagueChanged) \
    MAP(RuneRaceGiftPreviewed) \
    MAP(RuneRaceRewardClaimed) \
    MAP(RuneRaceRunesCollected) \
    MAP(RuneRaceStarted) \
    MAP(WhatsNewPopupOpen) \
    MAP(LimitedOfferOpened) \
    MAP(EvRetryButtonClicked) \
    MAP(EVLogUserId)
// clang-format on

#define KIANALYTICS_SKIP_OWN(id, name)
// The event operations that take the hub's map alone, in slot order.
#define KIANALYTICS_EVENT_OPERATIONS(X) KIANALYTICS_OPERATIONS(X, KIANALYTICS_SKIP_OWN)

// One value per operation of the sink interface, in slot order.
enum class KIAnalyticsOperation : uint8_t {
#define KIANALYTICS_MAP_ID(name) name,
#define KIANALYTICS_OWN_ID(id, name) id,
    KIANALYTICS_OPERATIONS(KIANALYTICS_MAP_ID, KIANALYTICS_OWN_ID)
#undef KIANALYTICS_MAP_ID
#undef KIANALYTICS_OWN_ID
};

#define KIANALYTICS_COUNT_ONE(...) +1
inline constexpr int kKIAnalyticsOperationCount =
    0 KIANALYTICS_OPERATIONS(KIANALYTICS_COUNT_ONE, KIANALYTICS_COUNT_ONE);
#undef KIANALYTICS_COUNT_ONE

inline constexpr std::array<std::string_view, kKIAnalyticsOperationCount> kKIAnalyticsOperationNames = {
#define KIANALYTICS_MAP_NAME(name) #name,
#define KIANALYTICS_OWN_NAME(id, name) #name,
    KIANALYTICS_OPERATIONS(KIANALYTICS_MAP_NAME, KIANALYTICS_OWN_NAME)
#undef KIANALYTICS_MAP_NAME
#undef KIANALYTICS_OWN_NAME
};

// The operation's declared name ("IncrementUserProperties" for both of its forms).
constexpr std::string_view OperationName(KIAnalyticsOperation operation) {
    return kKIAnalyticsOperationNames[static_cast<size_t>(operation)];
}

// What the analytics hub hands its reports to: one sink per analytics service. An event
// operation receives the hub's map; a sink translates it for its service or ignores it. By
// default every event operation goes to Event with the operation, which ignores it.
class KIAnalytics {
public:
    virtual ~KIAnalytics() = default;

#define KIANALYTICS_DECLARE(name)                              \
    virtual void name(const AnalyticsParameters& dictionary) { \
        Event(KIAnalyticsOperation::name, dictionary);         \
    }
    KIANALYTICS_EVENT_OPERATIONS(KIANALYTICS_DECLARE)
#undef KIANALYTICS_DECLARE

    virtual void EvIAPurchase(const AnalyticsParameters& dictionary, float value,
                              const std::string& currency);
    // Attribution milestones with the milestone's number.
    virtual void GoldSpend(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::GoldSpend, dictionary, value);
    }
    virtual void LevelsPlayed(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::LevelsPlayed, dictionary, value);
    }
    virtual void LivesRefill(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::LivesRefill, dictionary, value);
    }
    virtual void AdsWatched(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::AdsWatched, dictionary, value);
    }
    virtual void BoosterUsed(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::BoosterUsed, dictionary, value);
    }
    virtual void LevelRewind(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::LevelRewind, dictionary, value);
    }
    virtual void LevelsPassed(const AnalyticsParameters& dictionary, int32_t value) {
        Milestone(KIAnalyticsOperation::LevelsPassed, dictionary, value);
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
    virtual void Event(KIAnalyticsOperation /*operation*/, const AnalyticsParameters& /*dictionary*/) {}
    virtual void Milestone(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary, int32_t value);
};
