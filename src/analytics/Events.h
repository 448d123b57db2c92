/*
 * Keeps the event names in one macro list and expands it twice, into the enum and into an array of
 * their spellings. Both follow the same order, so an enumerator's value is also the index of its
 * name. EventsName relies on that to go from value to text in one step, and EventsNamed searches
 * the array for the way back. A name inserted in the middle shifts the values after it, so code or
 * data that keeps the numbers would then mean other events.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// clang-format off
// The event names the sinks send, values 0 to 147 in this order.
#define ANALYTICS_EVENTS(X) \
    X(NewUser) \
    X(EvAppInstall) \
    X(EvFirstGoldSpend) \
    X(EvGoldSpend) \
    X(EvFirstInAppPurchase) \
    X(EvInAppPurchase) \
    X(EvLevelStart) \
    X(EvLevelPlayed) \
    X(EvArenaLevelStart) \
    X(EvArenaLevelPlayed) \
    X(EvArenaStarted) \
    X(EvArenaEntered) \
    X(EvIAPurchase) \
    X(EvBoosterUse) \
    X(EvAdWatched) \
    X(EvRefill) \
    X(EvRewind) \
    X(EvGardenStart) \
    X(EvGardenUpgrade) \
    X(EvGardenChestOpen) \
    X(EvGardenFriendExit) \
    X(EvQuestComplete) \
    X(EvNotEnoughPoints) \
    X(EvDailyPrize) \
    X(EvQuestGiftTaken) \
    X(EvStartApp) \
    X(EvTresureChestsStart) \
    X(EvTresureChestPass) \
    X(EvBoosterBuy) \
    X(EvFPSCounter) \
    X(EvGardenEnterance) \
    X(EvGardenSpend) \
    X(EvPaymentFailed) \
    X(EvGoldVaultActivated) \
    X(EvGoldVaultFilled) \
    X(EvGoldVaultBuy) \
    X(v_supersale) \
    X(EvCardOpen) \
    X(EvStartSession) \
    X(EvOrientationAnalytics) \
    X(AppOpen) \
    X(AppInstall) \
    X(VideoAdWatched) \
    X(LevelPlayed) \
    X(SessonStart) \
    X(GoldSpend) \
    X(BoosterUsed) \
    X(UnverifiedInAppPurchase) \
    X(BoosterGet) \
    X(LevelRewind) \
    X(EvDeepLinkRewardClaimed) \
    X(EvRatePopupClicked) \
    X(EvLifeSent) \
    X(InAppPurchase) \
    X(EvChestOpen) \
    X(EvGetUAData) \
    X(EvJewelCarnivalStarted) \
    X(EvJewelCarnivalQualified) \
    X(EvJewelCarnivalFinished) \
    X(EvJewelCarnivalWaitingRewards) \
    X(EvSendLife) \
    X(EvPotionsGet) \
    X(EvGardenScreenshot) \
    X(EvGardenShare) \
    X(LevelPassed24) \
    X(LevelPassed43) \
    X(LevelPassed64) \
    X(TutorialCompleted) \
    X(RetensionD1) \
    X(RetensionD3) \
    X(RetensionD7) \
    X(EvIntroSkipped) \
    X(EvStarChestStart) \
    X(EvStarChestEnd) \
    X(EvCharmedChestStart) \
    X(EvCharmedChestEnd) \
    X(EvLivesAccepted) \
    X(EvFreeGiftCollected) \
    X(EvEnterName) \
    X(EvAcceptTC) \
    X(EvFirstSceneEnter) \
    X(EvFirstDialogEnd) \
    X(EvEnterLevel1) \
    X(EvGardenFirstEntrance) \
    X(EvGardenFirstUpgrade) \
    X(EvGardenSecondUpgrade) \
    X(EvGardenThirdUpgrade) \
    X(EvQuestFirstComplete) \
    X(EvQuestSecondComplete) \
    X(EvFirstShopOpen) \
    X(EvFirstLiveOpsEvent) \
    X(EvRewindFirstUse) \
    X(EvFacebookLogin) \
    X(EvFirstLevelFail) \
    X(EvFirstVideoAdWatched) \
    X(EvFirstInitiatedPurchase) \
    X(EvGardenFirstCycle) \
    X(EvFirstOpen) \
    X(EvLeavingTheNestStart) \
    X(EvLeavingTheNestEnd) \
    X(LevelCrusherOffer) \
    X(EvRazoRaviverStarted) \
    X(EvRazoRaviverCompleted) \
    X(EvRazoRaviverFailed) \
    X(EvRazoRaviverEggChosen) \
    X(EvRazoRaviverBeastEvolved) \
    X(EvLuckyStreakStreakBroken) \
    X(EvLuckyStreakRewindSaved) \
    X(EvSeasonalTicketStarted) \
    X(EvSeasonalTicketCompleted) \
    X(EvSeasonalTicketFailed) \
    X(EvSeasonalTicketPurchased) \
    X(EvSeasonalTicketStageUnlocked) \
    X(EvSeasonalTicketGoldExchanged) \
    X(EvPrivacyConsent) \
    X(EvMakeoverItemsPurchased) \
    X(EvMakeoverUsedSkins) \
    X(LevelsPlayed) \
    X(LivesRefill) \
    X(AdsWatched) \
    X(LevelsPassed) \
    X(TribeCreated) \
    X(TribeJoined) \
    X(CalendarRewardGot) \
    X(FirstLevelColorSwapsAttempted) \
    X(EvATTDenied) \
    X(EvATTAuthorized) \
    X(TreasureMapShown) \
    X(TreasureMapPurchased) \
    X(TreasureMapCompleted) \
    X(PickYourPackPurchased) \
    X(JewelCarnivalDoubleBoosterStarted) \
    X(JewelCarnivalDoubleBoosterEnded) \
    X(SHTaskEventStarted) \
    X(SHTaskEventCompleted) \
    X(SHTaskEventChanged) \
    X(SHTaskEventStarsCollected) \
    X(LimitedOfferOpened) \
    X(EvRetryButtonClicked) \
    X(RuneRaceLeagueChanged) \
    X(RuneRaceGiftPreviewed) \
    X(RuneRaceRewardClaimed) \
    X(RuneRaceRunesCollected) \
    X(RuneRaceStarted) \
    X(WhatsNewPopupOpen) \
    X(BundleDownloadedFail) \
    X(BundleDownloadedSuccesfull) \
    X(EVLogUserId)
// clang-format on

enum class Events : int32_t {
// Gives the enumerators no explicit value, so they count up from 0: NewUser is 0, EvAppInstall is
// 1 and the last, EVLogUserId, is 147.
#define ANALYTICS_EVENT_VALUE(name) name,
    ANALYTICS_EVENTS(ANALYTICS_EVENT_VALUE)
#undef ANALYTICS_EVENT_VALUE
};

// The # operator turns each entry into text exactly as spelled, so changing a spelling in the list
// also changes the name that is sent. The size is written by hand: with one entry too many this
// does not compile, while with one too few the last element is an empty name.
inline constexpr std::array<std::string_view, 148> kEventsNames = {
#define ANALYTICS_EVENT_NAME(name) #name,
    ANALYTICS_EVENTS(ANALYTICS_EVENT_NAME)
#undef ANALYTICS_EVENT_NAME
};

// The value's declared name, the text a sink sends as the event's name.
constexpr std::string_view EventsName(Events value) {
    // There is no range check, so value must be a declared enumerator, 0 to 147. A number that was
    // cast to Events from elsewhere has to be checked before the call.
    return kEventsNames[static_cast<size_t>(value)];
}

// The value with exactly this declared name.
constexpr std::optional<Events> EventsNamed(std::string_view name) {
    // Compares by exact case from the front of the list: "AppOpen" gives the value 40, while
    // "appopen" runs to the end and finds nothing.
    for (size_t i = 0; i < kEventsNames.size(); ++i)
        if (kEventsNames[i] == name) return static_cast<Events>(i);
    // Also the answer for an empty name, as the entries all hold text.
    return std::nullopt;
}
