// The hub's reports of the meta-game features and the live events.
#include <memory>

#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsController.h"
#include "engine/Log.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/KReLeague.h"
#include "social/tribes/Tribes.h"

namespace {

// The ranking event the report is about; none (and a line in the log) without one.
const KReCore* RankingEventOf(const char* report) {
    // The plain pointer carries no ownership: KPlayer::RankingEvent still holds the object. The
    // reports use it only within their own call, and it must not be kept, since replacing the
    // player's event would leave it dangling.
    const KReCore* event = KPlayer::RankingEvent.get();
    // The report's name is passed in only for this line, so the log tells which call was dropped.
    // The null still goes back, so a caller has to test the result before it dereferences it.
    if (!event) engine::Log::Warning(std::string(report) + " is not sent: the player has no ranking event");
    return event;
}

// Adds to the caller's map instead of building one, so DefaultParms() has to be taken first. The
// level category is worked out from the level at which the event started, not from the player's
// level now, so it follows StartLevel and not the player's progress during the event.
void AddLeague(AnalyticsParameters& map, const KReCore& event) {
    map.Set("leagueRank", KReLeagueName(event.League))
        .Set("levelCategory", KSceneMap::GetMapPart(event.StartLevel));
}

// Shared by TribeCreated and TribeJoined so that both describe a tribe under the same keys. A
// tribe whose id is not set goes out with a blank tribeID instead of failing, and "open" is true
// for TribeType::Open alone, with other types giving false. The space in "required level" is part
// of the key that is sent.
void AddTribe(AnalyticsParameters& map, const Team& tribe) {
    map.Set("tribeID", tribe.id.value_or(""))
        .Set("open", tribe.type == TribeType::Open)
        .Set("required level", tribe.requiredLevel)
        .Set("icon", tribe.iconId);
}

}  // namespace

// ---- Garden ----

void KAnalyticsController::EvGardenStart(const std::string& element, int32_t upgradeLvl,
                                         int32_t potionsCost) {
    // The pattern for most reports here: take the hub's default parameters, add the event's own
    // keys, then hand the map to Dispatch. The map is local, so nothing carries over from one
    // report to the next.
    AnalyticsParameters map = DefaultParms();
    map.Set("element", element).Set("upgradelvl", upgradeLvl).Set("potionsCost", potionsCost);
    // Dispatch is told which sink method to call by a member pointer. Sink methods of the same
    // signature are interchangeable to the compiler, so a copied report with the wrong pointer
    // still builds and goes out as another event.
    Dispatch(&KIAnalytics::EvGardenStart, map);
}

// Makes three reports out of one upgrade: the analytics event, the Google Ads trigger and a user
// property with the running total.
void KAnalyticsController::EvGardenUpgrade(const std::string& element, int32_t upgradeLvl, bool isPay,
                                           int32_t goldSpent, int32_t timeFromStart, int32_t potionsCost) {
    // Copied once so that the event's countOfUpgrades and the user property totalGardenUpgrades
    // carry the same number. It is the total at the moment of the call, so it counts this upgrade
    // only if the garden was updated before the report.
    const int32_t total = KPlayer::garden.totalUpgrades;
    AnalyticsParameters map = DefaultParms();
    map.Set("element", element)
        .Set("upgradelvl", upgradeLvl)
        .Set("ispay", AnalyticsParameters::BoolText(isPay))
        .Set("goldSpent", goldSpent)
        .Set("countOfUpgrades", total)
        .Set("timeFromStartSeconds", timeFromStart)
        .Set("potionsCost", potionsCost);
    Dispatch(&KIAnalytics::EvGardenUpgrade, map);
    // The ads trigger is separate from the sinks and takes no parameters, so none of the upgrade's
    // details go with it.
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAUpgradeGarden);
    const AnalyticsParameters properties{{"totalGardenUpgrades", total}};
    // User properties describe the player and not one event, so they skip Dispatch and go to the
    // supported sinks directly. KAnalyticsDesktopLog writes them to the log, while
    // KAnalyticsEngine and KAnalyticsFacebook ignore them.
    EachSupportedSink([&](KIAnalytics& sink) { sink.SetUserProperties(properties); });
}

// The contents of the chest go out as separate numbers, and a zero is sent like any other value,
// so the set of keys stays the same whatever the chest held.
void KAnalyticsController::EvGardenChestOpen(int32_t infLife, int32_t booster1, int32_t booster2,
                                             int32_t booster3, int32_t potion, int32_t upgradeLevel) {
    AnalyticsParameters map = DefaultParms();
    map.Set("infLife", infLife)
        .Set("booster1", booster1)
        .Set("booster2", booster2)
        .Set("booster3", booster3)
        .Set("potion", potion)
        .Set("upgradeLevel", upgradeLevel);
    Dispatch(&KIAnalytics::EvGardenChestOpen, map);
}

void KAnalyticsController::EvGardenFriendExit(int32_t leavesCount) {
    AnalyticsParameters map = DefaultParms();
    map.Set("leafs", leavesCount);
    Dispatch(&KIAnalytics::EvGardenFriendExit, map);
}

// Takes no arguments: the upgrade total and the potions are read from KPlayer at the call, so a
// change made to them before the report shows up in it.
void KAnalyticsController::EvGardenEnterance() {
    AnalyticsParameters map = DefaultParms();
    map.Set("upgrade", KPlayer::garden.totalUpgrades).Set("potion", KPlayer::potions);
    Dispatch(&KIAnalytics::EvGardenEnterance, map);
}

// Only the element comes from the caller. The flag firstGoldSpend is sent as it stands at this
// moment and is not changed here, so code that updates it has to mind on which side of this call
// it does so.
void KAnalyticsController::EvGardenSpend(const std::string& elementName) {
    AnalyticsParameters map = DefaultParms();
    map.Set("firstGoldSpend", KPlayer::firstGoldSpend)
        .Set("element", elementName)
        .Set("upgrade", KPlayer::garden.totalUpgrades)
        .Set("version", KPlayer::garden.version);
    Dispatch(&KIAnalytics::EvGardenSpend, map);
}

// The garden milestones from here to EvGardenFirstCycle go out with an empty map, without even the
// default parameters: the name of the event is the whole message. None of these methods checks
// that it really is the first, second or third time; the caller decides that.
void KAnalyticsController::EvGardenFirstEntrance() {
    Dispatch(&KIAnalytics::EvGardenFirstEntrance, {});
}

void KAnalyticsController::EvGardenFirstUpgrade() {
    Dispatch(&KIAnalytics::EvGardenFirstUpgrade, {});
}

void KAnalyticsController::EvGardenSecondUpgrade() {
    Dispatch(&KIAnalytics::EvGardenSecondUpgrade, {});
}

void KAnalyticsController::EvGardenThirdUpgrade() {
    Dispatch(&KIAnalytics::EvGardenThirdUpgrade, {});
}

void KAnalyticsController::EvGardenFirstCycle() {
    Dispatch(&KIAnalytics::EvGardenFirstCycle, {});
}

// ---- Quests, daily prize, free gift, calendar ----

void KAnalyticsController::EvQuestGiftTaken(const std::string& quest) {
    // The quest is passed as text and stays text, although the key says number; nothing parses it
    // on the way.
    AnalyticsParameters map = DefaultParms();
    map.Set("questnumber", quest);
    Dispatch(&KIAnalytics::EvQuestGiftTaken, map);
}

// Like the garden milestones, the two quest completions carry no parameters and count nothing
// themselves.
void KAnalyticsController::EvQuestFirstComplete() {
    Dispatch(&KIAnalytics::EvQuestFirstComplete, {});
}

void KAnalyticsController::EvQuestSecondComplete() {
    Dispatch(&KIAnalytics::EvQuestSecondComplete, {});
}

void KAnalyticsController::EvDailyPrize(int32_t DailyCount) {
    AnalyticsParameters map = DefaultParms();
    map.Set("DailyCount", DailyCount);
    Dispatch(&KIAnalytics::EvDailyPrize, map);
}

// Reports twice: the gift with its prize, amount and order to the sinks, then UAAdWatched to
// Google Ads. A collected gift therefore counts as a watched ad there, and calling this for a gift
// given in another way would add to that count.
void KAnalyticsController::EvFreeGiftCollected(const std::string& prize, int32_t amount, int32_t order) {
    AnalyticsParameters map = DefaultParms();
    map.Set("prize", prize).Set("amount", amount).Set("order", order);
    Dispatch(&KIAnalytics::EvFreeGiftCollected, map);
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAAdWatched);
}

void KAnalyticsController::CalendarRewardGot(int32_t day, bool doubleLvl) {
    AnalyticsParameters map = DefaultParms();
    // The flag is set as a bool here, while other reports in this file turn theirs into text with
    // BoolText. KAnalyticsEngine keeps the types of the values, so swapping one form for the other
    // changes what it receives.
    map.Set("day", day).Set("doublelvl", doubleLvl);
    Dispatch(&KIAnalytics::CalendarRewardGot, map);
}

// ---- Chest and collection events, seasonal ticket, hatching, lucky streak ----

void KAnalyticsController::EvStarChestEnd(int32_t starsCollected, int32_t timePassed, int32_t levelsPassed,
                                          bool isCompleted, int32_t version) {
    AnalyticsParameters map = DefaultParms();
    map.Set("starsCollected", starsCollected)
        .Set("timePassed", timePassed)
        .Set("levelsPassed", levelsPassed)
        .Set("isCompleted", AnalyticsParameters::BoolText(isCompleted))
        .Set("version", version);
    Dispatch(&KIAnalytics::EvStarChestEnd, map);
}

void KAnalyticsController::EvCharmedChestEnd(int32_t levelFinished, int32_t timePassed, bool isCompleted,
                                             int32_t version) {
    AnalyticsParameters map = DefaultParms();
    map.Set("levelFinished", levelFinished)
        .Set("timePassed", timePassed)
        .Set("isCompleted", AnalyticsParameters::BoolText(isCompleted))
        .Set("version", version);
    Dispatch(&KIAnalytics::EvCharmedChestEnd, map);
}

void KAnalyticsController::EvLeavingTheNestStart() {
    AnalyticsParameters map = DefaultParms();
    // The level is the number of level scores the player has, not an argument and not the last
    // level played on the map.
    map.Set("currentLevel", KPlayer::GetLevelScoresCount());
    Dispatch(&KIAnalytics::EvLeavingTheNestStart, map);
}

void KAnalyticsController::EvLeavingTheNestEnd(int32_t phase, int32_t levelsPassed, bool isCompleted) {
    AnalyticsParameters map = DefaultParms();
    map.Set("phase", phase)
        .Set("levelsPassed", levelsPassed)
        .Set("isCompleted", AnalyticsParameters::BoolText(isCompleted));
    Dispatch(&KIAnalytics::EvLeavingTheNestEnd, map);
}

// Both numbers are sent as text, so reward index 3 at level 120 goes out as "3" and "120".
// EvChestOpen does the same with its index, version and level, and adds the current playing mode.
void KAnalyticsController::EvCardOpen(int32_t rewardIndex, int32_t lastLevel) {
    AnalyticsParameters map = DefaultParms();
    map.Set("ChestNumber", std::to_string(rewardIndex)).Set("level", std::to_string(lastLevel));
    Dispatch(&KIAnalytics::EvCardOpen, map);
}

void KAnalyticsController::EvChestOpen(int32_t rewardIndex, int32_t lastLevel, int32_t version) {
    AnalyticsParameters map = DefaultParms();
    map.Set("arenaMode", GetPlayingMode())
        .Set("ChestNumber", std::to_string(rewardIndex))
        .Set("ChestVersion", std::to_string(version))
        .Set("level", std::to_string(lastLevel));
    Dispatch(&KIAnalytics::EvChestOpen, map);
}

// The seasonal ticket reports share the key versionNumber, which ties a start to the later
// purchase, stages and end of the same ticket. A new report in this group needs it too.
void KAnalyticsController::EvSeasonalTicketStarted(int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvSeasonalTicketStarted, map);
}

void KAnalyticsController::EvSeasonalTicketCompleted(int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvSeasonalTicketCompleted, map);
}

void KAnalyticsController::EvSeasonalTicketFailed(int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvSeasonalTicketFailed, map);
}

// Level and stage come from the caller, so they show how far the player had got when buying as the
// caller saw it; nothing is read from KPlayer here.
void KAnalyticsController::EvSeasonalTicketPurchased(int32_t versionNumber, int32_t currentLevel,
                                                     int32_t currentStage) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber)
        .Set("currentLevel", currentLevel)
        .Set("currentStage", currentStage);
    Dispatch(&KIAnalytics::EvSeasonalTicketPurchased, map);
}

void KAnalyticsController::EvSeasonalTicketStageUnlocked(int32_t versionNumber, int32_t stage) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber).Set("stageUnlocked", stage);
    Dispatch(&KIAnalytics::EvSeasonalTicketStageUnlocked, map);
}

void KAnalyticsController::EvSeasonalTicketGoldExchanged(int32_t versionNumber, int32_t goldAmount) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber).Set("goldAmount", goldAmount);
    Dispatch(&KIAnalytics::EvSeasonalTicketGoldExchanged, map);
}

// These reports follow the seasonal ticket's scheme: versionNumber in each of them, and separate
// events for completion and failure.
void KAnalyticsController::EvRazoRaviverStarted(int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvRazoRaviverStarted, map);
}

void KAnalyticsController::EvRazoRaviverCompleted(int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvRazoRaviverCompleted, map);
}

void KAnalyticsController::EvRazoRaviverFailed(int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvRazoRaviverFailed, map);
}

// The beast's level is text here, unlike the numeric levels elsewhere in the file, and is sent on
// as given.
void KAnalyticsController::EvRazoRaviverBeastEvolved(const std::string& beastName,
                                                     const std::string& beastLevel, int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("beastName", beastName).Set("beastLevel", beastLevel).Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvRazoRaviverBeastEvolved, map);
}

void KAnalyticsController::EvRazoRaviverEggChosen(const std::string& beastName, int32_t versionNumber) {
    AnalyticsParameters map = DefaultParms();
    map.Set("beastName", beastName).Set("versionNumber", versionNumber);
    Dispatch(&KIAnalytics::EvRazoRaviverEggChosen, map);
}

void KAnalyticsController::EvLuckyStreakStreakBroken(int32_t currentStreak) {
    AnalyticsParameters map = DefaultParms();
    map.Set("currentStreak", currentStreak);
    Dispatch(&KIAnalytics::EvLuckyStreakStreakBroken, map);
}

void KAnalyticsController::EvLuckyStreakRewindSaved(int32_t rewindsWatched) {
    AnalyticsParameters map = DefaultParms();
    map.Set("rewindsWatched", rewindsWatched);
    Dispatch(&KIAnalytics::EvLuckyStreakRewindSaved, map);
}

// ---- Gold vault, arena, offers, treasure map ----

void KAnalyticsController::EvGoldVaultActivated() {
    AnalyticsParameters map = DefaultParms();
    map.Set("levelActivated", KPlayer::goldVaultLevelActivated);
    Dispatch(&KIAnalytics::EvGoldVaultActivated, map);
}

// Puts two levels side by side: the one stored when the vault was activated and the last one
// played, taken as the level at which it filled up. The stored activation level must still be
// intact when this runs.
void KAnalyticsController::EvGoldVaultFilled() {
    AnalyticsParameters map = DefaultParms();
    map.Set("levelActivated", KPlayer::goldVaultLevelActivated).Set("levelFull", KSceneMap::lastPlayedLevel);
    Dispatch(&KIAnalytics::EvGoldVaultFilled, map);
}

// Rebuilds the purchase from the player's state, so the order around the call matters: the vault's
// gold must already be in the balance and goldVaultProgress must not yet be reset.
void KAnalyticsController::EvGoldVaultBuy() {
    AnalyticsParameters map = DefaultParms();
    // The balance before the purchase is derived, not stored: a balance of 700 now with 200 from
    // the vault gives goldAmount 200 and amountBefore 500. With the progress already reset to 0,
    // the same line would give 700.
    map.Set("first", KPlayer::firstGoldSpend)
        .Set("goldAmount", KPlayer::goldVaultProgress)
        .Set("levelActivated", KPlayer::goldVaultLevelActivated)
        .Set("levelBought", KSceneMap::lastPlayedLevel)
        .Set("amountBefore", KPlayer::GetPlayerGold(false) - KPlayer::goldVaultProgress);
    Dispatch(&KIAnalytics::EvGoldVaultBuy, map);
}

void KAnalyticsController::EvArenaStarted(int32_t version) {
    // The first-live-event report is made before the arena's own. Both name the arena by
    // GetPlayingMode(), so the arena's mode has to be set before this method is called.
    EvFirstLiveOpsEvent(GetPlayingMode());
    AnalyticsParameters map = DefaultParms();
    map.Set("arenaMode", GetPlayingMode()).Set("version", version);
    Dispatch(&KIAnalytics::EvArenaStarted, map);
}

void KAnalyticsController::LimitedOfferOpened(int32_t noOfLimitedOpened) {
    AnalyticsParameters map = DefaultParms();
    map.Set("noOfLimitedOpened", noOfLimitedOpened);
    Dispatch(&KIAnalytics::LimitedOfferOpened, map);
}

void KAnalyticsController::PickYourPackPurchased(const std::string& product, int32_t level) {
    AnalyticsParameters map = DefaultParms();
    map.Set("pickYourPackPurchased", product).Set("pickYourPackPurchasedOnlevel", level);
    Dispatch(&KIAnalytics::PickYourPackPurchased, map);
}

// The three treasure map reports put their stage into the key names, so a level shown, purchased
// or completed never shares a key with another stage. Shown at level 40 after 5 hours gives
// treasureMapShownOnLevel 40 and treasureMapShownAfter 5.
void KAnalyticsController::TreasureMapShown(int32_t level, int32_t hoursPassed) {
    AnalyticsParameters map = DefaultParms();
    map.Set("treasureMapShownOnLevel", level).Set("treasureMapShownAfter", hoursPassed);
    Dispatch(&KIAnalytics::TreasureMapShown, map);
}

void KAnalyticsController::TreasureMapPurchased(int32_t level, int32_t hoursPassed) {
    AnalyticsParameters map = DefaultParms();
    map.Set("treasureMapPurchasedOnLevel", level).Set("treasureMapPurchasedAfter", hoursPassed);
    Dispatch(&KIAnalytics::TreasureMapPurchased, map);
}

void KAnalyticsController::TreasureMapCompleted(int32_t level, int32_t hoursPassed) {
    AnalyticsParameters map = DefaultParms();
    map.Set("treasureMapCompletedOnLevel", level).Set("treasureMapCompletedAfter", hoursPassed);
    Dispatch(&KIAnalytics::TreasureMapCompleted, map);
}

// ---- Ranking event and rune race ----

void KAnalyticsController::EvJewelCarnivalStarted() {
    // Comes before the ranking event is looked up, so the first-live-event report is made even
    // when the start itself is dropped for lack of an event.
    EvFirstLiveOpsEvent("JewelCarnival");
    const KReCore* event = RankingEventOf("EvJewelCarnivalStarted");
    if (!event) return;
    AnalyticsParameters map = DefaultParms();
    AddLeague(map, *event);
    map.Set("versionOfEvent", event->EventID);
    Dispatch(&KIAnalytics::EvJewelCarnivalStarted, map);
}

// Needs the player's ranking event to be still in place, as it supplies the league, the event id
// and the score, which is sent as the number of shells.
void KAnalyticsController::EvJewelCarnivalQualified() {
    const KReCore* event = RankingEventOf("EvJewelCarnivalQualified");
    if (!event) return;
    AnalyticsParameters map = DefaultParms();
    AddLeague(map, *event);
    map.Set("versionOfEvent", event->EventID).Set("numberOfShells", event->Score);
    Dispatch(&KIAnalytics::EvJewelCarnivalQualified, map);
}

// The caller supplies what the ranking event is not asked for here, the final position and the
// change of rank; the rest is read from the event, which must not be cleared before this call.
void KAnalyticsController::EvJewelCarnivalFinished(int32_t position, int32_t rankup) {
    const KReCore* event = RankingEventOf("EvJewelCarnivalFinished");
    if (!event) return;
    AnalyticsParameters map = DefaultParms();
    AddLeague(map, *event);
    // Only the sign of rankup counts: -3 gives "Down", 0 gives "Same" and 2 gives "Up". The number
    // of levels is counted from the event's own text of passed levels, not from the player's
    // overall progress.
    map.Set("numberOfShells", event->Score)
        .Set("levelsPassedDuringEvent", KReCore::GetLevelCount(event->PassedLevelsString()))
        .Set("rankChanged", rankup < 0   ? "Down"
                            : rankup > 0 ? "Up"
                                         : "Same")
        .Set("rankInLeaderboard", position);
    Dispatch(&KIAnalytics::EvJewelCarnivalFinished, map);
}

// Sends the score and level count like the finished report, but without position and rank change,
// for which this method has no arguments.
void KAnalyticsController::EvJewelCarnivalWaitingRewards() {
    const KReCore* event = RankingEventOf("EvJewelCarnivalWaitingRewards");
    if (!event) return;
    AnalyticsParameters map = DefaultParms();
    AddLeague(map, *event);
    map.Set("numberOfShells", event->Score)
        .Set("levelsPassedDuringEvent", KReCore::GetLevelCount(event->PassedLevelsString()));
    Dispatch(&KIAnalytics::EvJewelCarnivalWaitingRewards, map);
}

void KAnalyticsController::JewelCarnivalDoubleBoosterStarted() {
    AnalyticsParameters map = DefaultParms();
    // The time is the game's UTC clock read at the moment of the report, not a stored start or
    // end, so a late call shifts it. The double booster reports do not need a ranking event.
    map.Set("time", TimeProvider::Current().UtcNow());
    Dispatch(&KIAnalytics::JewelCarnivalDoubleBoosterStarted, map);
}

void KAnalyticsController::JewelCarnivalDoubleBoosterEnded() {
    AnalyticsParameters map = DefaultParms();
    map.Set("time", TimeProvider::Current().UtcNow());
    Dispatch(&KIAnalytics::JewelCarnivalDoubleBoosterEnded, map);
}

void KAnalyticsController::RuneRaceStarted(bool isUserJourney, const std::string& league) {
    AnalyticsParameters map = DefaultParms();
    map.Set("isUserJourney", isUserJourney).Set("league", league);
    Dispatch(&KIAnalytics::RuneRaceStarted, map);
}

void KAnalyticsController::RuneRaceLeagueChanged(bool isUserJourney, int32_t statusPromotion,
                                                 int32_t whatLeague) {
    AnalyticsParameters map = DefaultParms();
    // Only the exact values -1 and 1 mean a change: 0 gives "stayed", and so would 2 or -2. This
    // differs from the carnival's rankChanged, which goes by the sign, so a caller has to reduce a
    // larger move to one step.
    map.Set("leagueStatus", statusPromotion == -1  ? "demoted"
                            : statusPromotion == 1 ? "promoted"
                                                   : "stayed")
        .Set("league", whatLeague)
        .Set("isUserJourney", isUserJourney);
    Dispatch(&KIAnalytics::RuneRaceLeagueChanged, map);
}

void KAnalyticsController::RuneRaceGiftPreviewed(bool isUserJourney, int32_t giftFrom) {
    AnalyticsParameters map = DefaultParms();
    map.Set("gift", giftFrom).Set("isUserJourney", isUserJourney);
    Dispatch(&KIAnalytics::RuneRaceGiftPreviewed, map);
}

void KAnalyticsController::RuneRaceRewardClaimed(bool isUserJourney, int32_t rank) {
    AnalyticsParameters map = DefaultParms();
    map.Set("rank", rank).Set("isUserJourney", isUserJourney);
    Dispatch(&KIAnalytics::RuneRaceRewardClaimed, map);
}

// Lesser runes are sent as one number for each material, zeros included, and the great rune as
// text. The flag claimed goes along as a value, so the report is made whether or not the runes
// were claimed.
void KAnalyticsController::RuneRaceRunesCollected(bool isUserJourney, const std::string& greatRune,
                                                  int32_t lesserGold, int32_t lesserSilver,
                                                  int32_t lesserBronze, int32_t lesserWood, bool claimed,
                                                  int32_t currentLevel,
                                                  const PowerUpActivations& powerUpActivation) {
    AnalyticsParameters map = DefaultParms();
    map.Set("greatRune", greatRune)
        .Set("lesserRuneGold", lesserGold)
        .Set("lesserRuneSilver", lesserSilver)
        .Set("lesserRuneBronze", lesserBronze)
        .Set("lesserRuneWood", lesserWood)
        .Set("isUserJourney", isUserJourney)
        .Set("claimed", claimed)
        .Set("level", currentLevel);
    // Each activation in the collection becomes a key of its own, named by PowerUpActivationName,
    // with its count as the value. One that is not in the collection leaves no key at all, so a
    // missing key and a count of 0 are different things.
    for (const auto& [activation, count] : powerUpActivation)
        map.Set(RuneRace::PowerUpActivationName(activation), count);
    Dispatch(&KIAnalytics::RuneRaceRunesCollected, map);
}

// ---- Makeover, tribes, scavenger-hunt tasks ----

void KAnalyticsController::EvMakeoveritemsPurchased(const std::vector<std::string>& purchasedItems) {
    // Without items the event would hold nothing but the default parameters, so it is not sent
    // and, unlike a missing tribe, leaves no line in the log.
    if (purchasedItems.empty()) return;
    AnalyticsParameters map = DefaultParms();
    // The item names themselves are the keys and the value is the fixed text "gold", so two
    // different items add two keys. The set of keys thus depends on the purchase.
    for (const std::string& item : purchasedItems) map.Set(item, "gold");
    Dispatch(&KIAnalytics::EvMakeoverItemsPurchased, map);
}

// Built like the purchased items, with the skin names as keys, but the value is true: a skin is
// either listed or absent, and false is never sent.
void KAnalyticsController::EvMakeoverUsedSkins(const std::vector<std::string>& usedSkins) {
    if (usedSkins.empty()) return;
    AnalyticsParameters map = DefaultParms();
    for (const std::string& skin : usedSkins) map.Set(skin, true);
    Dispatch(&KIAnalytics::EvMakeoverUsedSkins, map);
}

// Reads the tribe from Tribes, so MyTribe has to be filled in before the call; otherwise only a
// warning is logged. The coins are the price in the game settings, not an amount measured from the
// player's balance.
void KAnalyticsController::TribeCreated() {
    const std::optional<Team>& tribe = Tribes::Instance().MyTribe;
    if (!tribe) {
        engine::Log::Warning("TribeCreated is not sent: the player has no tribe");
        return;
    }
    AnalyticsParameters map = DefaultParms();
    AddTribe(map, *tribe);
    map.Set("coins", KGameSettings::tribePrice);
    Dispatch(&KIAnalytics::TribeCreated, map);
}

// The tribe is handed in, so this report does not depend on MyTribe being set yet and has no case
// in which it is dropped here.
void KAnalyticsController::TribeJoined(const Team& myTribe) {
    AnalyticsParameters map = DefaultParms();
    AddTribe(map, myTribe);
    Dispatch(&KIAnalytics::TribeJoined, map);
}

// Builds its map directly instead of starting from DefaultParms(), so the number of stars is the
// only parameter handed to Dispatch.
void KAnalyticsController::SHTaskEventStarsCollected(int32_t numberOfStars) {
    Dispatch(&KIAnalytics::SHTaskEventStarsCollected, AnalyticsParameters{{"NumberOfStars", numberOfStars}});
}
