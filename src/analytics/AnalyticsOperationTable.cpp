/*
 * Holds, as a constant array, what four analytics sinks do with each operation of the sink
 * interface, and answers lookups by operation. The operation's numeric value is the array index,
 * so a lookup needs no search but depends on the rows following the enum's order. Two checks run
 * during compilation and stop the build when a row is out of place or when a row that sends
 * something has no event. At run time callers read one row or the whole span to choose a sink's
 * behaviour. The event name is asked for separately and comes from the operation, not from its
 * row.
 */
#include "analytics/AnalyticsOperationTable.h"

namespace AnalyticsOperations {

namespace {

using Op = KIAnalyticsOperation;

// clang-format off
constexpr std::array<Row, kKIAnalyticsOperationCount> kRows = {{
    {Op::VerifiedNewUser, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvAppInstall, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvFirstGoldSpend, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvGoldSpend, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvFirstInAppPurchase, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvInAppPurchase, Firebase::CountedThenHybridImpression, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvLevelStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvArenaLevelStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvLevelPlayed, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvArenaLevelPlayed, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvBoosterUse, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvAdWatched, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRefill, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRewind, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvGardenUpgrade, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenChestOpen, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvQuestComplete, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvNotEnoughPoints, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvIAPurchase, Firebase::Nothing, Facebook::Purchase, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvQuestGiftTaken, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvDailyPrize, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvStartApp, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvTresureChestsStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvTresureChestPass, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvBoosterBuy, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvFPSCounter, Firebase::Nothing, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenEnterance, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenSpend, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvPaymentFailed, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSuperSale, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvArenaEntered, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvArenaStarted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGoldVaultActivated, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGoldVaultFilled, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvGoldVaultBuy, Firebase::Nothing, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvCardOpen, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvOrientationAnalytics, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvChestOpen, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvDeepLinkRewardClaimed, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRatePopupClicked, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvLifeSent, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGetUAData, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvJewelCarnivalStarted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvJewelCarnivalQualified, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvJewelCarnivalFinished, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvJewelCarnivalWaitingRewards, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::UnverifiedInAppPurchase, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
    {Op::BoosterGet, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
    {Op::AppOpen, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::SetUserProperties, Firebase::Other, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
    {Op::IncrementUserPropertiesWhole, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
    {Op::IncrementUserPropertiesDouble, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
    {Op::SetUserID, Firebase::Other, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
    {Op::IsCurrentPlatformSupported, Firebase::Other, Facebook::Other, Engine::Other, AppsFlyer::Other},
    {Op::GetAnalyticsName, Firebase::Other, Facebook::Other, Engine::Other, AppsFlyer::Other},
    {Op::EvStartSession, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenFriendExit, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvSendLife, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvPotionsGet, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvGardenScreenshot, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenShare, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::LevelPassed24, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::LevelPassed43, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::LevelPassed64, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::TutorialCompleted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RetensionD1, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RetensionD3, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RetensionD7, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvIntroSkipped, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvStarChestStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvStarChestEnd, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvLeavingTheNestStart, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvLeavingTheNestEnd, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvCharmedChestStart, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvCharmedChestEnd, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvLivesAccepted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFreeGiftCollected, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvEnterName, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvAcceptTC, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFirstSceneEnter, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFirstDialogEnd, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvEnterLevel1, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenFirstEntrance, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenFirstUpgrade, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenSecondUpgrade, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenThirdUpgrade, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvQuestFirstComplete, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvQuestSecondComplete, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFirstShopOpen, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvFirstLiveOpsEvent, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvRewindFirstUse, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFacebookLogin, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvFirstLevelFail, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFirstVideoAdWatched, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFirstInitiatedPurchase, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvGardenFirstCycle, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvFirstOpen, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Nothing},
    {Op::EvLevelCrusherOffer, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRazoRaviverStarted, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRazoRaviverCompleted, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRazoRaviverFailed, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRazoRaviverBeastEvolved, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRazoRaviverEggChosen, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvLuckyStreakStreakBroken, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvLuckyStreakRewindSaved, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSeasonalTicketStarted, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSeasonalTicketCompleted, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSeasonalTicketFailed, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSeasonalTicketPurchased, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSeasonalTicketStageUnlocked, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvSeasonalTicketGoldExchanged, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvPrivacyConsent, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvATTDenied, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvATTAuthorized, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvMakeoverItemsPurchased, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvMakeoverUsedSkins, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::TribeJoined, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::TribeCreated, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::CalendarRewardGot, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::FirstLevelColorSwapsAttempted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::SHTaskEventStarted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::SHTaskEventCompleted, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::SHTaskEventChanged, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::SHTaskEventStarsCollected, Firebase::Plain, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::GoldSpend, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::LevelsPlayed, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::LivesRefill, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::AdsWatched, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::BoosterUsed, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::LevelRewind, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::LevelsPassed, Firebase::Nothing, Facebook::Nothing, Engine::Nothing, AppsFlyer::Milestone},
    {Op::TreasureMapShown, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::TreasureMapPurchased, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::TreasureMapCompleted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::PickYourPackPurchased, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::JewelCarnivalDoubleBoosterStarted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::JewelCarnivalDoubleBoosterEnded, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RuneRaceLeagueChanged, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RuneRaceGiftPreviewed, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RuneRaceRewardClaimed, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RuneRaceRunesCollected, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::RuneRaceStarted, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::WhatsNewPopupOpen, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::LimitedOfferOpened, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EvRetryButtonClicked, Firebase::Counted, Facebook::AppEvent, Engine::CustomEvent, AppsFlyer::Forwarded},
    {Op::EVLogUserId, Firebase::Counted, Facebook::Nothing, Engine::Nothing, AppsFlyer::Nothing},
}};
// clang-format on

constexpr bool InSlotOrder() {
    // Compares each row's operation, taken as a number, with the row's index: VerifiedNewUser must
    // be 0, EvAppInstall 1, and so on. Swapping those two fails at i = 0, where the row holds 1. A
    // duplicated row fails because one value cannot equal two indexes. A missing row at the end
    // fails as well: the array's length is the enum's count, so an element without an initializer
    // is zero-filled, carries operation 0 and cannot match an index above 0.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<size_t>(kRows[i].operation) != i) return false;
    return true;
}
// A new operation needs its row at the same position as its enum value. If a value is put in the
// middle of the enum without a row, the later operations move up by one and their rows no longer
// match their slots. Without this check such a program would still build, and RowOf would hand the
// sinks the classes of a neighbouring operation. Surplus rows need no check of their own, since
// too many initializers for the array do not compile.
static_assert(InSlotOrder(), "one row per operation, in the interface's slot order");

// Ties together two lists that are kept apart: the classes in the rows and the events that EventOf
// finds by the operation's name. A value renamed on one side only makes EventOf return nothing,
// which is a normal answer there, so the mistake shows up as an error only through this check. It
// is evaluated by the compiler, so EventOf and what it calls must stay constexpr.
constexpr bool EverySentOperationHasAnEvent() {
    for (const Row& row : kRows) {
        // Other is excluded along with Nothing because it marks operations that are not events.
        // SetUserID, for example, is Other here and Nothing in the remaining three columns, so
        // both flags come out false and no event is asked for. Counted,
        // CountedThenHybridImpression and Plain all make this true. The test names the classes
        // that do not send, so a class added to Firebase counts as sending unless it is excluded
        // here too.
        const bool sent = row.firebase != Firebase::Nothing && row.firebase != Firebase::Other;
        // Here the sending classes are named instead, so a class added to one of these three enums
        // is ignored until it is listed. Milestone belongs in the list: GoldSpend has Nothing in
        // the first three columns and needs an event for AppsFlyer alone. Facebook::Purchase does
        // not count by itself; the one row that has it, EvIAPurchase, is covered through
        // Engine::CustomEvent and AppsFlyer::Forwarded.
        const bool logged = row.facebook == Facebook::AppEvent || row.engine == Engine::CustomEvent ||
                            row.appsFlyer == AppsFlyer::Forwarded || row.appsFlyer == AppsFlyer::Milestone;
        // One sending sink is enough to require an event. EVLogUserId is Counted in Firebase and
        // Nothing elsewhere, so only sent is true; EvFPSCounter is Nothing in Firebase but an app
        // event and a custom event, so only logged is true. UnverifiedInAppPurchase has Nothing in
        // all four columns, so the condition ends before EventOf is called and the row passes with
        // or without an event. GetAnalyticsName, with Other in all four, passes the same way.
        if ((sent || logged) && !EventOf(row.operation)) return false;
    }
    // Passing proves that an event exists for each sending row, not that it is a different one for
    // each: two operations mapped to the same Events value would not be noticed.
    return true;
}
// EventNameOf answers with an empty text, not an error, when there is no event, so without this
// check a sink taking its name from there could send a nameless event. When the check fails, the
// ways out are an Events value with the operation's name, a case in EventOf for a differing name
// (as EvSuperSale has for v_supersale), or classes in the row that send nothing.
static_assert(EverySentOperationHasAnEvent(), "an operation a sink sends needs its Events name");

}  // namespace

// The span views the constant array without copying it. The array has static storage, so the span
// and references to its rows may be kept for the whole run, and the rows cannot be changed through
// them. An element's position in the span is its operation's numeric value, which a caller may
// rely on when walking it.
std::span<const Row> Rows() {
    return kRows;
}

const Row& RowOf(KIAnalyticsOperation operation) {
    // The index is not range-checked, and reading a std::array past its end is undefined
    // behaviour. The argument must be a real operation, below kKIAnalyticsOperationCount; a number
    // from elsewhere has to be checked before it is cast to the enum. For example, EvInAppPurchase
    // has the value 5 and selects the sixth row, the only one with CountedThenHybridImpression.
    return kRows[static_cast<size_t>(operation)];
}

// Does not look at the table, so a name returned here does not mean that a sink sends the
// operation. Which sinks do is answered by RowOf; a caller that needs both has to ask both.
std::string_view EventNameOf(KIAnalyticsOperation operation) {
    // VerifiedNewUser becomes Events::NewUser through its own case in EventOf, while EvLevelStart
    // has no case there and is looked up by its own name.
    const std::optional<Events> event = EventOf(operation);
    // The optional is dereferenced only after it has been tested. An operation without an event,
    // such as SetUserProperties, gives a default-constructed view with length 0 and a null data
    // pointer, so test it with empty() and do not pass data() to code that expects a C string.
    return event ? EventsName(*event) : std::string_view();
}

}  // namespace AnalyticsOperations
