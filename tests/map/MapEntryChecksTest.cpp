// The map-entry checks' own rules, each on the real map: what every check queues (or leaves
// alone) for the states it reads.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/TimeProvider.h"
#include "events/seasonticket/SeasonalTicketPin.h"
#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "foundation/PlayerGift.h"
#include "foundation/TimeConverter.h"
#include "garden/GardenUnlocker.h"
#include "garden/KGarden.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "integrations/KDeepLinksController.h"
#include "liveops/KDailyPrizeData.h"
#include "map/hud/KMapButton.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/SessionManager.h"
#include "ranking/KArena.h"
#include "ranking/KArenaData.h"
#include "shop/offers/SuperSale.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/tribes/Tribes.h"
#include "support/DebugSwitch.h"
#include "support/MapEntryFixture.h"

namespace {

using testsupport::MapEntryTestBase;
using Strings = std::vector<std::string>;

class MapEntryChecksTest : public MapEntryTestBase {
protected:
    // What one check queues on an empty stack, in the order the player meets it.
    Strings Queued(const std::function<void()>& check) {
        // Popups left over from the arrival are hidden and given a frame to go, so the answer
        // holds just what the check queues. Nothing else is reset: flags, preferences and scores
        // keep their values, and a test that runs several cases has to set them itself.
        popups->HideAllPopups();
        Frames(1);
        check();
        return SeenInOrder();
    }
    // Stores an event that began a day ago, with one chest per threshold in the given order. A
    // negative threshold stands for a claimed chest, a negative time for an event not yet started,
    // and a negative endMinutes puts the end in the past. With journey it is a new player's event.
    void StoreTreasureChests(const std::vector<int32_t>& thresholds, float time, bool journey = false,
                             int32_t version = 1, double endMinutes = 600) {
        TCData data;
        data.workingData =
            TCWorkingData{version, clock().Now().AddDays(-1), clock().Now().AddMinutes(endMinutes), time, journey};
        for (int32_t t : thresholds) {
            TCReward chest;
            chest.levelsPassRequired = t;
            data.chests.push_back(chest);
        }
        TreasureChest::Instance().SetEventData(data);
    }
};

// ---- Creation checks ----------------------------------------------------------------------------

TEST_F(MapEntryChecksTest, TheTribeSuggestionComesAtMostOncePerSession) {
    CompleteLevels(30);
    Arrive();
    struct Case {
        const char* what;
        bool newSession;
        int32_t lives;
        bool inTribe, tribesOn;
        bool suggested;
    } cases[] = {
        {"one life, no tribe, a new session", true, 1, false, true, true},
        {"the same session again", false, 1, false, true, false},
        {"two lives", true, 2, false, true, false},
        {"a member of a tribe", true, 0, true, true, false},
        {"tribes switched off", true, 0, false, false, false},
        {"no life left, a new session", true, 0, false, true, true},
    };
    // The order of the cases matters. The second repeats the first without a new session, so the
    // suggestion stored a moment ago is the one thing that can hold it back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each new session lifts the limit, so a case that stays silent does so because of its
        // lives, tribe or switch. One life or none is few enough, two are not.
        if (c.newSession) SessionManager::Instance()->IncreaseSessionCount();
        KPlayer::lives = c.lives;
        KGameSettings::tribesEnabled = c.tribesOn;
        if (c.inTribe)
            Tribes::Instance().MyTribe = Team{};
        else
            Tribes::Instance().MyTribe.reset();
        EXPECT_EQ(Queued([&] { map->CheckTribeLives(); }), c.suggested ? Strings{"PopupTribeMoreLives"} : Strings{});
    }
    // The switch is static and outlives the test, and the last case left it on by its own table
    // entry; setting it here keeps that true if the cases are reordered.
    KGameSettings::tribesEnabled = true;
    // The stored number is that of the session in which the suggestion was last shown. It equals
    // the current one because the last case did show it.
    EXPECT_EQ(KPlayerPrefs::GetTribeMoreLivesSession(), SessionManager::Instance()->SessionsToday());
}

TEST_F(MapEntryChecksTest, TheOwlTellsOfTheGardenUntilItHasAnUpgrade) {
    const int32_t unlock = GardenUnlocker::GardenUnlockLevelIndex();
    // The largest case scores unlock + 3 levels, so this bound keeps the test at 80 levels or
    // fewer.
    ASSERT_LE(unlock, 77);
    struct Case {
        const char* what;
        int32_t scored, upgrades;
        bool justUnlocked, debug;
        bool told;
    } cases[] = {
        {"garden open, nothing built", unlock, 0, false, false, true},
        {"one level short", unlock - 1, 0, false, false, false},
        {"something built", unlock + 3, 1, false, false, false},
        {"just unlocked: the level's own owl tells", unlock, 0, true, false, false},
        {"the developer's switch", unlock, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scores are cleared before the levels are completed again, as the cases go down as well
        // as up: one level short comes right after the open garden.
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        KPlayer::garden.totalUpgrades = c.upgrades;
        KSceneMap::playGardenAvailableAnimation = c.justUnlocked;
        testsupport::DebugSwitch debug(c.debug);
        // The check runs as part of arriving, so scores, upgrades and both switches have to be in
        // place before this line.
        Arrive();
        const bool shown = popups->IsPopupOpened(PopupType::PopupVaduNotification);
        EXPECT_EQ(shown, c.told);
        if (shown) {
            const auto params = popups->popupStack.Top()->param;
            ASSERT_EQ(params.size(), 2u);
            // The second parameter tells this message from the garden-unlocked note, which uses
            // the same popup type and passes false.
            EXPECT_TRUE(std::any_cast<bool>(params[1]));
        }
        popups->HideAllPopups();
    }
}

TEST_F(MapEntryChecksTest, TheGardenUnlockedNoteComesOnce) {
    CompleteLevels(5);
    // A static flag that survives the change of scenes; the level before the map raises it, here
    // the test does. Showing the note clears it, which is why the second arrival stays silent.
    KSceneMap::showGardenButtonInfo = true;
    Arrive();
    ASSERT_EQ(Top(), PopupType::PopupVaduNotification);
    EXPECT_FALSE(std::any_cast<bool>(TopParameters()[1]));
    EXPECT_FALSE(KSceneMap::showGardenButtonInfo);
    SeenInOrder();
    Arrive();
    EXPECT_EQ(SeenInOrder(), Strings{});
}

TEST_F(MapEntryChecksTest, AFinishedGardenUpgradeShowsItsBadge) {
    CompleteLevels(5);
    Arrive();
    engine::GameObject* badge = engine::GameObject::Create("Badge", &map->gameObject());
    // The map gets a badge made by the test, so the check has an object to switch on.
    map->completedGardenUpgradesIndicator = badge->handle();
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool shown;
    } cases[] = {
        {"still running", TimeConverter::ToStoredText(clock().Now().AddMinutes(5)), false},
        {"finished", TimeConverter::ToStoredText(clock().Now().AddMinutes(-5)), true},
        {"no upgrade ever started", std::nullopt, false},
        {"an unreadable end", std::string("not a date"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional removes the key, which is a different state from a stored text that
        // cannot be read as a date. Neither may show the badge.
        if (c.stored)
            KPlayerPrefs::SetString(KGarden::kUpgradeEndKey, *c.stored);
        else
            KPlayerPrefs::DeleteKey(KGarden::kUpgradeEndKey);
        // The badge is switched off before each case, or the one shown for the finished upgrade
        // would still be on for the two cases after it.
        badge->SetActive(false);
        map->ShowCompletedGardenUpgradesFlag();
        EXPECT_EQ(badge->activeSelf(), c.shown);
    }
}

// ---- Treasure chests ----------------------------------------------------------------------------

TEST_F(MapEntryChecksTest, TreasureChestsStandOnTheirPinsInTheirLooks) {
    CompleteLevels(4);
    // A new player's event: its chests show from 3 scored levels (another event's from 25).
    StoreTreasureChests({2, 5, 7}, 600, true);
    Arrive();
    // The count is checked before the chests are looked up by number, which runs from 1 and not
    // from 0.
    ASSERT_EQ(map->listOfTCInMap.size(), 3u);
    // A goal of t scored levels puts the chest on pin t + 1, so 2, 5 and 7 give pins 3, 6 and 8.
    // The look follows the chest's place in the list: wood, metal, gold. With 4 levels scored the
    // goal of 2 is reached and its chest stands open, while the others are idle.
    struct Chest {
        int32_t number, pin;
        const char* look;
        const char* state;
    } chests[] = {{1, 3, "TreasureChestWood", "ChestOpen"},
                  {2, 6, "TreasureChestMetal", "ChestIdle"},
                  {3, 8, "TreasureChestGold", "ChestIdle"}};
    for (const Chest& c : chests) {
        SCOPED_TRACE(c.number);
        engine::GameObject* chest = map->listOfTCInMap[c.number].get();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->parent(), &Pin(c.pin)->gameObject());
        EXPECT_EQ(chest->name(), c.look);
        auto* animator = chest->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        EXPECT_FLOAT_EQ(chest->transform().localPosition().z, -3);
        EXPECT_TRUE(chest->activeSelf());
    }
    // The goal of 2 is not above the event's minimum of 3: nothing to claim.
    EXPECT_EQ(SeenInOrder(), Strings{});
    // The same event with the normal minimum of 25 is not started or placed at 4 levels.
    TreasureChest::ResetForTests();
    // Resetting first is needed because the event lives in a singleton; the stored thresholds are
    // the same, so the new player's flag is the one difference between the two arrivals.
    StoreTreasureChests({2, 5, 7}, 600);
    Arrive();
    EXPECT_TRUE(map->listOfTCInMap.empty());
}

TEST_F(MapEntryChecksTest, TheTreasureChestRulesOnEntry) {
    struct Case {
        const char* what;
        // Goals are counts of scored levels. Goals 27, 30 and 38 put their chests on pins 28, 31
        // and 39, all on the part shown at 30 scored levels.
        std::vector<int32_t> thresholds;
        bool journey;
        int32_t version;
        double endMinutes;
        int32_t scored;
        // The reward comes before the event's own popup. For a new player's event the second one
        // is the variant with the hidden timer.
        Strings seen;
        // Counts just the chests on the part shown. A goal of 2 belongs on pin 3, outside levels
        // 26 to 40, so that event places two of its three.
        size_t placed;
        // True when no goal is left to reach. Goals of 2, 5 and 7 lie below the minimum of 25 and
        // count as left behind, and negative ones are claimed; either way the event's time is set
        // to -100. An event with one open goal is not reset.
        bool reset;
    } cases[] = {
        // 30 scored: part 3 shows levels 26 to 40.
        {"a reached chest", {27, 30, 38}, false, 1, 600, 30, {"PopupTresureChestsReward", "PopupTresureChests"}, 3, false},
        {"a reached chest of a new player's event", {27, 30, 38}, true, 1, 600, 30,
         {"PopupTresureChestsReward", "PopupTresureChestsHiddenTimer"}, 3, false},
        {"a chest on another part", {2, 30, 38}, false, 1, 600, 30, {"PopupTresureChestsReward", "PopupTresureChests"}, 2, false},
        {"nothing reached yet", {31, 33, 38}, false, 1, 600, 30, {}, 3, false},
        {"the time ran out", {27, 30, 38}, false, 1, -1, 30, {"PopupTresureChests"}, 0, false},
        {"the time ran out on an old edition", {27, 30, 38}, false, 0, -1, 30, {}, 0, false},
        {"every goal left behind", {2, 5, 7}, false, 1, 600, 30, {}, 0, true},
        {"every chest claimed", {-27, -30, -38}, false, 1, 600, 40, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event and the scores outlast a case, so both are cleared first. The scores must be
        // in place before the arrival, which decides the part shown.
        TreasureChest::ResetForTests();
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        StoreTreasureChests(c.thresholds, 600, c.journey, c.version, c.endMinutes);
        Arrive();
        popups->HideAllPopups();
        Frames(1);
        // Arriving has already run this check once and filled the list. Emptying it and calling
        // again measures a single call, and shows that an unclaimed reward is offered again.
        map->listOfTCInMap.clear();
        map->ShowTresureChestsIfActive();
        EXPECT_EQ(SeenInOrder(), c.seen);
        EXPECT_EQ(map->listOfTCInMap.size(), c.placed);
        const auto data = TreasureChest::Instance().GetEventData();
        ASSERT_TRUE(data && data->workingData);
        // The marker value is compared inside the macro, so the case states whether a reset
        // happened and not what the time is otherwise.
        EXPECT_EQ(data->workingData->time == -100, c.reset);
    }
}

TEST_F(MapEntryChecksTest, AStartingTreasureEventShowsItsSplashWithTheChestsHidden) {
    CompleteLevels(4);
    // A negative time marks an event that waits for its start and holds its length. The goals are
    // steps, each counted from the one before: 4 scored + 1 gives 5, + 3 gives 8, + 2 gives 10.
    StoreTreasureChests({1, 3, 2}, -1800, true);
    Arrive();
    const auto data = TreasureChest::Instance().GetEventData();
    ASSERT_TRUE(data && data->workingData);
    EXPECT_FLOAT_EQ(data->workingData->time, 1800);
    EXPECT_EQ(data->chests[0].levelsPassRequired, 5);
    EXPECT_EQ(data->chests[2].levelsPassRequired, 10);
    ASSERT_EQ(Top(), PopupType::PopupTresureChestsSplash);
    // Goals 5, 8 and 10 belong on pins 6, 9 and 11, and pin 11 lies beyond part 1, so two chests
    // are placed.
    ASSERT_EQ(map->listOfTCInMap.size(), 2u) << "part 1's pins reach to level 10";
    for (auto& [number, chest] : map->listOfTCInMap) EXPECT_FALSE(chest->activeSelf());
    // The splash receives the placed chests themselves, by number, as its first parameter. The
    // any_cast needs exactly this map type and throws on any other.
    const auto given = std::any_cast<std::map<int32_t, engine::Handle<engine::GameObject>>>(TopParameters()[0]);
    EXPECT_EQ(given.size(), 2u);
}

TEST_F(MapEntryChecksTest, TheTreasureCountdownHidesTheChestsAtItsEnd) {
    CompleteLevels(4);
    // The event ends one minute from now, and its three goals are all ahead of the 4 scored levels
    // on part 1, so three chests are placed.
    StoreTreasureChests({5, 6, 8}, 1, true, 1, 1);
    Arrive();
    ASSERT_EQ(map->listOfTCInMap.size(), 3u);
    engine::GameObject* label = engine::GameObject::Create("Time", &map->gameObject());
    // The label and the root are supplied by the test before the countdown starts, so it finds
    // both on its first step.
    map->TresureChestsTimeText = label->AddComponent<engine::Text>()->handle<engine::Text>();
    engine::GameObject* root = engine::GameObject::Create("TreasureRoot", &map->gameObject());
    map->TresureChestsGO = root->handle();
    map->StartCoroutine(map->CountTresureChestsTime(false));
    Frames(2);
    EXPECT_FALSE(map->TresureChestsTimeText->text().empty());
    EXPECT_TRUE(root->activeSelf());
    // The clock jumps past the end by one second. The frames after it give the coroutine the
    // chance to run again and notice.
    clock().Advance(61);
    Frames(40);
    EXPECT_FALSE(root->activeSelf());
    for (auto& [number, chest] : map->listOfTCInMap) EXPECT_FALSE(chest->activeSelf());
}

// ---- Season ticket pins -------------------------------------------------------------------------

TEST_F(MapEntryChecksTest, SeasonTicketMarkersStandOnTheWindowsLevelsWithoutProgress) {
    CompleteLevels(3);
    auto ticket = std::make_shared<SeasonalTicket>();
    ticket->isStarted = ticket->isActive = true;
    // The window reaches a day to either side of the present, so the ticket is open whatever the
    // hour.
    ticket->activationStartTime = TimeProvider::Current().UtcNow().AddDays(-1);
    ticket->activationEndTime = TimeProvider::Current().UtcNow().AddDays(1);
    ticket->freeRewards = {Reward::AsStored(RewardType::gold, 1), Reward::AsStored(RewardType::gold, 2)};
    SeasonalTicket::seasonalTicketData = SeasonalTicketData(ticket->versionNumber);
    SeasonalTicket::seasonalTicketData->levelData.firstLevel = 4;
    SeasonalTicket::seasonalTicketData->levelData.lastLevel = 12;
    SeasonalTicket::seasonalTicketData->levelData.levelProgress = {{4, 2}, {5, 0}, {6, 1}};
    liveOps->seasonalTicket = ticket;
    Arrive();
    std::vector<int32_t> marked;
    for (const auto& marker : map->seasonalTicketPins) {
        ASSERT_TRUE(marker.get());
        // A marker does not tell its level, so its pin is looked up in the map's table of buttons.
        // The list keeps the order of the markers, so the expectation below also fixes that they
        // are placed in ascending order.
        KMapButton* pin = marker->GetComponentInParent<KMapButton>();
        ASSERT_NE(pin, nullptr);
        for (const auto& [level, handle] : map->buttonsMap)
            if (handle.get() == pin) marked.push_back(level);
    }
    EXPECT_EQ(marked, (std::vector<int32_t>{5, 7, 8, 9, 10}));
    EXPECT_TRUE(map->seasonalTicketPins.back()->GetComponent<SeasonalTicketPin>()->bossLevel) << "level 10 is the boss";
    EXPECT_FALSE(map->seasonalTicketPins.front()->GetComponent<SeasonalTicketPin>()->bossLevel);

    // An empty record takes away the window as well as the progress, and the next arrival has to
    // start from an empty list of markers.
    SeasonalTicket::seasonalTicketData->levelData = {};
    Arrive();
    EXPECT_TRUE(map->seasonalTicketPins.empty()) << "no level data: nothing placed";
}

// ---- Thresholds and flags -----------------------------------------------------------------------

TEST_F(MapEntryChecksTest, TheGiftAndTheDailyPrizeWaitForTheirScoredLevels) {
    PlayerGift gift;
    gift.Rewards = {Reward::AsStored(RewardType::gold, 25)};
    // The gift needs 2 scored levels and the daily prize 6. The cases stand just below and at each
    // threshold, and at 6 the gift is queued ahead of the prize.
    struct Case {
        int32_t scored;
        Strings queued;
    } cases[] = {
        {1, {}},
        {2, {"PopupDeepLinkReward"}},
        {5, {"PopupDeepLinkReward"}},
        {6, {"PopupDeepLinkReward", "DailyPrizePopup"}},
    };
    // One level is below both thresholds, so the arrival itself uses up neither the gift nor the
    // prize.
    CompleteLevels(1);
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scored);
        KPlayer::SetLevelScores({});
        CompleteLevels(c.scored);
        // The gift is stored anew for each case because showing it clears it.
        KPlayerPrefs::SetPlayerGiftData(gift);
        // The earliest possible date makes the prize due in each case, so the scored levels alone
        // decide.
        KDailyPrizeData::SetLastSavedDateTime(engine::DateTime::MinValue);
        EXPECT_EQ(Queued([&] { map->CheckPopupOpening(); }), c.queued);
        // A player short of the threshold keeps the gift for a later visit.
        EXPECT_EQ(KPlayerPrefs::GetPlayerGiftData().has_value(), c.scored < 2) << "a shown gift is cleared";
    }
}

TEST_F(MapEntryChecksTest, TheShootersSpotlightComesOnceTheShopCanOpen) {
    CompleteLevels(60);
    Arrive();
    EconomyWrapper& economy = EconomyWrapper::Instance();
    ShooterManager& shooters = ShooterManager::Instance();
    // The needed level comes from the game's settings, so the test is skipped and not failed when
    // 60 levels are not enough.
    if (!shooters.GotMinimumLevelForShooters()) GTEST_SKIP() << "shooters need more levels";
    struct Case {
        const char* what;
        bool economyUp, seen;
        // An empty optional and a 0 are different states: without a list the check cannot know
        // what is owned and stays silent, with an empty list it knows nothing is owned.
        std::optional<size_t> items;  // none: the list has not arrived
        bool spotlight;
    } cases[] = {
        {"nothing owned yet", true, false, 0, true},
        {"the economy is down", false, false, 0, false},
        {"no list yet", true, false, std::nullopt, false},
        {"a shooter owned", true, false, 1, false},
        {"tutorial seen", true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the list of the previous case; without this the case that has no list yet would
        // still see the empty one from before.
        economy.ResetForTests();
        economy.SetInitSuccesfullForTests(c.economyUp);
        // A start time of 0 means none is recorded, so the last line of the loop can tell whether
        // the check wrote one. It does so exactly when the spotlight is queued.
        KPlayerPrefs::SetShooterStartTime(0);
        if (c.items) economy.SetListOfPlayerItems(std::vector<PlayerInventoryItem>(*c.items));
        // Nothing in the loop takes this mark back, so the case that sets it has to come last.
        if (c.seen) shooters.SetTutorialSeen();
        EXPECT_EQ(Queued([&] { map->CheckShooters(); }), c.spotlight ? Strings{"PopupTutorialSpotlight"} : Strings{});
        EXPECT_EQ(KPlayerPrefs::GetShooterStartTime() != 0, c.spotlight);
    }
    economy.ResetForTests();
}

TEST_F(MapEntryChecksTest, OnlyTheFirstLegacyLinkActsOnAnEntry) {
    CompleteLevels(5);
    Arrive();
    using Links = KDeepLinksController;
    // Shared with the one case that puts it among the offers; the offers are cleared before each
    // case, so the sale is missing from the others.
    auto super = std::make_shared<SuperSale>();
    struct Case {
        const char* what;
        std::function<void()> set;
        Strings queued;
        // Says whether a link was used up, not whether a popup came. The leaderboard and a super
        // sale without its offer queue nothing and still count as handled.
        bool handled;
    } cases[] = {
        {"the shop", [] { Links::LinkPartShopShow = true; }, {"ShopPopup"}, true},
        {"the leaderboard", [] { Links::LinkPartLeaderboardShow = true; }, {}, true},
        {"the super sale without its offer", [] { Links::LinkPartSuperSaleShow = true; }, {}, true},
        {"the super sale", [&] { Links::LinkPartSuperSaleShow = true; liveOps->offers = {super}; }, {"PopupSuperSale2"}, true},
        {"no more gifts", [] { Links::LinkPartInfoPopupShow = 3; }, {"PopupInfo"}, true},
        {"an invalid link is not this check's", [] { Links::LinkPartInfoPopupShow = 4; }, {}, false},
        {"a reward", [] { Links::RewardPopupShow = true; }, {"PopupDeepLinkReward"}, true},
        {"nothing", [] {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The links are static flags, so each case begins by clearing them and the offers before
        // it sets its own.
        Links::ResetForTests();
        liveOps->offers.clear();
        c.set();
        bool handled = false;
        EXPECT_EQ(Queued([&] { handled = map->CheckDeepLinkPopupsLegacy(); }), c.queued);
        EXPECT_EQ(handled, c.handled);
        // LinkPartInfoPopupShow is left out here: it is a number and not a flag, and its value 4
        // is not handled by this check.
        EXPECT_FALSE(Links::LinkPartShopShow || Links::LinkPartLeaderboardShow || Links::LinkPartSuperSaleShow ||
                     Links::RewardPopupShow)
            << "the link's flag is cleared";
    }
    Links::ResetForTests();
    // Two links wait at once. The leaderboard is taken first, and its return ends the check before
    // the reward is looked at.
    Links::LinkPartLeaderboardShow = Links::RewardPopupShow = true;
    map->CheckDeepLinkPopupsLegacy();
    EXPECT_FALSE(Links::LinkPartLeaderboardShow);
    EXPECT_TRUE(Links::RewardPopupShow) << "the next link waits for the next entry";
    Links::ResetForTests();
}

TEST_F(MapEntryChecksTest, TheArenaAnnouncesItsStartOnceAndItsEnd) {
    // The map is entered before any level is scored and before any arena is stored, so the arrival
    // announces nothing and the cases call the check themselves.
    Arrive();
    // The shipped game has fewer levels than the arena asks for; the editor counts every score.
    PlatformInfo::SetEditorForTests(true);
    CompleteLevels(KArena::GetArenaMinLevel());
    struct Case {
        const char* what;
        // A challenge is an arena in which the player cannot die (canDie is false). firstShown
        // holds back the first popup, and won is carried by the score of the single arena level,
        // 100 or 0.
        bool challenge, firstShown, won;
        // The sign carries the state: 3 is an arena loaded or running, -3 one that is over. For a
        // loaded one a time of -10 means it has not started, and 10 that it runs.
        int32_t version;
        float time;
        Strings queued;
    } cases[] = {
        {"loaded, first time", false, false, false, 3, -10, {"PopupArena"}},
        {"loaded, first popup already shown", false, true, false, 3, -10, {}},
        {"a marble challenge loaded", true, false, false, 3, -10, {"PopupMarbleChallenge"}},
        {"a challenge won", true, true, true, -3, 10, {"PopupMarbleChallengeComplete"}},
        {"a challenge lost", true, true, false, -3, 10, {"PopupMarbleChallengeOver"}},
        {"an arena lost", false, true, false, -3, 10, {"PopupArena"}},
        {"running", false, true, false, 3, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KArenaData arena;
        arena.version = c.version;
        arena.canDie = !c.challenge;
        arena.start = clock().Now().AddDays(-1);
        arena.end = clock().Now().AddDays(1);
        arena.time = c.time;
        KArenaData::KArenaLevel level;
        level.levelIndex = 1;
        level.score = c.won ? 100 : 0;
        arena.arenaLevels = {level};
        // The check reads the arena back from the preferences, so the record goes through its JSON
        // text as it does in the game.
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
        KPlayerPrefs::SetArenaPopupFirstTime(c.firstShown);
        EXPECT_EQ(Queued([&] { map->CheckPopupOpening(); }), c.queued);
    }
    // The editor setting is static and is put back, or later tests would count scores by the
    // editor's rule.
    PlatformInfo::SetEditorForTests(false);
}

TEST_F(MapEntryChecksTest, FriendsAsksAreAnsweredOnce) {
    CompleteLevels(5);
    Arrive();
    // A static request left for the map. The check clears it on queuing the popup, so the second
    // call finds nothing to answer.
    KPopupFacebookFriends::ShouldShowAnswerRequests = true;
    popups->HideAllPopups();
    map->CheckPopupOpening();
    ASSERT_EQ(Top(), PopupType::PopupFacebookFriends);
    EXPECT_EQ(std::any_cast<KPopupFacebookFriends::State>(TopParameters()[0]), KPopupFacebookFriends::State::AnswerAsks);
    // The any_cast above reads the state as an enum, and this entry must be marked as the new
    // popup type to go with it.
    EXPECT_TRUE(popups->popupStack.Top()->isNewType);
    EXPECT_FALSE(KPopupFacebookFriends::ShouldShowAnswerRequests);
    EXPECT_EQ(Queued([&] { map->CheckPopupOpening(); }), Strings{});
}

// ---- Focus, missing records ---------------------------------------------------------------------

TEST_F(MapEntryChecksTest, ComingBackToTheGameStartsAChestThatIsDue) {
    CompleteLevels(12);
    Arrive();
    popups->HideAllPopups();
    SCData chest;
    chest.version = 1;
    // The chest is due on both counts: its start lies a minute back, and its level 11 is below the
    // 12 scored.
    chest.startTime = clock().Now().AddMinutes(-1);
    chest.endTime = clock().Now().AddDays(1);
    chest.duration = engine::TimeSpan::FromHours(2);
    chest.numberOfStarsNeeded = 20;
    chest.afterLevelPassed = 11;
    chest.reward = SCReward{};
    // Stored after the arrival, so the entry checks have not seen it and the return to the game is
    // what starts it.
    StarChest::Instance().SetEventData(chest);
    map->OnApplicationFocus(false);
    EXPECT_EQ(Stack(), Strings{}) << "leaving does nothing";
    map->OnApplicationFocus(true);
    ASSERT_EQ(Stack(), Strings{"PopupStarChestSplash"});
    // The splash is recorded as shown in the event's data, and that is what keeps the second
    // return from queuing it again.
    EXPECT_TRUE(StarChest::IsSplashPopupShown(StarChest::Instance().GetEventData()));
    EXPECT_TRUE(map->activeStarChestCoroutine.IsRunning());
    map->OnApplicationFocus(true);
    EXPECT_EQ(Stack(), Strings{"PopupStarChestSplash"}) << "started once";
}

TEST_F(MapEntryChecksTest, MissingRecordsSkipTheirChecksSilently) {
    // Outside the sticker event's segmentations: its start on first sight would queue its popup.
    KPlayer::SetSegmentation(3);
    // Thirty levels are enough for a normal treasure event, which asks for 25, so the empty list
    // below comes from the missing record and not from the level.
    CompleteLevels(30);
    auto ticket = std::make_shared<SeasonalTicket>();
    ticket->isStarted = ticket->isActive = true;
    ticket->activationStartTime = TimeProvider::Current().UtcNow().AddDays(-1);
    ticket->activationEndTime = TimeProvider::Current().UtcNow().AddDays(1);
    ticket->freeRewards = {Reward::AsStored(RewardType::gold, 1), Reward::AsStored(RewardType::gold, 2)};
    // The ticket is active and within its window, but this test stores no level data for it, so no
    // markers can be placed.
    liveOps->seasonalTicket = ticket;
    Arrive();
    EXPECT_EQ(SeenInOrder(), Strings{});
    EXPECT_FALSE(map->currentSCData);
    EXPECT_FALSE(map->currentCCData);
    EXPECT_TRUE(map->listOfTCInMap.empty());
    EXPECT_TRUE(map->seasonalTicketPins.empty());
    EXPECT_FALSE(map->activeStarChestCoroutine.IsRunning());
}

// ---- Developer tools ----------------------------------------------------------------------------

TEST_F(MapEntryChecksTest, TheDeveloperToolsWorkOnlyWithTheDebugSwitch) {
    CompleteLevels(3);
    Arrive();
    // Called while the switch is off: the count of 3 must not move, and the popup coroutine below
    // must end without opening any.
    map->TestPassLevels();
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 3) << "switched off";
    popups->HideAllPopups();
    map->StartCoroutine(map->OpenAllPopups());
    Frames(5);
    EXPECT_EQ(popups->popupStack.Count(), 0) << "switched off";

    // The switch is a local object, so it stays on for the rest of the test, and the same two
    // tools are tried again.
    testsupport::DebugSwitch debug(true);
    // A copy is taken before the call, so the later comparison is with the old score and not with
    // whatever the call may have written.
    const LevelStats kept = KPlayer::GetLevelScores().at(2);
    map->TestPassLevels();
    // Eight scores are added to the three that were there. The added ones hold 20000 points and 3
    // stars.
    EXPECT_EQ(KPlayer::GetLevelScoresCount(), 11);
    EXPECT_EQ(KPlayer::GetLevelScores().at(7), LevelStats(20000, 3));
    EXPECT_EQ(KPlayer::GetLevelScores().at(2), kept) << "a stored score stays";
    map->StartCoroutine(map->OpenAllPopups());
    Frames(2);
    EXPECT_EQ(popups->popupStack.Count(), 1) << "the first type at once, the next two seconds later";
    // At 60 frames a second, 121 frames last just over the two seconds between popups, so the
    // second has come and the third has not.
    Frames(121);
    EXPECT_EQ(popups->popupStack.Count(), 2);
}

}  // namespace
