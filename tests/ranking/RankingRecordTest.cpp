// The ranking event's stored record, the loader by kind, the configuration and the journey
// templates.
#include <gtest/gtest.h>

#include "RankingFixture.h"
#include "engine/Log.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayerPrefs.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/UserJourneyActivator.h"

using namespace rankingtest;

namespace {

// Reads the text kept under the ranking event's key and parses it, so the tests see what was
// written and not what the event holds in memory. Text that does not parse gives a default value
// here, and the expectations on its members then fail.
engine::Json Stored() {
    auto parsed = engine::JsonRecord::ParseText(KPlayerPrefs::GetString(KPlayerPrefs::RANKINGEVENT));
    return parsed ? *parsed : engine::Json();
}

class RankingRecordTest : public RankingTest {};

TEST_F(RankingRecordTest, TheRecordIsStoredByNameAndReadsBackWhole) {
    // The members set below are given values that a new event does not have where it matters: a
    // member lost in storing or reading would otherwise come back as its default and go unnoticed.
    auto event = Configured(State::Rankings, 12);
    // One character is stored for each slot, so these four counts become the text "1012" checked
    // below.
    event->CurrentProgress = {1, 0, 1, 2};
    event->Score = 340;
    event->League = 3;
    event->RankUp = -1;
    event->RewardCollected = false;
    event->RewardLeaderboardPosition = 4;
    event->FailCounter = {{81, 2}, {90, 1}};
    event->Rewards = {{KDailyPrizeData::DPItemType::infinity_lives, 30, 0}, {KDailyPrizeData::DPItemType::shockwave, 1, 0}};
    event->LastClaimedRewardId = 11;
    event->IsUserJourney = true;
    event->reJcDoubleBoosterCore.state = ReJcDoubleBoosterCore::State::Activated;
    event->reJcDoubleBoosterCore.ActivationTime = clock().UtcNow().Ticks();
    event->Type = KReType::JewelCarnival;
    event->QualificationReward = 32;
    event->QualificationRewardCount = 60;
    event->LastPlayerPosition = 7;
    event->NextRank = 3;
    event->LowerRank = 40;
    event->_serverLeaderboard = {{"Ana", "fb-1", 500, false, 0}, {"Me", "me-1", 340, true, 0}};
    // Filled in so that the checks after loading prove something: a queue and a flag left at their
    // defaults would look the same whether or not they were stored.
    event->popupsToShow = {{PopupType::PopupReStart, {}}};
    event->IsSkinEnabled = true;
    event->Save();

    const engine::Json record = Stored();
    EXPECT_EQ(record["State"], 2) << "enumerations are numbers";
    EXPECT_EQ(record["Type"], 0);
    EXPECT_EQ(record["PassedLevelsString"], "1012");
    EXPECT_EQ(record["DateStart"], event->DateStart.ToIsoString());
    // The booster is a nested object with its own enumeration, also stored as a number: Activated
    // is 3.
    EXPECT_EQ(record["reJcDoubleBoosterCore"]["state"], 3);
    EXPECT_TRUE(record["reJcDoubleBoosterCore"].contains("RemainingTime"));
    for (const char* readOnly : {"IsActive", "IsRewardReady", "RemainingTime", "InfoPopup", "LeaderBoardPopup", "HasLeagues"})
        EXPECT_TRUE(record.contains(readOnly)) << readOnly;
    // These belong to the running session only. Adding one of them to the record would bring it
    // back at the next start.
    for (const char* notStored : {"popupsToShow", "IsSkinEnabled", "_serverInfoLoaded", "IsReSyncInProgress"})
        EXPECT_FALSE(record.contains(notStored)) << notStored;

    // The read-only members say the opposite here: reading ignores them.
    engine::Json changed = record;
    changed["IsActive"] = false;
    changed["HasLeagues"] = false;
    // Replaces the text that Save wrote, so the load below meets a record whose computed members
    // contradict the others.
    KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, engine::JsonRecord::Dump(changed));
    KReCore::Load();
    auto* loaded = dynamic_cast<JewelCarnival*>(KPlayer::RankingEvent.get());
    ASSERT_NE(loaded, nullptr);
    // Compared with the record from before the two members were turned round, so a load that
    // believed the stored IsActive or HasLeagues would fail here. The clock is not moved between
    // Save and this line, which lets the members that depend on time match as well.
    EXPECT_EQ(loaded->ToJson(), record) << "every stored member came back";
    EXPECT_TRUE(loaded->popupsToShow.empty());
    EXPECT_FALSE(loaded->IsSkinEnabled);
}

TEST_F(RankingRecordTest, ARuneRaceKeepsItsBotsAndFlags) {
    auto race = Configured<RuneRace>(State::Rankings);
    // The keys have gaps on purpose: 3 and 17 must survive as keys and not be renumbered by
    // position. The first bot's last value is as large as a tick count and does not fit 32 bits.
    race->bots = {{3, {"Bea", "-1", 120, false, 638000000000000000}}, {17, {"Cid", "-1", 45, false, 5}}};
    race->earnedPoints = 9;
    race->claimedInitialReward = true;
    race->tutorialPointsReceived = true;
    race->Save();
    // A JSON object has only text for its member names, so the integer key 17 is stored as "17"
    // and must be turned back into a number on loading.
    EXPECT_EQ(Stored()["bots"]["17"]["Score"], 45);
    EXPECT_EQ(Stored()["Type"], 1);
    KReCore::Load();
    auto* loaded = dynamic_cast<RuneRace*>(KPlayer::RankingEvent.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Type, KReType::MedalRace);
    // Compares the whole map, keys and every compared member of the bots, so a key read wrongly
    // fails as surely as a lost score.
    EXPECT_EQ(loaded->bots, race->bots);
    EXPECT_EQ(loaded->earnedPoints, 9);
    EXPECT_TRUE(loaded->claimedInitialReward);
    EXPECT_TRUE(loaded->tutorialPointsReceived);
}

TEST_F(RankingRecordTest, ANewEventAndItsProgressText) {
    JewelCarnival fresh;
    EXPECT_EQ(fresh.State, State::Unavailable);
    // A new event counts its reward as already collected, so code that looks for a reward to hand
    // out must see RewardCollected turned to false first.
    EXPECT_TRUE(fresh.RewardCollected);
    EXPECT_EQ(fresh.LastPlayerPosition, 49);
    EXPECT_EQ(fresh.RewardLeaderboardPosition, -1);
    EXPECT_EQ(fresh.reJcDoubleBoosterCore.state, ReJcDoubleBoosterCore::State::Disabled);
    EXPECT_EQ(fresh.PassedLevelsString(), "0") << "no slots";
    // A character that is not a digit reads as 0 and still takes its slot: '1', 'x', '0', '4' give
    // 1, 0, 0, 4. Dropping it would move the later counts to the wrong levels.
    fresh.SetPassedLevelsString("1x04");
    EXPECT_EQ(fresh.CurrentProgress, (std::vector<int32_t>{1, 0, 0, 4}));

    // Only the text: it rebuilds the progress.
    KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, R"({"Type": 0, "PassedLevelsString": "101"})");
    KReCore::Load();
    // The record has no list of progress, just the text, and its three characters give three
    // slots.
    EXPECT_EQ(KPlayer::RankingEvent->CurrentProgress, (std::vector<int32_t>{1, 0, 1}));
}

TEST_F(RankingRecordTest, TheStoredTypeChoosesTheKindAndABrokenRecordGivesTheEmptyEvent) {
    // Two kinds of refusal are told apart. A readable record whose type is not loaded gives the
    // empty event silently, while one that cannot be read gives the empty event and one warning.
    struct Case {
        const char* name;
        const char* record;
        const char* kind;  // "jc", "rune", "hunt", "empty"
        int logLines;
    } cases[] = {
        {"nothing stored", "", "empty", 0},
        {"jewel carnival", R"({"Type": 0, "Score": 5})", "jc", 0},
        {"rune race", R"({"Type": 1, "Score": 5})", "rune", 0},
        {"a stored hunt", R"({"Type": 2, "Score": 5})", "empty", 0},
        {"unknown kind", R"({"Type": 9, "Score": 5})", "empty", 0},
        {"broken text", R"({"Type": 0, "Score": )", "empty", 1},
        {"a member of the wrong type", R"({"Type": 0, "Score": "many"})", "empty", 1},
        {"a state outside the states", R"({"Type": 0, "State": 12})", "empty", 1},
        {"a booster state outside its states", R"({"Type": 0, "reJcDoubleBoosterCore": {"state": 7}})", "empty", 1},
        {"not an object", R"([1, 2])", "empty", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count at the end of the loop covers this case's load
        // alone.
        engine::LogCapture log;
        KPlayerPrefs::SetString(KPlayerPrefs::RANKINGEVENT, c.record);
        KReCore::Load();
        KReCore* event = KPlayer::RankingEvent.get();
        // Whatever the record holds, a load leaves an event object in place, which lets callers
        // use the pointer without a check for null.
        ASSERT_NE(event, nullptr);
        // No case expects "hunt" or "?". They are there so that a wrong kind is named in the
        // failure message.
        const std::string kind = dynamic_cast<JewelCarnival*>(event)         ? "jc"
                                 : dynamic_cast<RuneRace*>(event)            ? "rune"
                                 : dynamic_cast<ScavangerHunt*>(event)       ? "hunt"
                                 : dynamic_cast<DummyRankingEvent*>(event)   ? "empty"
                                                                             : "?";
        EXPECT_EQ(kind, c.kind);
        // The score is expected just from records that were taken. The empty event owes nothing to
        // the text it was refused from.
        if (kind != "empty") { EXPECT_EQ(event->Score, 5); }
        EXPECT_EQ(log.CountContaining("stored ranking event", engine::LogLevel::Warning), c.logLines);
    }
}

// A configuration for the event; the window opens an hour ago and closes in `days`.
std::string Config(const testsupport::ManualTimeProvider& clock, int type, int id, bool journey = false,
                   double days = 3) {
    // The window is already open, which lets the update at the end of LoadEvent start the event at
    // once. The journey member is left out when false, so the ordinary cases also cover a
    // configuration without it.
    return "{\"Type\": " + std::to_string(type) + ", \"Id\": " + std::to_string(id) +
           ", \"TicksStart\": " + std::to_string(clock.UtcNow().AddHours(-1).Ticks()) +
           ", \"TicksEnd\": " + std::to_string(clock.UtcNow().AddDays(days).Ticks()) +
           ", \"QualificationOrnaments\": 250, \"QualificationReward\": 32, \"QualificationRewardCount\": 60,"
           " \"HasLeagues\": true" + (journey ? ", \"IsUserJourney\": true" : "") + "}";
}

TEST_F(RankingRecordTest, ANewConfiguredEventReplacesThePlayersAndStarts) {
    struct Case {
        const char* name;
        int type;
        const char* kind;
    } cases[] = {{"jewel carnival", 0, "jc"}, {"rune race", 1, "rune"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held for the whole pass. While this pointer keeps the old event alive, a new one cannot
        // get the same address, so the comparison of addresses below is meaningful.
        auto old = Configured(State::RewardReady, 5);
        KReCore::LoadEvent(Config(clock(), c.type, 6));
        KReCore* event = KPlayer::RankingEvent.get();
        ASSERT_NE(event, old.get());
        // Both the class and the Type member are checked, because the record and the loader rely
        // on them agreeing.
        EXPECT_EQ(std::string(dynamic_cast<RuneRace*>(event) ? "rune" : dynamic_cast<JewelCarnival*>(event) ? "jc" : "?"),
                  c.kind);
        EXPECT_EQ(static_cast<int>(event->Type), c.type);
        EXPECT_EQ(event->ServerId, 6);
        EXPECT_EQ(event->QualificationOrnaments, 250);
        EXPECT_EQ(event->QualificationReward, 32);
        EXPECT_EQ(event->DateStart, clock().UtcNow().AddHours(-1));
        // The update it ends with started the event.
        EXPECT_EQ(event->State, State::Qualification);
        EXPECT_EQ(event->EventID, 6);
        // The first level not yet finished, with 80 levels finished in this setup.
        EXPECT_EQ(event->StartLevel, 81);
        EXPECT_EQ(Pending(*event), std::vector<PopupType>{PopupType::PopupReStart});
        // The sidebar's timer keeps its own copy of the start on the device, and starting the
        // event must write it too.
        EXPECT_EQ(KQuestSidebarTimerData::GetSidebarDataFromDevice().jewelCarnivalStart, event->DateStart);
    }
    // The same id and kind again: the running event stays.
    KReCore* running = KPlayer::RankingEvent.get();
    // Marks the running event: a replacement, or a start over, would lose this score.
    running->Score = 40;
    // Type 1 and id 6 repeat the last entry of the table above, the rune race. If the entries are
    // reordered, this type has to follow, or the configuration would count as a new event.
    KReCore::LoadEvent(Config(clock(), 1, 6));
    EXPECT_EQ(KPlayer::RankingEvent.get(), running);
    EXPECT_EQ(running->Score, 40);
}

TEST_F(RankingRecordTest, AConfigurationThatIsNotTakenChangesNothing) {
    struct Case {
        const char* name;
        // Runs after the loop has put its own event in place, so a case can swap in the event that
        // it needs.
        std::function<void()> setup;
        std::string config;
        // A configuration that is readable but declined writes no error line. One that cannot be
        // read writes exactly one.
        int failLines;
    };
    std::vector<Case> cases = {
        {"an unknown kind", [] {}, Config(clock(), 2, 9), 0},
        {"a running journey event", [this] { Configured(State::Qualification, 0)->IsUserJourney = true; },
         Config(clock(), 0, 9), 0},
        {"broken text", [] {}, "{\"Type\": 0, \"Id\":", 1},
        {"a member missing", [] {}, R"({"Type": 0, "Id": 9})", 1},
        {"a member of the wrong type", [] {}, R"({"Type": "zero", "Id": 9})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = Configured(State::Rankings, 4);
        c.setup();
        // The setup may have installed another event, as the journey case does, so the pointer is
        // taken again. The static cast relies on these events being jewel carnivals.
        before = std::static_pointer_cast<JewelCarnival>(KPlayer::RankingEvent);
        // Taken before the load, because the same object could stay in place and still be partly
        // overwritten by a configuration that fails halfway. The pointer and the contents are
        // therefore compared separately.
        const engine::Json record = before->ToJson();
        engine::LogCapture log;
        KReCore::LoadEvent(c.config);
        EXPECT_EQ(KPlayer::RankingEvent, before);
        EXPECT_EQ(before->ToJson(), record);
        EXPECT_EQ(log.CountContaining("Load event failed ", engine::LogLevel::Error), c.failLines);
    }
}

TEST_F(RankingRecordTest, TooFewFinishedLevelsStopAfterTheJourneyFlag) {
    // Each limit is tried on both sides: 74 is refused and 75 taken for a configured event, 22
    // refused and 23 taken for a journey.
    struct Case {
        const char* name;
        int finished;
        bool journey;
        bool taken;
    } cases[] = {
        {"74 of 75 configured", 74, false, false},
        {"75 configured", 75, false, true},
        {"22 of 23 journey", 22, true, false},
        {"23 journey", 23, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.finished);
        // Nothing is running at the start of a case, so the number of finished levels alone
        // decides.
        KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
        KReCore::LoadEvent(Config(clock(), 0, 3, c.journey));
        KReCore& event = *KPlayer::RankingEvent;
        // Holds for the refused cases too: with 22 levels finished the journey flag is already
        // set, although the id, the window and the state are not.
        EXPECT_EQ(event.IsUserJourney, c.journey);
        // Also set before the refusal: 74 finished levels give 75, taken or not.
        EXPECT_EQ(event.StartLevel, c.finished + 1);
        // A started event's window reaches one past the last level.
        EXPECT_EQ(event.MaxLevel, KMetaData::GetNumberOfAllLevels() + (c.taken ? 1 : 0));
        EXPECT_EQ(event.ServerId, c.taken ? 3 : 0);
        EXPECT_EQ(event.State, c.taken ? State::Qualification : State::Unavailable);
    }
}

TEST_F(RankingRecordTest, TheJourneyAndTestTemplatesRunTwoDays) {
    struct Case {
        const char* name;
        std::function<void()> call;
        KReType type;
        // The id tells a journey (0) from a test event (90). The threshold goes by kind: 10 for a
        // jewel carnival, 0 for a rune race.
        int id, threshold;
    };
    std::vector<Case> cases = {
        {"journey jewel carnival", [] { KReCore::SetRankingUserJourney(KReType::JewelCarnival); }, KReType::JewelCarnival, 0, 10},
        {"journey rune race", [] { KReCore::SetRankingUserJourney(KReType::MedalRace); }, KReType::MedalRace, 0, 0},
        {"test jewel carnival", [] { KReCore::SetTestEvent(KReType::JewelCarnival); }, KReType::JewelCarnival, 90, 10},
        {"test rune race", [] { KReCore::SetTestEvent(KReType::MedalRace); }, KReType::MedalRace, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each template must meet an event that is not running, since a running one can keep it
        // away, as the hunt at the end shows.
        KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
        c.call();
        KReCore& event = *KPlayer::RankingEvent;
        EXPECT_EQ(event.Type, c.type);
        EXPECT_EQ(event.ServerId, c.id);
        EXPECT_EQ(event.QualificationOrnaments, c.threshold);
        EXPECT_EQ(event.QualificationReward, 32);
        EXPECT_EQ(event.QualificationRewardCount, 60);
        // Expected of the test templates as well as the journeys, so a test event follows the
        // journey's rules.
        EXPECT_TRUE(event.IsUserJourney);
        EXPECT_EQ(event.DateStart, clock().UtcNow());
        EXPECT_EQ(event.DateEnd, clock().UtcNow().AddDays(2));
    }
    // The window opened at this very tick: the first update after it starts the event.
    clock().Advance(1);
    // The arguments say that no level was won. The event is the last of the table, a rune race
    // with a threshold of 0, and still this update ends in Qualification: ranking takes a later
    // one.
    KPlayer::RankingEvent->UpdateState(false, -1, -1);
    EXPECT_EQ(KPlayer::RankingEvent->State, State::Qualification);

    // The journey unlocks of the levels reached start them.
    UserJourneyActivator::ResetForTests();
    for (auto [level, type] : {std::pair{24, KReType::JewelCarnival}, std::pair{56, KReType::MedalRace}}) {
        // Put back for each level, so the second unlock does not meet the event that the first one
        // made.
        KPlayer::RankingEvent = std::make_shared<DummyRankingEvent>();
        UserJourneyActivator::Activate(level);
        EXPECT_EQ(KPlayer::RankingEvent->Type, type) << level;
        EXPECT_TRUE(KPlayer::RankingEvent->IsUserJourney) << level;
    }

    // A running hunt keeps the journey away.
    auto hunt = std::make_shared<ScavangerHunt>();
    // The state is what makes the hunt count as running here.
    hunt->State = State::Rankings;
    KPlayer::RankingEvent = hunt;
    KReCore::SetRankingUserJourney(KReType::JewelCarnival);
    // Compares the pointers, so even a new hunt in its place would fail.
    EXPECT_EQ(KPlayer::RankingEvent, hunt);
}

}  // namespace
