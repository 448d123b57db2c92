/*
 * Follows the monthly pass tracker from its calls to the records the pipeline sends and to the
 * values it keeps in the player prefs. The kept values carry the running season's name, number,
 * milestone, premium state and claimed creatures, and the next SeasonChanged turns them into one
 * closing record and resets them. Tests call the tracker, collect records through Sent(), and
 * compare them as text in the order sent. The last fixture covers the time before the pipeline has
 * started, when records are only queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/JsonRecord.h"
#include "monthlypass/MonthlyPassAnalyticsTracker.h"
#include "player/KPlayerPrefs.h"
#include "support/AnalyticsFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using engine::Json;
using namespace MonthlyPass::Logic;

// The pipeline running with the privacy policy accepted; what the tracker sends is read back from
// the pipeline's tracker, in order.
class MonthlyPassAnalyticsTrackerTest : public testsupport::AnalyticsTest {
protected:
    // Runs a few frames first, so that records still on their way have arrived. Only the four
    // record names the tracker is tested for are kept, since the pipeline may send others of its
    // own; the order stays as it was.
    std::vector<SentRecord> Sent() {
        Frames(3);
        std::vector<SentRecord> pass;
        for (auto& record : SentRecords()) {
            if (record.name == "monthly_pass_quest" || record.name == "monthly_pass_season" ||
                record.name == "reward" || record.name == "collectable_change")
                pass.push_back(record);
        }
        return pass;
    }
    // The record's data without its group id, which is a fresh GUID each time.
    static std::string Data(const SentRecord& record) {
        // Works on a copy, because the record is const. The group id is checked for being present
        // and not empty before it is removed, so the remaining text is the same on each run and
        // can be compared whole. Records without one pass through unchanged.
        Json data = record.data;
        if (data.contains("group_id")) {
            EXPECT_FALSE(data["group_id"].get<std::string>().empty());
            data.erase("group_id");
        }
        return record.name + " " + engine::JsonRecord::Dump(data);
    }
    static std::vector<std::string> Data(const std::vector<SentRecord>& records) {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(Data(r));
        return out;
    }

    MonthlyPassAnalyticsTracker tracker;
};

TEST_F(MonthlyPassAnalyticsTrackerTest, ATierSendsItsFiveFieldsInOrderThenStoresTheMilestone) {
    tracker.QuestTierComplete("UseGoldQuest", QuestGroup::E, QuestTier::Silver, 20, 3);
    tracker.MilestoneClaimed("MonthlyPassMilestone3Premium", "MonthlyPassMilestonePremium");
    tracker.PlayerTransitioned("MonthlyPassMilestone1Regular", "MonthlyPassMilestoneRegular");

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    // Dumped without the Data() helper, so an unexpected group id or a changed order of fields
    // would show.
    EXPECT_EQ(engine::JsonRecord::Dump(sent[0].data),
              R"({"quest_name":"UseGoldQuest","quest_group":"E","completed_tier":"Silver","xp_gained":20,)"
              R"("milestone_reached":3})");
    EXPECT_EQ(Data(sent[1]), R"(reward {"reward_type":"MonthlyPassMilestone3Premium","reason":"MonthlyPassMilestonePremium"})");
    EXPECT_EQ(Data(sent[2]), R"(reward {"reward_type":"MonthlyPassMilestone1Regular","reason":"MonthlyPassMilestoneRegular"})");
    // The milestone is the last argument of QuestTierComplete. The fallback of -1 could not come
    // from a stored milestone, so a 3 proves that the value was written.
    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_MILESTONE_REACHED, -1), 3);
}

TEST_F(MonthlyPassAnalyticsTrackerTest, ASeasonIsSummedUpOnceWhenTheNextOneIsFirstSeen) {
    // The first season ever: nothing to close, the new theme's name kept.
    tracker.SeasonChanged(4, SkinSeason::Christmas);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NAME, ""), "Christmas");
    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NUMBER, 0), 4);

    tracker.CreatureClaimed(3);
    // The repeated claim of creature 3 must send nothing: the list below holds two records for
    // creature 3, two for creature 0 and one for the quest, five in all.
    tracker.CreatureClaimed(3);
    tracker.CreatureClaimed(0);
    // Sends no record of its own. It only sets the stored flag, which appears later as
    // premium_activated in the record that closes the season.
    tracker.PremiumActivated();
    tracker.QuestTierComplete("PlayLevelsQuest", QuestGroup::A, QuestTier::Gold, 40, 7);
    // The same season again, or an older one, changes nothing.
    tracker.SeasonChanged(4, SkinSeason::Halloween);
    tracker.SeasonChanged(3, SkinSeason::Halloween);
    EXPECT_EQ(Data(Sent()),
              (std::vector<std::string>{
                  R"(collectable_change {"stash":1,"amount":1,"collectable_id":"HomescreenCreature3","reason":"getHomescreenCreature","equipped":true})",
                  R"(reward {"reward_type":"HomescreenCreature3","reason":"HomescreenCreature"})",
                  R"(collectable_change {"stash":1,"amount":1,"collectable_id":"HomescreenCreature0","reason":"getHomescreenCreature","equipped":true})",
                  R"(reward {"reward_type":"HomescreenCreature0","reason":"HomescreenCreature"})",
                  R"(monthly_pass_quest {"quest_name":"PlayLevelsQuest","quest_group":"A","completed_tier":"Gold","xp_gained":40,"milestone_reached":7})",
              }));
    // The list keeps the order of claiming and holds each creature once.
    EXPECT_EQ(tracker.PreviousSeasonCreaturesClaimed(), (std::vector<int32_t>{3, 0}));

    // Drops what was read so far, so the next Sent() holds only what the change of season sends.
    log.Clear();
    // Season 5 is higher than the stored 4, so season 4 is closed from the stored values:
    // Christmas, premium, milestone 7 and two creatures. Each creature is then taken back with an
    // amount of -1, in the order 0, 3 and not in the order they were claimed.
    tracker.SeasonChanged(5, SkinSeason::Halloween);
    EXPECT_EQ(Data(Sent()),
              (std::vector<std::string>{
                  R"(monthly_pass_season {"season_name":"Christmas","premium_activated":true,"milestone_reached":7,"creatures_claimed":2})",
                  R"(collectable_change {"stash":0,"amount":-1,"collectable_id":"HomescreenCreature0","reason":"spentHomescreenCreature","equipped":false})",
                  R"(collectable_change {"stash":0,"amount":-1,"collectable_id":"HomescreenCreature3","reason":"spentHomescreenCreature","equipped":false})",
              }));
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NAME, ""), "Halloween");
    EXPECT_FALSE(KPlayerPrefs::GetBool(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_IS_PREMIUM));
    // Read with a fallback of -1, so the 0 must really have been stored by the change of season.
    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_MILESTONE_REACHED, -1), 0);
    EXPECT_TRUE(tracker.PreviousSeasonCreaturesClaimed().empty());

    // A new season: creature 3 may be collected again.
    log.Clear();
    // Sends the pair of collectable_change and reward again, because the change of season emptied
    // the list that holds back repeated claims.
    tracker.CreatureClaimed(3);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(MonthlyPassAnalyticsTrackerTest, ClearingTheSeasonPutsTheFiveValuesBackToTheirDefaults) {
    // This call and the three after it fill all five stored values, so none of the checks below
    // can pass just because a value was never set.
    tracker.SeasonChanged(2, SkinSeason::Thanksgiving);
    tracker.CreatureClaimed(1);
    tracker.PremiumActivated();
    tracker.QuestTierComplete("WinLevelsQuest", QuestGroup::B, QuestTier::Bronze, 10, 2);
    tracker.ClearPreviousSeason();

    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NUMBER, 0), 0);
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NAME, ""), "");
    EXPECT_FALSE(KPlayerPrefs::GetBool(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_IS_PREMIUM));
    EXPECT_EQ(KPlayerPrefs::GetInt(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_MILESTONE_REACHED, 0), 0);
    EXPECT_TRUE(tracker.PreviousSeasonCreaturesClaimed().empty());

    // So the next season counts as the first one: no end record.
    log.Clear();
    tracker.SeasonChanged(2, SkinSeason::Thanksgiving);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MonthlyPassAnalyticsTrackerTest, AnUnreadableCreatureListCountsAsNone) {
    // JSON that breaks off in the middle. The list is read as empty as a whole, so the 1 that can
    // still be made out does not count as claimed, and the claim below is accepted and replaces
    // the broken text with a valid list.
    KPlayerPrefs::SetString(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_CREATURES_CLAIMED, "[1,");
    EXPECT_TRUE(tracker.PreviousSeasonCreaturesClaimed().empty());
    tracker.CreatureClaimed(1);
    EXPECT_EQ(tracker.PreviousSeasonCreaturesClaimed(), (std::vector<int32_t>{1}));
}

}  // namespace

namespace {

// Before the privacy policy is accepted the pipeline holds what it is given.
class MonthlyPassAnalyticsQueueTest : public testsupport::PlayerPrefsTest {};

TEST_F(MonthlyPassAnalyticsQueueTest, RecordsWaitInThePipelinesQueueUntilItStarts) {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    ASSERT_NE(pipeline, nullptr);
    // A precondition: once the pipeline has started, records would no longer gather in this queue
    // and the count at the end would mean nothing.
    ASSERT_FALSE(pipeline->initFinished());
    // Compared with the count from before, because the queue may already hold records that have
    // nothing to do with the pass.
    const size_t before = pipeline->delayedEventCount();
    MonthlyPassAnalyticsTracker tracker;
    tracker.CreatureClaimed(2);
    tracker.QuestTierComplete("UseGoldQuest", QuestGroup::F, QuestTier::Gold, 40, 9);
    // The claimed creature gives two records, collectable_change and reward, and the completed
    // tier gives one.
    EXPECT_EQ(pipeline->delayedEventCount(), before + 3);
}

}  // namespace
