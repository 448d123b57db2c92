/*
 * Checks how the quest service draws, restores and advances the pass's three quests under a manual
 * clock. Most tests shape a saved record with Saved, bring the pass up over it with Initialised,
 * and compare the quests held by the service with the record behind them. The last draw time,
 * measured against the daily reset, decides between restoring and drawing, so the clock has to be
 * set before the pass is initialised. Store faults and the messages for a level start and a return
 * to the home screen cover the saves that fail.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Fault.h"
#include "PassFixture.h"
#include "foundation/messages/HomescreenLoadedMessage.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "foundation/messages/SceneGameLoadedMessage.h"
#include "engine/Time.h"
#include "support/ManualTimeProvider.h"

namespace {

using namespace passtest;
using engine::DateTime;
using standin::Fault;
namespace ces = CustomEventSystem;

// The local clock is the manual one (UTC + 0); the pass's reset stands at 10:00.
class QuestRotationTest : public PassTest {
protected:
    // Half an hour before the reset, so the latest reset that has passed is yesterday's and quests
    // drawn today at 09:00 still stand.
    QuestRotationTest() { clock.clock->SetUtcNow(DateTime(2024, 3, 10, 9, 30, 0)); }
    // The factory is static and would otherwise pass a fixed seed on to later tests.
    ~QuestRotationTest() override { MonthlyPassQuestService::RandomFactory = nullptr; }

    void At(int day, int hour, int minute) { clock.clock->SetUtcNow(DateTime(2024, 3, day, hour, minute, 0)); }
    // A seen season whose three saved quests were drawn at `lastDraw`.
    MonthlyPassData Saved(DateTime lastDraw, size_t count = 3) {
        MonthlyPassData data = MonthlyPassData::CreateStartingData(*config);
        // With an unseen season the introduction set would replace these quests.
        data.LastSeasonSeen = 3;
        data.LastQuestResetTime = lastDraw;
        const std::vector<QuestData> states{{"UseMineFieldQuest", QuestGroup::E, QuestTier::Silver, 1},
                                            {"PlayLevelsQuest", QuestGroup::A, QuestTier::Bronze, 0},
                                            {"HitSlowPowerUpQuest", QuestGroup::D, QuestTier::Gold, 2}};
        // A count below 3 cuts the list short, as an interrupted draw would; it must not be more
        // than 3.
        data.QuestSystemData.CurrentQuests.assign(states.begin(), states.begin() + static_cast<long>(count));
        return data;
    }
    // Reads the live quests of the service and not the record, which the tests check separately.
    std::vector<std::string> QuestTypes() {
        std::vector<std::string> types;
        for (const auto& quest : service->QuestService()->Quests()) types.emplace_back(quest->Type());
        return types;
    }

    testsupport::InstalledClock clock;
    std::shared_ptr<MonthlyPassConfig> config = testsupport::PassConfig({100, 150, 200});
};

TEST_F(QuestRotationTest, QuestsAreDrawnWhenTheLastDrawIsAtOrBeforeTheLatestResetThatHasPassed) {
    struct Case {
        const char* name;
        DateTime lastDraw;
        DateTime now;
        bool drawn;
        DateTime nextReset;
    };
    // At 08:00 on the 10th the latest reset is 10:00 on the 9th, so a draw at 09:00 on the 9th is
    // too old. At exactly 10:00 today's reset already counts, which makes a draw from 09:00 too
    // old as well and moves the next reset to the 11th. MinValue lies before every reset.
    const std::vector<Case> cases{
        {"yesterday 09:00, now 08:00", DateTime(2024, 3, 9, 9, 0, 0), DateTime(2024, 3, 10, 8, 0, 0), true,
         DateTime(2024, 3, 10, 10, 0, 0)},
        {"today 09:00, now 09:30", DateTime(2024, 3, 10, 9, 0, 0), DateTime(2024, 3, 10, 9, 30, 0), false,
         DateTime(2024, 3, 10, 10, 0, 0)},
        {"today 10:05, now 23:00", DateTime(2024, 3, 10, 10, 5, 0), DateTime(2024, 3, 10, 23, 0, 0), false,
         DateTime(2024, 3, 11, 10, 0, 0)},
        {"today 09:00, now 10:00", DateTime(2024, 3, 10, 9, 0, 0), DateTime(2024, 3, 10, 10, 0, 0), true,
         DateTime(2024, 3, 11, 10, 0, 0)},
        {"fresh data", DateTime::MinValue, DateTime(2024, 3, 10, 9, 30, 0), true, DateTime(2024, 3, 10, 10, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.clock->SetUtcNow(c.now);
        Initialised(config, Saved(c.lastDraw));
        // A new draw is stamped with the current time and not with the time of the reset that
        // caused it.
        EXPECT_EQ(Data().LastQuestResetTime.Ticks(), (c.drawn ? c.now : c.lastDraw).Ticks());
        EXPECT_EQ(service->QuestService()->NextReset().Ticks(), c.nextReset.Ticks());
        ASSERT_EQ(service->QuestService()->Quests().size(), 3u);
        if (!c.drawn) {
            // Restored quests keep their order, tier and progress, where a draw would start them
            // anew.
            EXPECT_EQ(QuestTypes(), (std::vector<std::string>{"UseMineFieldQuest", "PlayLevelsQuest", "HitSlowPowerUpQuest"}));
            EXPECT_EQ(service->QuestService()->Quests()[0]->Tier(), QuestTier::Silver);
            EXPECT_EQ(service->QuestService()->Quests()[2]->Progress(), 2);
        }
        EXPECT_EQ(Data().QuestSystemData.CurrentQuests.size(), 3u);
    }
}

TEST_F(QuestRotationTest, TheIntroductionSetStandsUntilTheSeasonIsSeenThenGroupsAreDrawn) {
    MonthlyPassData unseen = Saved(DateTime::MinValue);
    unseen.LastSeasonSeen = 0;
    Initialised(config, unseen);
    EXPECT_EQ(QuestTypes(), (std::vector<std::string>{"PlayLevelsQuest", "Make1ChainComboQuest", "DestroyRedMarblesQuest"}));

    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // The seed is captured by value, since the static factory outlives this round of the loop.
        // It has to be set before Initialised, which does the drawing.
        MonthlyPassQuestService::RandomFactory = [seed] { return engine::Random(seed); };
        Initialised(config, Saved(DateTime::MinValue));
        const auto& quests = service->QuestService()->Quests();
        ASSERT_EQ(quests.size(), 3u);
        EXPECT_TRUE(quests[0]->Group() == QuestGroup::E || quests[0]->Group() == QuestGroup::F);
        // A set of two entries means that the other two quests come from different groups. The
        // range check below relies on A to D being consecutive in the enum.
        std::set<QuestGroup> rest{quests[1]->Group(), quests[2]->Group()};
        EXPECT_EQ(rest.size(), 2u);
        for (QuestGroup g : rest) EXPECT_TRUE(g >= QuestGroup::A && g <= QuestGroup::D);
    }
}

TEST_F(QuestRotationTest, APoolWithoutGroupEFailsTheDrawsThatStartWithE) {
    std::erase_if(config->QuestSystemConfig.Pool, [](const QuestConfig& c) { return c.Group == QuestGroup::E; });
    service->SetConfig(config);
    int failed = 0, drawn = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        MonthlyPassQuestService::RandomFactory = [seed] { return engine::Random(seed); };
        // Stored again in each round, so that every seed starts from an undrawn record whatever
        // the round before left.
        store.SetData(engine::JsonRecord::ToText(Saved(DateTime::MinValue)));
        // Initialize is called directly because its result carries the error text, which is
        // compared below.
        auto init = service->Initialize(false);
        ASSERT_TRUE(RunUntilReal([&] { return init.IsDone(); }));
        if (init.IsFaulted()) {
            ++failed;
            EXPECT_EQ(init.ErrorMessage(),
                      "Couldn't generate enough quests! Config has too few quests defined for each category! "
                      "Couldn't find a quest from group E");
            EXPECT_FALSE(service->IsInitialized());
        } else {
            ++drawn;
        }
    }
    // A draw starts with group E or F, and only the E ones fail here. Both outcomes have to turn
    // up among the 16 seeds, or the test would prove nothing about one of them.
    EXPECT_GT(failed, 0);
    EXPECT_GT(drawn, 0);
}

TEST_F(QuestRotationTest, SavedQuestsThatCannotBeRestoredLeadToANewDraw) {
    // Two saved quests (an interrupted draw), and three with a kind the pool no longer holds.
    Initialised(config, Saved(DateTime(2024, 3, 10, 9, 0, 0), 2));
    // By time alone the draw of 09:00 would still stand, so the new stamp of 09:30 shows that the
    // short list caused the draw.
    EXPECT_EQ(Data().LastQuestResetTime.Ticks(), DateTime(2024, 3, 10, 9, 30, 0).Ticks());
    EXPECT_EQ(service->QuestService()->Quests().size(), 3u);

    MonthlyPassData gone = Saved(DateTime(2024, 3, 10, 9, 0, 0));
    gone.QuestSystemData.CurrentQuests[1].Type = "NoLongerAQuest";
    Initialised(config, gone);
    Settle();
    EXPECT_EQ(service->QuestService()->Quests().size(), 3u);
    for (const auto& state : Data().QuestSystemData.CurrentQuests) EXPECT_NE(state.Type, "NoLongerAQuest");
}

TEST_F(QuestRotationTest, AFinishedTierAddsItsXpOnceSavedAndAFailedSaveTakesItBackSilently) {
    Initialised(config, Saved(DateTime(2024, 3, 10, 9, 0, 0)));
    // PlayLevelsQuest at Bronze 0 with goal 2: two levels played finish the tier (10 XP).
    service->QuestService()->AddProgressToQuests({0, 2, 0});
    Settle();
    EXPECT_EQ(Data().CumulativeXp, 10);
    EXPECT_EQ(Data().QuestSystemData.CurrentQuests[1].Tier, QuestTier::Silver);

    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError);
    service->QuestService()->AddProgressToQuests({0, 4, 0});
    Settle();
    // Still the 10 XP of the first tier, and no popup tells the player about the failure.
    EXPECT_EQ(Data().CumulativeXp, 10);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(QuestRotationTest, ThePollAsksForARefreshOnceTheResetHasPassedOnRealTime) {
    Initialised(config, Saved(DateTime(2024, 3, 10, 9, 0, 0)));
    std::vector<std::vector<bool>> refreshes;
    auto sub = ces::Notifier::Instance().Subscribe<ces::MonthlyPassRefreshMessage>([&](const auto& m) {
        refreshes.push_back({m.KeepPreviousProgress, m.ForceUpdateQuestStates, m.ForceUpdateXpBarStates});
    });
    Frames(180);
    EXPECT_TRUE(refreshes.empty());
    At(10, 10, 0);
    // The last wait below shows that 70 frames are enough for a poll, so the empty result here
    // comes from the comparison and not from too short a wait. The poll wants the reset to be
    // strictly past, while a draw already accepts 10:00 itself; a refresh the poll asks for
    // therefore finds a draw due.
    Frames(70);
    EXPECT_TRUE(refreshes.empty()) << "exactly the reset is not past it";
    At(10, 10, 1);
    // A paused game does not hold the poll back: it counts real seconds.
    engine::Time::SetTimeScale(0);
    Frames(70);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(refreshes, (std::vector<std::vector<bool>>{{true, true, false}}));
    Settle();
    // The refresh re-initialises without fetching and draws the new quests.
    EXPECT_EQ(Data().LastQuestResetTime.Ticks(), DateTime(2024, 3, 10, 10, 1, 0).Ticks());
    // The next reset is now tomorrow's, so further polls must stay quiet.
    Frames(130);
    EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(QuestRotationTest, AFailedSaveAtTheHomeScreenGoesBackToTheQuestsOfTheLevelStart) {
    Initialised(config, Saved(DateTime(2024, 3, 10, 9, 0, 0)));
    // The level start sets the state to which a failed save later returns: progress 1 on the first
    // quest.
    ces::Notifier::Instance().Notify(ces::SceneGameLoadedMessage{});
    service->QuestService()->Quests()[0]->LogProgress(1);
    EXPECT_EQ(Data().QuestSystemData.CurrentQuests[0].Progress, 2);

    // With -1 the fault stays until ClearFaults, so repeated attempts would fail as well.
    store.server.InjectFault("MonthlyPassPlayerData", Fault::HttpError, -1);
    ces::Notifier::Instance().Notify(ces::HomescreenLoadedMessage{});
    Settle();
    EXPECT_EQ(LastInfoMessage(), "Quests failed");
    EXPECT_EQ(Data().QuestSystemData.CurrentQuests[0].Progress, 1);
    ASSERT_EQ(service->QuestService()->Quests().size(), 3u);
    EXPECT_EQ(service->QuestService()->Quests()[0]->Progress(), 1);

    // The quests rebuilt from the level's start still count into the record.
    store.server.ClearFaults();
    // Quests() is asked again instead of keeping a quest from before, because going back rebuilds
    // the quest objects.
    service->QuestService()->Quests()[0]->LogProgress(1);
    EXPECT_EQ(Data().QuestSystemData.CurrentQuests[0].Progress, 2);
}

TEST_F(QuestRotationTest, TheViewsQueriesAndTheDebugOperations) {
    Initialised(config, Saved(DateTime(2024, 3, 10, 9, 0, 0)));
    auto& quests = *service->QuestService();
    const QuestData mine{"UseMineFieldQuest", QuestGroup::E, QuestTier::Silver, 1};
    EXPECT_EQ(quests.GetNextGoal(mine), 4);
    // Progress 1 towards a goal of 4.
    EXPECT_FLOAT_EQ(quests.GetNormalizedQuestProgress(mine), 0.25f);
    EXPECT_FALSE(quests.IsQuestStateOutdated(mine));
    // The live quest is at Silver, so a view still holding the Bronze state has to be redrawn.
    EXPECT_TRUE(quests.IsQuestStateOutdated({"UseMineFieldQuest", QuestGroup::E, QuestTier::Bronze, 1}));
    EXPECT_TRUE(quests.IsQuestCompleted({"HitSlowPowerUpQuest", QuestGroup::D, QuestTier::Gold, 6}));
    EXPECT_FALSE(quests.IsQuestCompleted({"HitSlowPowerUpQuest", QuestGroup::D, QuestTier::Gold, 5}));
    EXPECT_EQ(quests.GetQuestConfigByType("NoSuchQuest"), nullptr);

    int redraws = 0;
    auto sub = ces::Notifier::Instance().Subscribe<ces::MonthlyPassForceUpdateQuestsStateMessage>(
        [&](const auto&) { ++redraws; });
    // Two types here and four amounts below: each call logs the error and changes nothing, so no
    // redraw is posted.
    quests.SetQuestsByType({"UseGoldQuest", "PlayLevelsQuest"});
    quests.AddProgressToQuests({1, 2, 3, 4});
    EXPECT_EQ(log.CountContaining("Number of input quests needs to be 3!"), 2);
    EXPECT_EQ(redraws, 0);
    quests.SetQuestsByType({"UseGoldQuest", "PlayLevelsQuest", "Make1ChainComboQuest"});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(QuestTypes(), (std::vector<std::string>{"UseGoldQuest", "PlayLevelsQuest", "Make1ChainComboQuest"}));
    EXPECT_EQ(Data().QuestSystemData.CurrentQuests[0].Type, "UseGoldQuest");
}

}  // namespace
