// The ranking event's state machine on the manual clock, its saves, the level progress and the
// popups it hands to the map and the home screen.
#include <gtest/gtest.h>

#include <functional>

#include "RankingFixture.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayerPrefs.h"
#include "ranking/ScavangerHunt.h"

using namespace rankingtest;

namespace {

using BoosterState = ReJcDoubleBoosterCore::State;

// Drives ranking events through UpdateState and checks the state, the queued popups and the saves
// that come out. One update takes in a recorded level, if there is one, moves the state by the
// clock and the score, adds popups to popupsToShow and saves the event when a step calls for it.
// ShowPopups later hands that queue to the popup manager, while the sidebar and the icon open
// popups straight from the state. Configured builds an event and also makes it the player's
// current one; a case then overrides the fields it is about.
class KReCoreTest : public RankingTest {};

TEST_F(KReCoreTest, UpdateStateMovesTheEventByItsState) {
    struct Case {
        const char* name;
        // Run inside the loop, not with the table: Configured replaces the player's current event,
        // so an event built earlier would no longer be the current one when its update runs.
        std::function<std::shared_ptr<KReCore>()> setup;
        State state;
        std::vector<PopupType> popups;
        bool saved;
    };
    // The clock moves only when a test advances it, so this value equals the time the updates see,
    // and cases can sit exactly on a boundary or one second off it.
    const auto now = clock().UtcNow();
    std::vector<Case> cases = {
        {"before the window: nothing",
         [&] {
             auto e = Configured(State::Unavailable, 8);
             // ServerId stays 8, so the configured id is newer and only DateStart, one second
             // ahead, holds the event back.
             e->EventID = 7;
             e->DateStart = now.AddSeconds(1);
             return e;
         },
         State::Unavailable, {}, false},
        {"the id already played never restarts", [&] { return Configured(State::Unavailable, 8); }, State::Unavailable, {}, false},
        {"a newer id starts",
         [&] {
             auto e = Configured(State::Unavailable, 8);
             e->EventID = 7;
             return e;
         },
         State::Qualification, {PopupType::PopupReStart}, true},
        {"a journey event restarts in its window",
         [&] {
             auto e = Configured(State::Unavailable, 0);
             // Both ids are 0 here; a journey event starts without needing a newer id.
             e->IsUserJourney = true;
             return e;
         },
         State::Qualification, {PopupType::PopupReStart}, true},
        {"one short of the threshold stays",
         [&] {
             auto e = Configured(State::Qualification);
             e->Score = 99;
             return e;
         },
         State::Qualification, {}, false},
        {"the threshold reached exactly qualifies",
         [&] {
             auto e = Configured(State::Qualification);
             e->Score = 100;
             return e;
         },
         State::Rankings, {PopupType::PopupReQualify, PopupType::PopupReLeaderboardLoading}, true},
        {"a rune race qualifies with its own popup",
         [&] {
             auto e = Configured<RuneRace>(State::Qualification);
             e->QualificationOrnaments = 0;
             return e;
         },
         State::Rankings, {PopupType::PopupRuneRaceInitial}, true},
        {"qualification past its end stays and says so",
         [&] {
             auto e = Configured(State::Qualification);
             // Far above the threshold of 100, yet the event doesn't qualify: a passed end date
             // wins over the score.
             e->Score = 500;
             e->DateEnd = now.AddSeconds(-1);
             return e;
         },
         State::Qualification, {PopupType::PopupReDone}, true},
        {"rankings past the end wait for the results",
         [&] {
             auto e = Configured(State::Rankings);
             e->DateEnd = now.AddSeconds(-1);
             return e;
         },
         State::CalculatingRankings, {PopupType::PopupReNotice}, true},
        {"calculating waits for the backend", [&] { return Configured(State::CalculatingRankings); },
         State::CalculatingRankings, {}, false},
        {"a reward held exactly three days is loaded",
         [&] {
             auto e = Configured(State::RewardReady);
             // The three days are inclusive: an end exactly three days ago still counts, and one
             // more second, as in the last case, drops the reward.
             e->DateEnd = now.AddDays(-3);
             e->RewardCollected = false;
             // Differs from the event's id 7, which marks the reward as not loaded yet; loading
             // sets it to 7, and with that value the next case is offered nothing.
             e->LastClaimedRewardId = 6;
             // Places count from 0, so this is the first place.
             e->RewardLeaderboardPosition = 0;
             return e;
         },
         State::RewardReady, {PopupType::PopupReLeaderboardLoading}, true},
        {"a reward already loaded for this id is not offered again",
         [&] {
             auto e = Configured(State::RewardReady);
             e->DateEnd = now.AddDays(-1);
             e->RewardCollected = false;
             e->LastClaimedRewardId = 7;
             return e;
         },
         State::RewardReady, {}, false},
        {"a second later the reward is gone",
         [&] {
             auto e = Configured(State::RewardReady);
             e->DateEnd = now.AddDays(-3).AddSeconds(-1);
             e->Rewards = {{KDailyPrizeData::DPItemType::infinity_lives, 10, 0}};
             return e;
         },
         State::Unavailable, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture collects saves across the whole test, so each case has to start from an
        // empty list.
        reSaves.clear();
        std::shared_ptr<KReCore> event = c.setup();
        event->UpdateState(false, -1, -1);
        EXPECT_EQ(event->State, c.state);
        EXPECT_EQ(Pending(*event), c.popups);
        EXPECT_EQ(reSaves.size(), c.saved ? 1u : 0u);
        if (c.state == State::Unavailable && c.saved) { EXPECT_TRUE(event->Rewards.empty()); }
        // Selected by the start of the case's name: after a rename these checks would be skipped
        // without a failure.
        if (std::string(c.name).starts_with("a reward held")) {
            EXPECT_FALSE(event->Rewards.empty()) << "the reward of the first place";
            EXPECT_EQ(event->LastClaimedRewardId, 7);
        }
    }
}

TEST_F(KReCoreTest, QualifyingRecordsItAndOpensTheBoostersWindow) {
    auto event = Configured(State::Unavailable, 8);
    // Configured set both ids to 8; lowering EventID makes the configured id the newer one, which
    // starts the event.
    event->EventID = 7;
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->reJcDoubleBoosterCore.state, BoosterState::Inactive) << "Init on the start";
    EXPECT_EQ(CallsOf("EvJewelCarnivalStarted").size(), 1u);
    ASSERT_EQ(SentRecords("event_started").size(), 1u);
    EXPECT_EQ(SentRecords("event_started")[0].data["event_type"], "Ranking");
    EXPECT_EQ(SentRecords("event_started")[0].data["event_name"], "JewelCarnival");

    event->popupsToShow.clear();
    // The level's 100 points are added before the threshold is checked, so the same call that
    // records the level moves the event to Rankings.
    event->UpdateState(true, 81, 100);
    EXPECT_EQ(event->State, State::Rankings);
    EXPECT_TRUE(event->ShowLeaguesPopupLater);
    EXPECT_EQ(CallsOf("EvJewelCarnivalQualified").size(), 1u);
    ASSERT_EQ(SentRecords("event_qualified").size(), 1u);
    EXPECT_EQ(SentRecords("event_qualified")[0].data["event_type"], "MapNormal");
    EXPECT_EQ(SentRecords("event_qualified")[0].data["event_name"], "JewelCarnival");
    EXPECT_EQ(event->reJcDoubleBoosterCore.ActivationTime,
              clock().UtcNow().Ticks() + KGameSettings::ReJcDoubleBoosterStartDelay);
}

TEST_F(KReCoreTest, QualificationPastItsEndQueuesTheDonePopupOnEveryUpdate) {
    auto event = Configured(State::Qualification);
    event->DateEnd = clock().UtcNow().AddSeconds(-1);
    for (int update = 0; update < 3; ++update) {
        // Emptied before each round, so what is pending afterwards was queued by that update
        // alone.
        event->popupsToShow.clear();
        event->UpdateState(false, -1, -1);
        EXPECT_EQ(Pending(*event), std::vector<PopupType>{PopupType::PopupReDone});
        EXPECT_EQ(event->State, State::Qualification);
    }
    // Without leagues nothing is said, but the event is still saved.
    auto hunt = Configured<ScavangerHunt>(State::Qualification);
    hunt->DateEnd = clock().UtcNow().AddSeconds(-1);
    reSaves.clear();
    hunt->UpdateState(false, -1, -1);
    EXPECT_TRUE(hunt->popupsToShow.empty());
    EXPECT_EQ(reSaves.size(), 1u);
}

TEST_F(KReCoreTest, LeavingTheRankingsEndsTheBooster) {
    auto event = Configured(State::Rankings);
    event->reJcDoubleBoosterCore.state = BoosterState::Activated;
    event->DateEnd = clock().UtcNow().AddSeconds(-1);
    // Moving on to CalculatingRankings ends an activated booster in the same update and reports
    // its end once.
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->reJcDoubleBoosterCore.state, BoosterState::Ended);
    EXPECT_EQ(CallsOf("JewelCarnivalDoubleBoosterEnded").size(), 1u);
}

TEST_F(KReCoreTest, AChangedPlaceQueuesTheLeaderboardOnlyWhileNothingIsPending) {
    struct Case {
        const char* name;
        // The place before the update, counted from 0: the player leads after scoring, so 49 means
        // a move and 0 means none.
        int32_t lastPosition;
        bool recordedLevel;
        bool somethingPending;
        bool queued;
    } cases[] = {
        {"moved after a level", 49, true, false, true},
        {"the same place", 0, true, false, false},
        {"no level recorded since", 49, false, false, false},
        {"another popup waits", 49, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Configured(State::Rankings);
        event->LastPlayerPosition = c.lastPosition;
        if (c.somethingPending) event->popupsToShow = {{PopupType::PopupReStart, {}}};
        // The player alone with bots scoring 1 leads the board.
        event->UpdateState(c.recordedLevel, c.recordedLevel ? 81 : -1, 30);
        // Looks at the last entry, because a popup that was already waiting stays in front; in
        // that case the last one is still PopupReStart.
        const bool queued = !event->popupsToShow.empty() && event->popupsToShow.back().first == event->LeaderBoardPopup();
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(event->LastPlayerPosition, c.lastPosition) << "left to the leaderboard popup";
    }
}

TEST_F(KReCoreTest, WithRankingsDisabledTheEventIsResetAndNothingSaved) {
    auto event = Configured(State::Rankings);
    event->Score = 300;
    event->CurrentProgress = {1, 1};
    event->Rewards = {{KDailyPrizeData::DPItemType::potion, 5, 0}};
    KGameSettings::ReDisabled = true;
    KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, "");
    // The level passed in is dropped with the rest: Score ends at 0, not at 340 or 40.
    event->UpdateState(true, 82, 40);
    EXPECT_EQ(event->State, State::Unavailable);
    EXPECT_EQ(event->DateStart, engine::DateTime::MinValue);
    EXPECT_EQ(event->DateEnd, engine::DateTime::MinValue);
    EXPECT_EQ(event->Score, 0);
    // StartLevel 1 with MaxLevel 0 leaves a window without levels, as MaxLevel is exclusive.
    EXPECT_EQ(event->StartLevel, 1);
    EXPECT_EQ(event->MaxLevel, 0);
    EXPECT_TRUE(event->CurrentProgress.empty());
    EXPECT_TRUE(event->Rewards.empty());
    EXPECT_TRUE(reSaves.empty());
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT), "");
}

TEST_F(KReCoreTest, ANewerConfiguredIdResetsTheOldProgressFirst) {
    auto event = Configured(State::RewardReady, 9);
    event->EventID = 8;
    event->Score = 700;
    event->CurrentProgress = {1, 1, 1};
    // One update does both steps: it clears what id 8 left behind and starts id 9, so the event
    // doesn't stay Unavailable until another update.
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, State::Qualification);
    EXPECT_EQ(event->EventID, 9);
    EXPECT_EQ(event->Score, 0);
    EXPECT_TRUE(event->CurrentProgress.empty());
}

TEST_F(KReCoreTest, EachSaveStoresTheEventThenThePlayerThenSyncs) {
    auto event = Configured(State::Qualification);
    event->UpdateState(true, 81, 30);
    ASSERT_EQ(reSaves.size(), 1u);
    // The fixture reads the stored record at the moment the player save starts, so finding the 30
    // points there proves the event was written first.
    EXPECT_NE(reSaves[0].storedRecord.find("\"Score\":30"), std::string::npos) << "stored before the player";
    EXPECT_FALSE(reSaves[0].syncStarted) << "the sync comes last";
    // Either flag shows that the sync was started; it may already have failed by the time the
    // update returns.
    EXPECT_TRUE(event->IsReSyncInProgress || event->HasReSyncFailed);
}

TEST_F(KReCoreTest, TheTwentiethLevelOfAJourneyEndsItsWindowAtOnce) {
    auto event = Configured(State::Rankings, 0);
    event->IsUserJourney = true;
    event->EventID = 0;
    event->UpdateState(true, 99, 20);
    EXPECT_EQ(event->DateEnd, clock().UtcNow().AddDays(2)) << "the 19th level";
    // Level 100, slot 19. The end moves to the current time, but an end equal to now is not yet
    // past, so the state changes only after the clock advances.
    event->UpdateState(true, event->StartLevel + 19, 20);
    EXPECT_EQ(event->DateEnd, clock().UtcNow());
    EXPECT_EQ(event->State, State::Rankings);
    clock().Advance(1);
    event->UpdateState(false, -1, -1);
    EXPECT_EQ(event->State, State::CalculatingRankings);
}

TEST_F(KReCoreTest, TheAllLevelsDonePopupCrownsANarrowWindowOnce) {
    struct Case {
        const char* name;
        // The popup still comes at a width of 59 and no longer at 60.
        int32_t width;   // MaxLevel - StartLevel
        bool replay;     // the last level was already completed
        bool popup;
    } cases[] = {
        {"three levels", 3, false, true},
        {"sixty levels", 59, false, true},
        {"sixty-one levels", 60, false, false},
        {"a replay completes nothing new", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto race = Configured<RuneRace>(State::Rankings);
        race->MaxLevel = race->StartLevel + c.width;
        race->CurrentProgress.assign(static_cast<size_t>(c.width), 1);
        const int32_t last = race->MaxLevel - 1;
        // Opens just the last slot, so recording that level is what fills the window; in the
        // replay case it is already 1 and nothing new is completed.
        if (!c.replay) race->CurrentProgress.back() = 0;
        EXPECT_TRUE(race->RecordProgress(last, 0));
        EXPECT_EQ(Pending(*race), c.popup ? std::vector<PopupType>{PopupType::PopupReMoreLevels} : std::vector<PopupType>{});
    }
    auto race = Configured<RuneRace>(State::Rankings);
    EXPECT_FALSE(race->RecordProgress(-1, 5));
    // A rune race has 200 slots: this level is 201 below the start, and -201 + 200 gives slot -1,
    // which is refused.
    EXPECT_FALSE(race->RecordProgress(race->StartLevel - 201, 5)) << "a level without slot";
}

TEST_F(KReCoreTest, LevelsCrownsAndTheNextPlayableLevel) {
    auto race = Configured<RuneRace>(State::Rankings);
    race->StartLevel = 5;
    race->MaxLevel = 8;
    race->CurrentProgress = {1, 0, 1};  // levels 5, 6, 7
    // A crown starts at 4 and loses one per fail but doesn't go below 1: one fail on level 6 gives
    // 3, five on level 7 give 1. The level -1 returns the second argument, here 9.
    race->FailCounter = {{6, 1}, {7, 5}};
    struct Case {
        int32_t level;
        bool completed;
        int32_t crown;
    } cases[] = {{5, true, 4}, {6, false, 3}, {7, true, 1}, {8, false, 4}, {-1, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(race->IsLevelCompleted(c.level), c.completed);
        EXPECT_EQ(race->GetCrown(c.level, 9), c.crown);
    }
    EXPECT_EQ(race->GetNextPlayablelevel(), 6);
    // A 2 counts as done just like a 1, so the window is full and the search goes on at level 1.
    race->CurrentProgress[1] = 2;
    EXPECT_EQ(race->GetNextPlayablelevel(), 1) << "then the levels before the window";
    race->CurrentProgress.resize(200, 0);
    // With StartLevel 5, level 1 has slot 1 - 5 + 200 = 196 and level 4 has 199. Slots 3 to 195
    // stay 0 but aren't offered, since their levels start at MaxLevel, outside the window.
    for (int32_t slot = 196; slot <= 199; ++slot) race->CurrentProgress[static_cast<size_t>(slot)] = 1;  // levels 1 .. 4
    EXPECT_EQ(race->GetNextPlayablelevel(), -1);
    // Level 6 is open again, so the -1 below is due to the state.
    race->CurrentProgress[1] = 0;
    race->State = State::CalculatingRankings;
    EXPECT_EQ(race->GetNextPlayablelevel(), -1) << "only while qualifying or ranking";
}

TEST_F(KReCoreTest, ShowPopupsHandsEveryPairInOrderAndSkipsTheAvatarsPopup) {
    auto event = Configured(State::Rankings);
    // A static flag: it outlives the test, so it is set to false both here and at the end.
    KPlayerAvatar::skipOpenPopup = false;
    EXPECT_FALSE(event->ShowPopups());
    EXPECT_FALSE(KPlayerAvatar::skipOpenPopup);
    event->popupsToShow = {{PopupType::PopupReQualify, {}}, {PopupType::PopupReLeaderboardLoading, {}}};
    EXPECT_TRUE(event->ShowPopups());
    EXPECT_TRUE(KPlayerAvatar::skipOpenPopup);
    EXPECT_TRUE(event->popupsToShow.empty());
    const auto stack = Stack();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupReQualify));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupReLeaderboardLoading));
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupReQualify) << "the first shows, the second waits";
    KPlayerAvatar::skipOpenPopup = false;
}

TEST_F(KReCoreTest, TheSidebarAndTheIconOpenThePopupOfTheState) {
    struct Case {
        const char* name;
        State state;
        bool runeRace;
        PopupType sidebar;
        PopupType icon;
    } cases[] = {
        {"unavailable", State::Unavailable, false, PopupType::None, PopupType::None},
        {"qualification", State::Qualification, false, PopupType::PopupLevelPlay, PopupType::PopupReStart},
        {"rankings", State::Rankings, false, PopupType::PopupLevelPlay, PopupType::PopupReLeaderboardLoading},
        {"rune race rankings", State::Rankings, true, PopupType::PopupReLeaderboardLoading,
         PopupType::PopupReLeaderboardLoading},
        {"calculating", State::CalculatingRankings, false, PopupType::PopupReNotice, PopupType::PopupReNotice},
        {"reward", State::RewardReady, false, PopupType::PopupReLeaderboardLoading, PopupType::PopupReLeaderboardLoading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KReCore> event = c.runeRace ? std::shared_ptr<KReCore>(Configured<RuneRace>(c.state))
                                                    : std::shared_ptr<KReCore>(Configured(c.state));
        event->CurrentProgress = {1, 1};  // levels 81 and 82 done
        // A value other than 83, so the check below shows that the click itself set the level.
        KMetaData::CurrentLevel(3);
        manager->HideAllPopups();
        event->SideBarClicked();
        const auto top = manager->popupStack.Top();
        EXPECT_EQ(top ? top->type : PopupType::None, c.sidebar);
        // The rune race opens its leaderboard instead of the level popup but still picks the next
        // playable level, so it is held to the same checks.
        if (c.sidebar == PopupType::PopupLevelPlay || c.runeRace) {
            EXPECT_EQ(KMetaData::CurrentLevel(), 83);
            ASSERT_EQ(top->param.size(), 1u);
            EXPECT_EQ(std::any_cast<int32_t>(top->param[0]), 83);
        }
        manager->HideAllPopups();
        event->IconClicked();
        const auto iconTop = manager->popupStack.Top();
        EXPECT_EQ(iconTop ? iconTop->type : PopupType::None, c.icon);
        manager->HideAllPopups();
    }
}

TEST_F(KReCoreTest, TheCurrencyIsNamedAfterTheSkin) {
    using Skin = KSpecialSkinEdition::SkinType;
    struct Case {
        Skin skin;
        const char* carnival;
        const char* race;
    } cases[] = {
        {Skin::SUMMER, "Shell", "Rune"},
        {Skin::WINTER, "Mistletoe", "Rune"},
        {Skin::VALENTINES, "Heart", "Rune"},
        {Skin::EASTER, "Jewel", "Rune"},
        {Skin::SPRING, "JewelCarnivalDefaultCurrency", "BlossomRune"},
        {Skin::NORMAL, "JewelCarnivalDefaultCurrency", "Rune"},
    };
    JewelCarnival carnival;
    RuneRace race;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.skin));
        // The name follows the current skin at each call, so the same two events serve every row.
        KGameSettings::Skin = c.skin;
        EXPECT_EQ(carnival.GetRankingEventCurrencyName(), c.carnival);
        EXPECT_EQ(race.GetRankingEventCurrencyName(), c.race);
    }
}

TEST_F(KReCoreTest, TheBoostersActivationLeavesItADayBeforeTheEnd) {
    const int64_t delay = KGameSettings::ReJcDoubleBoosterStartDelay;
    const int64_t day = KGameSettings::ReJcDoubleBoosterDuration;
    const int64_t now = clock().UtcNow().Ticks();
    struct Case {
        const char* name;
        int64_t endFromNow;
        BoosterState state;
        int64_t activation;
    } cases[] = {
        {"plenty of time: after the delay", 3 * day, BoosterState::Inactive, now + delay},
        {"less than a day left: a day before the end", day / 2, BoosterState::Inactive, now + day / 2 - day},
        {"the delay overruns the end: now", delay / 2, BoosterState::Inactive, now},
        {"a disabled booster keeps none", 3 * day, BoosterState::Disabled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Configured(State::Rankings);
        event->DateEnd = engine::DateTime(now + c.endFromNow, engine::DateTimeKind::Utc);
        event->reJcDoubleBoosterCore.state = c.state;
        // With half a day left the end is now + day / 2, and a day earlier is now - day / 2, a
        // time already past. When even the delay doesn't fit before the end, the time is now
        // instead.
        event->reJcDoubleBoosterCore.SetActivationTime();
        EXPECT_EQ(event->reJcDoubleBoosterCore.ActivationTime, c.activation);
        EXPECT_EQ(event->reJcDoubleBoosterCore.state, c.state) << "the state waits for the update's save";
    }
    // Only a jewel carnival's booster wakes.
    auto race = Configured<RuneRace>(State::Qualification);
    // Init decides by the kind of event: a rune race's booster ends up Disabled, where a starting
    // carnival's becomes Inactive.
    race->reJcDoubleBoosterCore.Init();
    EXPECT_EQ(race->reJcDoubleBoosterCore.state, BoosterState::Disabled);
}

}  // namespace
