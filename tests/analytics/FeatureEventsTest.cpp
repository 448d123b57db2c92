// The hub's reports of the meta-game features and live events, one table per family.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/KGameSettings.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "social/tribes/Tribes.h"

#include "EventTable.h"

namespace {

using testsupport::EventRow;
using Hub = KAnalyticsController;
using Activation = RuneRace::PowerUpActivation;

class FeatureEventsTest : public testsupport::EventTableTest {
protected:
    // The tribe and the last played level are static and are set by tests below, so they are put
    // back for whichever test runs next.
    ~FeatureEventsTest() override {
        Tribes::Instance().MyTribe.reset();
        KSceneMap::lastPlayedLevel = -1;
    }
};

// A row compares one map only, so the upgrade is called twice: once for the event's own map and
// once for the user properties that follow it. The first-time events at the end are marked as
// carrying no defaults and list no keys, which means their map must be empty. Kinds are compared
// as well as values: ispay and isAutomatic arrive as the text True or False, while firstGoldSpend
// is a real bool.
TEST_F(FeatureEventsTest, Garden) {
    // The total is read from the player and not from the call. EvGardenUpgrade gets level 3 in one
    // row and 1 in another, and both times the total sent is 7, as countOfUpgrades or as
    // totalGardenUpgrades. The entrance, spend, screenshot and share rows send the same 7 without
    // being given it.
    KPlayer::garden.totalUpgrades = 7;
    KPlayer::garden.version = 3;
    // Sent by the entrance event as potion. The potionsCost of the start and upgrade events comes
    // from their arguments instead.
    KPlayer::potions = 12;
    KPlayer::firstGoldSpend = true;
    // clang-format off
    Run({
        {"start", [](Hub& h) { h.EvGardenStart("fountain", 2, 40); }, {"EvGardenStart"}, "", true,
         {{"element", "fountain"}, {"upgradelvl", 2}, {"potionsCost", 40}}},
        // The total becomes a user property of every sink after the event.
        {"upgrade", [](Hub& h) { h.EvGardenUpgrade("fountain", 3, true, 20, 95, 40); },
         {"EvGardenUpgrade", "SetUserProperties"}, "EvGardenUpgrade", true,
         {{"element", "fountain"},
          {"upgradelvl", 3},
          {"ispay", "True"},
          {"goldSpent", 20},
          {"countOfUpgrades", 7},
          {"timeFromStartSeconds", 95},
          {"potionsCost", 40}},
         {{GoogleAdsEvent::UAUpgradeGarden, 1}}},
        {"upgrade's property", [](Hub& h) { h.EvGardenUpgrade("bench", 1, false, 0, 5, 10); },
         {"EvGardenUpgrade", "SetUserProperties"}, "SetUserProperties", false, {{"totalGardenUpgrades", 7}}},
        {"chest", [](Hub& h) { h.EvGardenChestOpen(1, 2, 0, 3, 4, 5); }, {"EvGardenChestOpen"}, "", true,
         {{"infLife", 1}, {"booster1", 2}, {"booster2", 0}, {"booster3", 3}, {"potion", 4}, {"upgradeLevel", 5}}},
        {"friend's garden left", [](Hub& h) { h.EvGardenFriendExit(9); }, {"EvGardenFriendExit"}, "", true,
         {{"leafs", 9}}},
        {"entered", [](Hub& h) { h.EvGardenEnterance(); }, {"EvGardenEnterance"}, "", true,
         {{"upgrade", 7}, {"potion", 12}}},
        {"spend", [](Hub& h) { h.EvGardenSpend("bench"); }, {"EvGardenSpend"}, "", true,
         {{"firstGoldSpend", true}, {"element", "bench"}, {"upgrade", 7}, {"version", 3}}},
        {"screenshot", [](Hub& h) { h.EvGardenScreenshot(true); }, {"EvGardenScreenshot"}, "", true,
         {{"isAutomatic", "True"}, {"upgradelvl", 7}}},
        {"share", [](Hub& h) { h.EvGardenShare(false); }, {"EvGardenShare"}, "", true,
         {{"isAutomatic", "False"}, {"upgradelvl", 7}}},
        {"first entrance", [](Hub& h) { h.EvGardenFirstEntrance(); }, {"EvGardenFirstEntrance"}, "", false},
        {"first upgrade", [](Hub& h) { h.EvGardenFirstUpgrade(); }, {"EvGardenFirstUpgrade"}, "", false},
        {"second upgrade", [](Hub& h) { h.EvGardenSecondUpgrade(); }, {"EvGardenSecondUpgrade"}, "", false},
        {"third upgrade", [](Hub& h) { h.EvGardenThirdUpgrade(); }, {"EvGardenThirdUpgrade"}, "", false},
        {"first cycle", [](Hub& h) { h.EvGardenFirstCycle(); }, {"EvGardenFirstCycle"}, "", false},
    });
    // clang-format on
}

// A milestone is checked only in a row that lists it, so the rows for the gift and the first
// quests do not prove that no counter rose. The funnel is different: its steps are compared in
// every row, and an empty list means that none may be logged. The key questnumber holds the
// quest's name as text. A collected free gift counts towards UAAdWatched, and doublelvl is sent as
// a bool.
TEST_F(FeatureEventsTest, QuestsDailyPrizeFreeGiftAndCalendar) {
    // clang-format off
    Run({
        {"quest", [](Hub& h) { h.EvQuestComplete("PlayLevels"); }, {"EvQuestComplete"}, "", true,
         {{"questnumber", "PlayLevels"}}, {{GoogleAdsEvent::UAQuestComplete, 1}}},
        {"quest gift", [](Hub& h) { h.EvQuestGiftTaken("PlayLevels"); }, {"EvQuestGiftTaken"}, "", true,
         {{"questnumber", "PlayLevels"}}},
        {"first quest", [](Hub& h) { h.EvQuestFirstComplete(); }, {"EvQuestFirstComplete"}, "", false},
        {"second quest", [](Hub& h) { h.EvQuestSecondComplete(); }, {"EvQuestSecondComplete"}, "", false},
        {"daily prize", [](Hub& h) { h.EvDailyPrize(4); }, {"EvDailyPrize"}, "", true, {{"DailyCount", 4}}},
        {"free gift", [](Hub& h) { h.EvFreeGiftCollected("gold", 25, 2); }, {"EvFreeGiftCollected"}, "", true,
         {{"prize", "gold"}, {"amount", 25}, {"order", 2}}, {{GoogleAdsEvent::UAAdWatched, 1}}},
        {"calendar", [](Hub& h) { h.CalendarRewardGot(3, true); }, {"CalendarRewardGot"}, "", true,
         {{"day", 3}, {"doublelvl", true}}},
    });
    // clang-format on
}

// The order of the rows matters. The first live event is sent once, so the first row expects two
// operations and the same call right after it expects one. Moving another live event to the top
// would shift the extra operation to that row. Keys follow the order of the map and not that of
// the arguments: EvChestOpen(2, 14, 6) gives ChestNumber 2, ChestVersion 6 and then level 14. The
// card and chest events send their numbers as text, while the star chest sends currentLevel as an
// integer, so "14" and 14 are not interchangeable here.
TEST_F(FeatureEventsTest, ChestAndCollectionEventsSeasonalTicketHatchingAndLuckyStreak) {
    // Gives the player the level that EvLeavingTheNestStart reports as currentLevel 14, as that
    // call takes no argument. The chest events are passed their level, so for them the 14 in the
    // row is what counts.
    CompleteLevels(14);
    // clang-format off
    Run({
        // One first live event per player, whichever comes first.
        {"star chest first", [](Hub& h) { h.EvStarChestStart(14, 7200, 3); },
         {"EvFirstLiveOpsEvent", "EvStarChestStart"}, "EvFirstLiveOpsEvent", false, {{"event", "ShootForTheStars"}}},
        {"star chest's map", [](Hub& h) { h.EvStarChestStart(14, 7200, 3); }, {"EvStarChestStart"}, "", true,
         {{"currentLevel", 14}, {"timeToFinish", 7200}, {"version", 3}}},
        {"charmed chest later", [](Hub& h) { h.EvCharmedChestStart(14, 3600, 2); }, {"EvCharmedChestStart"}, "", true,
         {{"currentLevel", 14}, {"timeToFinish", 3600}, {"version", 2}}},
        {"arena later", [](Hub& h) { h.EvArenaStarted(5); }, {"EvArenaStarted"}, "", true,
         {{"arenaMode", "Map"}, {"version", 5}}},
        {"star chest end", [](Hub& h) { h.EvStarChestEnd(18, 3000, 6, true, 3); }, {"EvStarChestEnd"}, "", true,
         {{"starsCollected", 18}, {"timePassed", 3000}, {"levelsPassed", 6}, {"isCompleted", "True"}, {"version", 3}}},
        {"charmed chest end", [](Hub& h) { h.EvCharmedChestEnd(4, 1200, false, 2); }, {"EvCharmedChestEnd"}, "", true,
         {{"levelFinished", 4}, {"timePassed", 1200}, {"isCompleted", "False"}, {"version", 2}}},
        {"leaving the nest", [](Hub& h) { h.EvLeavingTheNestStart(); }, {"EvLeavingTheNestStart"}, "", true,
         {{"currentLevel", 14}}},
        {"leaving the nest end", [](Hub& h) { h.EvLeavingTheNestEnd(2, 5, true); }, {"EvLeavingTheNestEnd"}, "", true,
         {{"phase", 2}, {"levelsPassed", 5}, {"isCompleted", "True"}}},
        {"card", [](Hub& h) { h.EvCardOpen(1, 14); }, {"EvCardOpen"}, "", true, {{"ChestNumber", "1"}, {"level", "14"}}},
        {"chest", [](Hub& h) { h.EvChestOpen(2, 14, 6); }, {"EvChestOpen"}, "", true,
         {{"arenaMode", "Map"}, {"ChestNumber", "2"}, {"ChestVersion", "6"}, {"level", "14"}}},
        {"ticket started", [](Hub& h) { h.EvSeasonalTicketStarted(8); }, {"EvSeasonalTicketStarted"}, "", true,
         {{"versionNumber", 8}}},
        {"ticket completed", [](Hub& h) { h.EvSeasonalTicketCompleted(8); }, {"EvSeasonalTicketCompleted"}, "", true,
         {{"versionNumber", 8}}},
        {"ticket failed", [](Hub& h) { h.EvSeasonalTicketFailed(8); }, {"EvSeasonalTicketFailed"}, "", true,
         {{"versionNumber", 8}}},
        {"ticket bought", [](Hub& h) { h.EvSeasonalTicketPurchased(8, 14, 2); }, {"EvSeasonalTicketPurchased"}, "",
         true, {{"versionNumber", 8}, {"currentLevel", 14}, {"currentStage", 2}}},
        {"ticket stage", [](Hub& h) { h.EvSeasonalTicketStageUnlocked(8, 3); }, {"EvSeasonalTicketStageUnlocked"}, "",
         true, {{"versionNumber", 8}, {"stageUnlocked", 3}}},
        {"ticket gold", [](Hub& h) { h.EvSeasonalTicketGoldExchanged(8, 60); }, {"EvSeasonalTicketGoldExchanged"}, "",
         true, {{"versionNumber", 8}, {"goldAmount", 60}}},
        {"hatching started", [](Hub& h) { h.EvRazoRaviverStarted(4); }, {"EvRazoRaviverStarted"}, "", true,
         {{"versionNumber", 4}}},
        {"hatching completed", [](Hub& h) { h.EvRazoRaviverCompleted(4); }, {"EvRazoRaviverCompleted"}, "", true,
         {{"versionNumber", 4}}},
        {"hatching failed", [](Hub& h) { h.EvRazoRaviverFailed(4); }, {"EvRazoRaviverFailed"}, "", true,
         {{"versionNumber", 4}}},
        {"beast evolved", [](Hub& h) { h.EvRazoRaviverBeastEvolved("Drake", "Teen", 4); },
         {"EvRazoRaviverBeastEvolved"}, "", true, {{"beastName", "Drake"}, {"beastLevel", "Teen"}, {"versionNumber", 4}}},
        {"egg chosen", [](Hub& h) { h.EvRazoRaviverEggChosen("Drake", 4); }, {"EvRazoRaviverEggChosen"}, "", true,
         {{"beastName", "Drake"}, {"versionNumber", 4}}},
        {"streak broken", [](Hub& h) { h.EvLuckyStreakStreakBroken(3); }, {"EvLuckyStreakStreakBroken"}, "", true,
         {{"currentStreak", 3}}},
        {"streak saved", [](Hub& h) { h.EvLuckyStreakRewindSaved(2); }, {"EvLuckyStreakRewindSaved"}, "", true,
         {{"rewindsWatched", 2}}},
    });
    // clang-format on
}

// The vault calls take no arguments and build their maps from the state set here. In the arena row
// two operations are expected, because no live event has come before it in this test. That row
// compares the map of the first live event, whose name is the mode and not a fixed text; the map
// of EvArenaStarted itself is compared in the test above.
TEST_F(FeatureEventsTest, GoldVaultArenaOffersAndTreasureMap) {
    // The balance already includes the vault's content when the purchase is reported: amountBefore
    // is 120 - 40 = 80. Changing either number changes the expected value in the purchase row.
    KPlayer::gold = 120;
    KPlayer::goldVaultProgress = 40;
    KPlayer::goldVaultLevelActivated = 31;
    // Sent by the purchase as first, and as a bool.
    KPlayer::firstGoldSpend = false;
    // The vault reports this as levelFull when it fills and as levelBought when it is bought, next
    // to the separate levelActivated of 31.
    KSceneMap::lastPlayedLevel = 45;
    // clang-format off
    Run({
        {"vault activated", [](Hub& h) { h.EvGoldVaultActivated(); }, {"EvGoldVaultActivated"}, "", true,
         {{"levelActivated", 31}}},
        {"vault filled", [](Hub& h) { h.EvGoldVaultFilled(); }, {"EvGoldVaultFilled"}, "", true,
         {{"levelActivated", 31}, {"levelFull", 45}}},
        {"vault bought", [](Hub& h) { h.EvGoldVaultBuy(); }, {"EvGoldVaultBuy"}, "", true,
         {{"first", false}, {"goldAmount", 40}, {"levelActivated", 31}, {"levelBought", 45}, {"amountBefore", 80}}},
        // The arena is the first live event of this player, named by the playing mode.
        {"arena started", [](Hub& h) { h.EvArenaStarted(5); }, {"EvFirstLiveOpsEvent", "EvArenaStarted"},
         "EvFirstLiveOpsEvent", false, {{"event", "Map"}}},
        {"arena entered", [](Hub& h) { h.EvArenaEntered(); }, {"EvArenaEntered"}, "", true, {{"arenaMode", "Map"}}},
        {"limited offer", [](Hub& h) { h.LimitedOfferOpened(2); }, {"LimitedOfferOpened"}, "", true,
         {{"noOfLimitedOpened", 2}}},
        {"pick your pack", [](Hub& h) { h.PickYourPackPurchased("pack_b", 45); }, {"PickYourPackPurchased"}, "", true,
         {{"pickYourPackPurchased", "pack_b"}, {"pickYourPackPurchasedOnlevel", 45}}},
        {"map shown", [](Hub& h) { h.TreasureMapShown(45, 3); }, {"TreasureMapShown"}, "", true,
         {{"treasureMapShownOnLevel", 45}, {"treasureMapShownAfter", 3}}},
        {"map bought", [](Hub& h) { h.TreasureMapPurchased(46, 4); }, {"TreasureMapPurchased"}, "", true,
         {{"treasureMapPurchasedOnLevel", 46}, {"treasureMapPurchasedAfter", 4}}},
        {"map completed", [](Hub& h) { h.TreasureMapCompleted(60, 50); }, {"TreasureMapCompleted"}, "", true,
         {{"treasureMapCompletedOnLevel", 60}, {"treasureMapCompletedAfter", 50}}},
    });
    // clang-format on
}

// Two kinds of change are reported here by different rules. In the carnival rows rankChanged reads
// Down for -2, Same for 0 and Up for 1. The rune race knows exact values only: -1 is demoted, 1 is
// promoted, and a 2 counts as stayed just like 0, although it is positive. The race calls take
// isUserJourney first, but it comes later in the map, so arguments and keys have to be matched by
// name.
TEST_F(FeatureEventsTest, RankingEventAndRuneRace) {
    // The carnival calls receive at most a place and a rank change. League, level category,
    // version, shells and passed levels all come from this object, so it has to be filled in and
    // handed to the player before the table runs.
    auto event = std::make_shared<JewelCarnival>();
    // Expected below as the league's name, Emerald, and not as the number.
    event->League = 2;
    event->StartLevel = 30;
    event->EventID = 90;
    // Sent as numberOfShells in the qualified, finished and waiting rows. The started row has no
    // such key.
    event->Score = 12;
    event->SetPassedLevelsString("1101");
    KPlayer::RankingEvent = event;
    // The expected category comes from the game's own function, so the rows check that level 30 is
    // the one used and do not fix the part of the map it lies in. The passed levels below are
    // handled the same way, through GetLevelCount.
    const int32_t part = KSceneMap::GetMapPart(30);
    // These two entries open the map of each carnival event from started to waiting for rewards.
    // They are kept in one place so that a change of league or start level reaches all those rows.
    const AnalyticsParameters::Entry league{"leagueRank", "Emerald"};
    const AnalyticsParameters::Entry category{"levelCategory", part};
    const int32_t passed = KReCore::GetLevelCount("1101");
    // Read once, before the rows are built, and compared for equality in both double booster rows.
    // The fixture's clock therefore must not move while the table runs.
    const engine::DateTime now = clock().UtcNow();
    // clang-format off
    Run({
        {"carnival started", [](Hub& h) { h.EvJewelCarnivalStarted(); }, {"EvFirstLiveOpsEvent", "EvJewelCarnivalStarted"},
         "EvJewelCarnivalStarted", true, {league, category, {"versionOfEvent", 90}}},
        {"qualified", [](Hub& h) { h.EvJewelCarnivalQualified(); }, {"EvJewelCarnivalQualified"}, "", true,
         {league, category, {"versionOfEvent", 90}, {"numberOfShells", 12}}},
        {"finished down", [](Hub& h) { h.EvJewelCarnivalFinished(4, -2); }, {"EvJewelCarnivalFinished"}, "", true,
         {league, category, {"numberOfShells", 12}, {"levelsPassedDuringEvent", passed}, {"rankChanged", "Down"},
          {"rankInLeaderboard", 4}}},
        {"finished same", [](Hub& h) { h.EvJewelCarnivalFinished(9, 0); }, {"EvJewelCarnivalFinished"}, "", true,
         {league, category, {"numberOfShells", 12}, {"levelsPassedDuringEvent", passed}, {"rankChanged", "Same"},
          {"rankInLeaderboard", 9}}},
        {"finished up", [](Hub& h) { h.EvJewelCarnivalFinished(1, 1); }, {"EvJewelCarnivalFinished"}, "", true,
         {league, category, {"numberOfShells", 12}, {"levelsPassedDuringEvent", passed}, {"rankChanged", "Up"},
          {"rankInLeaderboard", 1}}},
        {"waiting for rewards", [](Hub& h) { h.EvJewelCarnivalWaitingRewards(); }, {"EvJewelCarnivalWaitingRewards"},
         "", true, {league, category, {"numberOfShells", 12}, {"levelsPassedDuringEvent", passed}}},
        {"double booster", [](Hub& h) { h.JewelCarnivalDoubleBoosterStarted(); },
         {"JewelCarnivalDoubleBoosterStarted"}, "", true, {{"time", now}}},
        {"double booster over", [](Hub& h) { h.JewelCarnivalDoubleBoosterEnded(); },
         {"JewelCarnivalDoubleBoosterEnded"}, "", true, {{"time", now}}},
        {"race started", [](Hub& h) { h.RuneRaceStarted(true, "Ruby"); }, {"RuneRaceStarted"}, "", true,
         {{"isUserJourney", true}, {"league", "Ruby"}}},
        {"demoted", [](Hub& h) { h.RuneRaceLeagueChanged(false, -1, 1); }, {"RuneRaceLeagueChanged"}, "", true,
         {{"leagueStatus", "demoted"}, {"league", 1}, {"isUserJourney", false}}},
        {"promoted", [](Hub& h) { h.RuneRaceLeagueChanged(false, 1, 3); }, {"RuneRaceLeagueChanged"}, "", true,
         {{"leagueStatus", "promoted"}, {"league", 3}, {"isUserJourney", false}}},
        {"no change", [](Hub& h) { h.RuneRaceLeagueChanged(true, 0, 2); }, {"RuneRaceLeagueChanged"}, "", true,
         {{"leagueStatus", "stayed"}, {"league", 2}, {"isUserJourney", true}}},
        {"an unknown status stays", [](Hub& h) { h.RuneRaceLeagueChanged(true, 2, 2); }, {"RuneRaceLeagueChanged"}, "",
         true, {{"leagueStatus", "stayed"}, {"league", 2}, {"isUserJourney", true}}},
        {"gift", [](Hub& h) { h.RuneRaceGiftPreviewed(false, 3); }, {"RuneRaceGiftPreviewed"}, "", true,
         {{"gift", 3}, {"isUserJourney", false}}},
        {"reward", [](Hub& h) { h.RuneRaceRewardClaimed(false, 2); }, {"RuneRaceRewardClaimed"}, "", true,
         {{"rank", 2}, {"isUserJourney", false}}},
        {"runes without power-ups", [](Hub& h) { h.RuneRaceRunesCollected(false, "Rune10", 1, 2, 3, 4, true, 31, {}); },
         {"RuneRaceRunesCollected"}, "", true,
         {{"greatRune", "Rune10"}, {"lesserRuneGold", 1}, {"lesserRuneSilver", 2}, {"lesserRuneBronze", 3},
          {"lesserRuneWood", 4}, {"isUserJourney", false}, {"claimed", true}, {"level", 31}}},
        {"runes with power-ups in their order",
         [](Hub& h) {
             // Each power-up becomes a key of its own, named after the activation and placed
             // behind the fixed keys in the order given: SpawnByBooster 2, then MagnetByNormalBall
             // 5. The row before passes an empty list and gets the fixed keys alone. Rune counts
             // of zero are still sent.
             h.RuneRaceRunesCollected(true, "", 0, 0, 0, 1, false, 32,
                                      {{Activation::SpawnByBooster, 2}, {Activation::MagnetByNormalBall, 5}});
         },
         {"RuneRaceRunesCollected"}, "", true,
         {{"greatRune", ""}, {"lesserRuneGold", 0}, {"lesserRuneSilver", 0}, {"lesserRuneBronze", 0},
          {"lesserRuneWood", 1}, {"isUserJourney", true}, {"claimed", false}, {"level", 32},
          {"SpawnByBooster", 2}, {"MagnetByNormalBall", 5}}},
    });
    // clang-format on
}

// An empty list of items or skins must reach no sink at all, not even with the default parameters.
// Otherwise the names themselves become keys, with the text gold for an item and true for a skin.
// The order of the tribe rows matters: creation without a tribe has to run before the row that
// sets one, because the tribe then stays set. The task events carry no defaults, so their maps
// hold exactly the keys listed, and a changed task is reported by the name passed in, under
// OldTask.
TEST_F(FeatureEventsTest, MakeoverTribesAndScavengerHuntTasks) {
    // Captured by value in its row and never made the player's tribe, so the joined event has to
    // take its data from the argument. TribeCreated has no argument and reads MyTribe instead.
    Team joined;
    joined.id = "t-2";
    // Makes open false in the joined row. The created tribe below keeps the type a new Team starts
    // with and is reported as open.
    joined.type = TribeType::Closed;
    joined.requiredLevel = 20;
    joined.iconId = 4;
    // clang-format off
    Run({
        {"makeover without items sends nothing", [](Hub& h) { h.EvMakeoveritemsPurchased({}); }, {}},
        {"makeover items", [](Hub& h) { h.EvMakeoveritemsPurchased({"Head_3", "Staff_1"}); },
         {"EvMakeoverItemsPurchased"}, "", true, {{"Head_3", "gold"}, {"Staff_1", "gold"}}},
        {"no skins used", [](Hub& h) { h.EvMakeoverUsedSkins({}); }, {}},
        {"skins used", [](Hub& h) { h.EvMakeoverUsedSkins({"Winter"}); }, {"EvMakeoverUsedSkins"}, "", true,
         {{"Winter", true}}},
        {"tribe created without a tribe", [](Hub& h) { h.TribeCreated(); }, {}},
        {"tribe created",
         [](Hub& h) {
             // Built inside the call and not before the table, so that the row above still finds
             // no tribe. The fixture's destructor removes it again.
             Team mine;
             mine.id = "t-1";
             mine.requiredLevel = 12;
             mine.iconId = 7;
             Tribes::Instance().MyTribe = mine;
             h.TribeCreated();
         },
         {"TribeCreated"}, "", true,
         {{"tribeID", "t-1"}, {"open", true}, {"required level", 12}, {"icon", 7}, {"coins", 3}}},
        {"tribe joined", [joined](Hub& h) { h.TribeJoined(joined); }, {"TribeJoined"}, "", true,
         {{"tribeID", "t-2"}, {"open", false}, {"required level", 20}, {"icon", 4}}},
        {"task started", [](Hub& h) { h.SHTaskEventStarted("Pumpkins"); }, {"SHTaskEventStarted"}, "", false,
         {{"task", "Pumpkins"}}},
        {"task changed", [](Hub& h) { h.SHTaskEventChanged("Pumpkins"); }, {"SHTaskEventChanged"}, "", false,
         {{"OldTask", "Pumpkins"}}},
        {"task completed", [](Hub& h) { h.SHTaskEventCompleted("Bats", true, 7, 3, 2); }, {"SHTaskEventCompleted"}, "",
         false,
         {{"task", "Bats"}, {"CompletedInTimeframe", true}, {"LeaderBoardPlace", 7}, {"LevelsPassed", 3},
          {"OldScrollLevelsPassed", 2}}},
        {"stars collected", [](Hub& h) { h.SHTaskEventStarsCollected(5); }, {"SHTaskEventStarsCollected"}, "", false,
         {{"NumberOfStars", 5}}},
    });
    // clang-format on
}

// These reports are not called on the hub directly but follow from changes of game state. What
// matters is the change itself: an update that finds the same state again has to stay silent.
TEST_F(FeatureEventsTest, TheGoldVaultAndTheDoubleBoosterReportTheirChangesOfState) {
    // With twelve levels done, the first update activates the vault. The count of one below covers
    // the calls since the test began, so it also includes whatever finishing the levels reported.
    CompleteLevels(12);
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(CallsOf("EvGoldVaultActivated").size(), 1u);
    // Emptied so that the second update is judged alone; the activation already recorded would
    // otherwise be found again.
    calls.clear();
    KPlayer::UpdateGoldVaultState();
    EXPECT_TRUE(CallsOf("EvGoldVaultActivated").empty()) << "a ready vault is not activated again";
    // Exactly at the limit counts as full, so the next update reports the filled vault.
    KPlayer::goldVaultProgress = KGameSettings::goldVaultFullLimit;
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(CallsOf("EvGoldVaultFilled").size(), 1u);

    using State = ReJcDoubleBoosterCore::State;
    struct Case {
        State from;
        State to;
        std::vector<std::string> sent;
    };
    // A start is reported on entering Activated from another state, and an end only on leaving
    // Activated for Ended. A booster that goes from its activation time straight to Ended never
    // ran and reports nothing, and neither does one that stays Activated.
    const Case cases[] = {
        {State::InActivationTimeframe, State::Activated, {"JewelCarnivalDoubleBoosterStarted"}},
        {State::Activated, State::Activated, {}},
        {State::Activated, State::Ended, {"JewelCarnivalDoubleBoosterEnded"}},
        {State::InActivationTimeframe, State::Ended, {}},
        {State::Disabled, State::Inactive, {}},
    };
    auto event = std::make_shared<JewelCarnival>();
    KPlayer::RankingEvent = event;
    for (const Case& c : cases) {
        // Both states in one number, the old one in the tens and the new one in the units: a step
        // from a state numbered 2 to one numbered 3 would read 23.
        SCOPED_TRACE(static_cast<int>(c.from) * 10 + static_cast<int>(c.to));
        // Written straight to the field, so that SaveJCstate sees just the one step under test.
        event->reJcDoubleBoosterCore.state = c.from;
        calls.clear();
        event->SaveJCstate(c.to, false);
        // Compares the full list of operations, so an additional event fails the case too. The
        // vault checks above count a single operation and would not notice one.
        EXPECT_EQ(Operations(), c.sent);
    }
}

}  // namespace
