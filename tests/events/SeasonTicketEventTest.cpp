// The season ticket on the manual clock: its records, start, activity and end, the level window,
// and new seasons from the backend.
#include <gtest/gtest.h>

#include "events/SeasonTicketSupport.h"
#include "foundation/Notifier.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "gameplay/LevelType.h"
#include "player/KPlayerPrefs.h"

namespace {

using namespace seasonticket_test;
using engine::DateTime;

// Runs the season ticket both through the live-ops service and through its own methods, then
// checks the held season, the static ticket data, and the text both leave in the player
// preferences. CompleteLevels sets the player's progress, Hold puts a season into the service, and
// Data reaches the ticket data that goes with it. Tests that start a season themselves take it
// from Hold(false). Season record and ticket data are stored apart and tied by a version number,
// so several tests let the two disagree. Table-driven tests set their state anew in each case,
// because the static flags and data carry over.
class SeasonTicketEventTest : public SeasonTicketTest {};

TEST_F(SeasonTicketEventTest, ADefaultEventIsExpiredAndNeverStarts) {
    // Settled data and 40 completed levels, twice the minimum of 20, remove the other obstacles,
    // so that expiry is what keeps the default event from starting.
    SeasonalTicket::isRemoteDataReceived = true;
    CompleteLevels(40);
    SeasonalTicket event = SeasonalTicket::LoadEventFromPlayerPrefs();
    EXPECT_EQ(event.liveEventType, LiveEventType::SeasonalTicket);
    EXPECT_EQ(event.minLevel, 20);
    EXPECT_TRUE(event.IsEventExpired());
    EXPECT_FALSE(event.IsTimeForEventToStart());
    EXPECT_FALSE(event.CanEventStart());
    EXPECT_EQ(event.eventEndTime, event.activationEndTime);
}

TEST_F(SeasonTicketEventTest, TheSeasonStartsOnlyOnceTheTicketDataIsSettled) {
    CompleteLevels(25);
    // Each refused case differs from the accepted one in a single condition: the settled flag in
    // the first, the level count in the last, where 19 is too few.
    const struct {
        const char* name;
        bool settled;
        int32_t levels;
        bool started;
    } cases[] = {
        {"before the backend's answer, inside the window", false, 25, false},
        {"settled, enough levels", true, 25, true},
        {"settled, below the minimum level", true, 19, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, the start popup queued by the second case would still be found in the
        // third.
        manager->popupStack.Clear();
        // An open popup in front keeps the start popup waiting in the queue, where IsQueued can
        // find it.
        manager->ShowPopupNow(PopupType::PopupBlocker);
        SeasonalTicket& season = Hold(false);
        SeasonalTicket::isRemoteDataReceived = c.settled;
        CompleteLevels(c.levels);
        liveOps->CheckLegacyLiveOpsActivation();
        EXPECT_EQ(season.isStarted, c.started);
        EXPECT_EQ(IsQueued(PopupType::PopupSeasonalTicketStart), c.started);
    }
}

TEST_F(SeasonTicketEventTest, TheLevelWindow) {
    // The fixture's game has N = 450 levels.
    const int32_t N = 450;
    // A full window holds 100 levels. With 420 of 450 completed, just 421 to 450 are left, which
    // is 30, so 70 stay in remainingLevels. Playing level 450 then moves the window to 330 to 399,
    // exactly those 70, and the remainder drops to 0. With every level completed, the window is
    // 331 to 430.
    const struct {
        const char* name;
        int32_t completed;
        int32_t storedFirst, storedLast;  // 0: computed at the start
        int32_t playLevel;                // 0: nothing played
        int32_t first, last, remaining;
    } cases[] = {
        {"D completed, N = D + 30", N - 30, 0, 0, 0, N - 29, N, 70},
        {"playing N moves the window back", N - 30, 0, 0, N, N - 120, N - 51, 0},
        {"every level completed", N, 0, 0, 0, N - 119, N - 20, 0},
        {"a stored 50-level window grows to 100", 200, 201, 250, 0, 201, 300, 0},
        {"a grown window past the end", 200, 420, 469, 0, N - 99, N, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.completed);
        Hold(false);
        SeasonalTicketLevelData& levels = Data().levelData;
        // A stored window is enlarged by the regular status update, not by a new calculation. 201
        // to 250 keeps its start and ends at 300; 420 to 469 would run past level 450, so it
        // becomes the last hundred, 351 to 450.
        if (c.storedFirst) {
            levels.SetAvailableLevels(c.storedFirst, c.storedLast);
            liveOps->seasonalTicket->UpdateAndCheckActiveStatus();
        } else {
            levels.CalculatePlayableLevels();
        }
        if (c.playLevel) levels.LevelPlayed(c.playLevel, true);
        EXPECT_EQ(levels.firstLevel, c.first);
        EXPECT_EQ(levels.lastLevel, c.last);
        EXPECT_EQ(levels.remainingLevels, c.remaining);
    }
}

// The shipped game has fewer levels than a window reaches back: its first level stays at 1.
TEST_F(SeasonTicketEventTest, AWindowOnTheShippedGameNeverStartsBelowLevelOne) {
    chapters.SetLevelCount(80);
    CompleteLevels(80);
    Hold(false);
    SeasonalTicketLevelData& levels = Data().levelData;
    // With all 80 levels completed, N - 119 would be -39, so the start is raised to 1, while the
    // end stays at N - 20 = 60.
    levels.CalculatePlayableLevels();
    EXPECT_EQ(levels.firstLevel, 1);
    EXPECT_EQ(levels.lastLevel, 60);
    EXPECT_EQ(levels.NextLevelToPlay(), 1);

    CompleteLevels(60);
    levels.CalculatePlayableLevels();
    EXPECT_EQ(levels.firstLevel, 61);
    // The window 61 to 80 covers 20 levels and leaves 80 to come. Counted from N - 120 = -40,
    // those 80 end at 39, and the start is then raised to 1, so the moved window is shorter than
    // the remainder.
    levels.LevelPlayed(80, true);
    EXPECT_EQ(levels.firstLevel, 1);
    EXPECT_EQ(levels.lastLevel, 39);
}

TEST_F(SeasonTicketEventTest, LevelsPlayedInTheWindow) {
    Hold();
    SeasonalTicketLevelData& levels = Data().levelData;
    levels.SetAvailableLevels(10, 12);
    // An entry of 0 is a level played but not won, 1 a win after a loss, and 2 a win at the first
    // try. A loss after a win does not lower the entry, and a level outside 10 to 12 gets none.
    const struct {
        const char* name;
        std::vector<bool> plays;  // completed or not, in order, on level 11
        int32_t level;
        std::optional<int32_t> entry;
    } cases[] = {
        {"a loss then a win", {false, true}, 11, 1},
        {"a first-try win", {true}, 11, 2},
        {"a loss after a win", {true, false}, 11, 2},
        {"a loss alone", {false}, 11, 0},
        {"outside the window", {true}, 13, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whether a win counts as a first try depends on the entry already there, so each case
        // starts from an empty map.
        levels.levelProgress.clear();
        for (bool completed : c.plays) levels.LevelPlayed(c.level, completed);
        auto found = levels.levelProgress.find(c.level);
        // An absent entry is turned into nullopt so that it cannot be mistaken for the stored 0 of
        // a lost level.
        EXPECT_EQ(found == levels.levelProgress.end() ? std::nullopt : std::optional<int32_t>(found->second), c.entry);
    }
    auto stored = engine::JsonRecord::Parse<SeasonalTicketData>(KPlayerPrefs::GetSeasonalTicketData());
    ASSERT_TRUE(stored) << "each play saves the ticket data";
    EXPECT_EQ(stored->levelData.lastLevel, 12);

    // With each level of the window won, the next level is 13, one past the end. An entry of 0
    // does not count as won, so level 11 comes up again once it is set back.
    levels.levelProgress = {{10, 2}, {11, 1}, {12, 2}};
    EXPECT_EQ(levels.NextLevelToPlay(), 13);
    levels.levelProgress[11] = 0;
    EXPECT_EQ(levels.NextLevelToPlay(), 11);
}

TEST_F(SeasonTicketEventTest, WonWindowLevelsAreReportedByTheLevelPassedMessage) {
    Hold();
    Data().levelData.SetAvailableLevels(1, 100);
    // Sends a win the way the game reports it, with just the level and the arena flag varying.
    auto passed = [this](int32_t level, bool arena) {
        liveOps->OnLevelPassedForSeasonalTicket(
            CustomEventSystem::LevelPassedMessage(nullptr, level, LevelType::DESTROY_ALL, arena, true, false));
    };
    passed(5, false);
    passed(6, true);
    // The loss goes in directly, so the win reported next is no first try and must be recorded as
    // 1.
    Data().levelData.LevelPlayed(7, false);
    passed(7, false);
    // Comparing the whole map also proves that the arena win on level 6 left no entry.
    EXPECT_EQ(Data().levelData.levelProgress, (std::map<int32_t, int32_t>{{5, 2}, {7, 1}}));
    liveOps->seasonalTicket->isActive = false;
    passed(8, false);
    EXPECT_FALSE(Data().levelData.levelProgress.contains(8)) << "not while the season cannot progress";
}

TEST_F(SeasonTicketEventTest, TicketDataFollowsTheHeldSeason) {
    SeasonalTicket& season = Hold(false);
    SeasonalTicketData older(2);
    older.currentRewardLevel = 2;
    // The setter compares the data's version with the held season: 2 against 3 makes it drop the
    // old progress. The direct assignment further down bypasses that comparison.
    SeasonalTicket::SetSeasonalTicketData(older);
    EXPECT_EQ(Data().versionNumber, 3) << "data of another season: fresh data of this one";
    EXPECT_EQ(Data().currentRewardLevel, 0);
    auto stored = engine::JsonRecord::Parse<SeasonalTicketData>(KPlayerPrefs::GetSeasonalTicketData());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->versionNumber, 3) << "and saved";

    // Found at the start (the season record was replaced since): progress kept, number re-stamped.
    SeasonalTicket::seasonalTicketData = older;
    // The settled flag and 30 completed levels meet the start conditions, so StartEvent meets the
    // older data while it is still in place.
    SeasonalTicket::isRemoteDataReceived = true;
    CompleteLevels(30);
    ASSERT_TRUE(season.CanEventStart());
    season.StartEvent();
    EXPECT_EQ(Data().versionNumber, 3);
    // Reward level 2 survives the start, unlike in the setter's case above, where it fell back to
    // 0.
    EXPECT_EQ(Data().currentRewardLevel, 2);

    // A ticket counts when three things hold: the data exists, its flag is set, and its version is
    // the season's. The checks below take away the version and then the data.
    Data().isTicketActive = true;
    EXPECT_TRUE(season.IsTicketActive());
    Data().versionNumber = 2;
    EXPECT_FALSE(season.IsTicketActive()) << "a ticket of an earlier season never counts";
    SeasonalTicket::seasonalTicketData.reset();
    EXPECT_FALSE(season.IsTicketActive());
}

TEST_F(SeasonTicketEventTest, EventStartedSavesReportsAndQueuesTheStartPopup) {
    SeasonalTicket& season = Hold(false);
    int started = 0;
    // The listener holds a reference to the local counter, so it must be removed by its token
    // before the test ends; a later start would otherwise write to a dead variable. The type check
    // leaves other live events out of the count.
    const uint64_t token = LiveEvent::OnEventStart.AddListener([&](const LiveEvent& e) {
        if (e.liveEventType == LiveEventType::SeasonalTicket) ++started;
    });
    manager->ShowPopupNow(PopupType::PopupBlocker);
    season.EventStarted();
    EXPECT_TRUE(season.isStarted && season.isActive);
    // Exact equality is possible because the clock is moved by hand.
    EXPECT_EQ(season.timeStarted, clock().Now());
    LiveEvent::OnEventStart.RemoveListener(token);
    EXPECT_EQ(started, 1);
    // The record is read back from the preferences, which shows that the start was saved and not
    // just set on the object in memory.
    auto record = SeasonalTicket::Parse(SeasonalTicket::GetPlayerPrefsData());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isStarted);
    EXPECT_FALSE(KPlayerPrefs::GetSeasonalTicketData().empty());
    ASSERT_EQ(CallsOf("EvSeasonalTicketStarted").size(), 1u);
    const auto records = SentRecords("event_started");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data["event_name"], "SeasonalTicket");
    EXPECT_EQ(records[0].data["event_type"], "MapNormal");
    EXPECT_TRUE(IsQueued(PopupType::PopupSeasonalTicketStart));
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupBlocker) << "queued behind what is open";
}

TEST_F(SeasonTicketEventTest, ActivityEndAndThePostEndPeriod) {
    // Expiry opens a post-end period in which the season is inactive but still in the scene; it is
    // on at 1 hour past the end and over at 49. Claiming all four rewards of both tracks at stage
    // 3 ends the season early, with no such period. One complete track is not sufficient, as the
    // last row shows.
    const struct {
        const char* name;
        double hoursPastEnd;  // negative: before the end
        int32_t stage;
        std::vector<int32_t> freeClaimed, ticketClaimed;
        bool active, ended, postEnd, inScene;
    } cases[] = {
        {"running", -24, 1, {}, {}, true, false, false, true},
        {"expired: the post-end period", 1, 1, {}, {}, false, true, true, true},
        {"past the post-end period", 49, 1, {}, {}, false, true, false, false},
        {"last stage, all claimed: ends", -24, 3, {0, 1, 2, 3}, {0, 1, 2, 3}, false, true, false, false},
        {"last stage, rewards left", -24, 3, {0, 1, 2, 3}, {0}, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new season for each case, so that one ended by an earlier row does not affect the
        // next.
        SeasonalTicket& season = Hold();
        // The sign is turned round: -24 puts the end 24 hours ahead, and 49 puts it 49 hours back.
        season.activationEndTime = clock().UtcNow().AddHours(-c.hoursPastEnd);
        Data().currentRewardLevel = c.stage;
        Data().claimedFreeRewardIndexes = c.freeClaimed;
        Data().claimedTicketRewardIndexes = c.ticketClaimed;
        // The update runs before the other checks, so hasEnded and the scene state are read after
        // the season has had its chance to end.
        EXPECT_EQ(season.UpdateAndCheckActiveStatus(), c.active);
        EXPECT_EQ(season.hasEnded, c.ended);
        EXPECT_EQ(season.IsEventInPostEndPeriod(), c.postEnd);
        EXPECT_EQ(season.IsEventActiveInScene(), c.inScene);
        EXPECT_EQ(season.CanPlayerProgress(), c.active);
    }
}

TEST_F(SeasonTicketEventTest, TheCurrencyNameFollowsTheSeasonalSkin) {
    using Skin = KSpecialSkinEdition::SkinType;
    // The normal skin has no currency of its own here and gets the default name.
    const std::pair<Skin, const char*> cases[] = {
        {Skin::WINTER, "SnowFlake"},       {Skin::VALENTINES, "Rose"},
        {Skin::EASTER, "Bunny"},           {Skin::LIORAS_BIRTHDAY, "Hat"},
        {Skin::NORMAL, "SeasonalTicketDefaultCurrency"},
    };
    for (const auto& [skin, name] : cases) {
        KGameSettings::Skin = skin;
        EXPECT_EQ(SeasonalTicket::GetSeasonalTicketCurrencyName(), name);
    }
}

TEST_F(SeasonTicketEventTest, ANewSeasonIsTakenUnderTheVersionRuleWithAKnownCreature) {
    SeasonalTicket stored = Season(clock().UtcNow());
    // The stored season must be running: that is what holds back a merely later version and makes
    // the forced version matter.
    stored.isActive = true;
    SeasonalTicket::SetPlayerPrefsData(engine::JsonRecord::ToText(stored));
    liveOps->ReloadSeasonalTicket();
    auto delivered = [&](int32_t version, int32_t forced, int32_t type, int32_t subtype) {
        SeasonalTicket next = Season(clock().UtcNow());
        next.versionNumber = version;
        next.minimumForcedVersionNumber = forced;
        next.beastRewardType = type;
        next.beastRewardSubtype = subtype;
        return engine::JsonRecord::ToText(next) + " ";  // stored verbatim: the space stays
    };
    // A pair that the hatching event knows, so the first two cases depend on the version numbers
    // alone.
    const int32_t earth = static_cast<int32_t>(BeastType::Earth), bear = static_cast<int32_t>(BeastSubType::Bear);
    const struct {
        const char* name;
        std::string text;
        bool taken;
    } cases[] = {
        {"a later season while the stored one runs", delivered(4, 0, earth, bear), false},
        {"forced past the stored season", delivered(4, 4, earth, bear), true},
        {"an undefined creature subtype", delivered(5, 5, earth, 99), false},
        {"a creature the hatching event does not know", delivered(5, 5, earth, 0), false},
        {"unreadable text", "{broken", false},
    };
    // The order of the cases matters. The second one stores version 4, so the creature cases after
    // it use 5 for both numbers: the version rule would let them through, and the creature is what
    // gets them refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew in each case, because a refused delivery must leave the text exactly as the
        // case found it.
        const std::string before = SeasonalTicket::GetPlayerPrefsData();
        liveOps->SetLegacyLiveOpsData(c.text, LiveEventType::SeasonalTicket);
        EXPECT_EQ(SeasonalTicket::GetPlayerPrefsData(), c.taken ? c.text : before);
        if (c.taken) {
            EXPECT_EQ(liveOps->seasonalTicket->versionNumber, 4) << "the held season is reloaded";
        }
    }
}

TEST_F(SeasonTicketEventTest, TheTestEventOpensAWindowAroundNowAsTheNextSeason) {
    // The stored window opened around a month ago, so the dates checked below cannot come from it.
    // Its version, 3, does matter: the test event takes the next number, 4.
    SeasonalTicket stored = Season(clock().UtcNow().AddDays(-30));
    SeasonalTicket::SetPlayerPrefsData(engine::JsonRecord::ToText(stored));
    SeasonalTicket::SetTestEvent();
    ASSERT_TRUE(liveOps->seasonalTicket);
    const SeasonalTicket& test = *liveOps->seasonalTicket;
    EXPECT_EQ(test.versionNumber, 4);
    EXPECT_EQ(test.activationStartTime, clock().UtcNow().AddDays(-1));
    EXPECT_EQ(test.activationEndTime, clock().UtcNow().AddDays(1));
    EXPECT_EQ(test.minLevel, 0);
    // 48 hours is exactly the span from one day back to one day ahead, and the minimum level of 0
    // admits a player with no progress.
    EXPECT_EQ(test.durationHours, 48);
}

}  // namespace
