/*
 * Checks the failure count kept for each level, from the first failure through storing and
 * reloading to reading damaged text. AddLevelFailed changes the list and writes it to the
 * preferences in one go, so the tests can turn straight to the stored text or to Load. The record
 * belongs to the current player, and Load looks only at that player's text. The last test pins the
 * comparer on its own, without a store.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "player/FailedLevelComparer.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/LevelFailData.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

class LevelFailDataTest : public testsupport::PlayerPrefsTest {
protected:
    testsupport::DebugSwitch debug{true};
};

TEST_F(LevelFailDataTest, FirstFailureIsStoredAsOneEntry) {
    // The manual clock stands still unless it is advanced, which lets the stored ticks be compared
    // for exact equality below.
    testsupport::InstalledClock installed;
    LevelFailData data;
    EXPECT_EQ(data.AddLevelFailed(12), 1);
    // ordered_json keeps the members as they stand in the text. The plain json type sorts them by
    // name, which would put failCount first and hide the stored order.
    auto json = nlohmann::ordered_json::parse(store().GetString("0LEVELS_FAILED"));
    ASSERT_EQ(json["failedLevels"].size(), 1u);
    const auto& entry = json["failedLevels"][0];
    std::vector<std::string> members;
    for (auto it = entry.begin(); it != entry.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"levelNumber", "failCount", "lastFailTicks"}));
    EXPECT_EQ(entry["levelNumber"], 12);
    EXPECT_EQ(entry["failCount"], 1);
    EXPECT_EQ(entry["lastFailTicks"], installed.clock->UtcNow().Ticks()) << "UTC ticks";
}

TEST_F(LevelFailDataTest, CountsGrowAndTheListStaysSorted) {
    testsupport::InstalledClock installed;
    LevelFailData data;
    data.AddLevelFailed(12);
    int64_t ticks = data.GetFailedLevelData(12)->lastFailTicks;
    // Moves the clock so that a second failure which overwrote the time would be noticed.
    installed.clock->Advance(60);
    EXPECT_EQ(data.AddLevelFailed(12), 2);
    EXPECT_EQ(data.GetFailedLevelData(12)->lastFailTicks, ticks) << "a further failure keeps the time";
    EXPECT_EQ(data.AddLevelFailed(7), 1);
    EXPECT_EQ(data.AddLevelFailed(30), 1);
    // Level 20 arrives last but belongs between 12 and 30, so appending or inserting at the front
    // would both break the order.
    EXPECT_EQ(data.AddLevelFailed(20), 1);
    std::vector<int32_t> order;
    for (const auto& f : data.failedLevels) order.push_back(f.levelNumber);
    EXPECT_EQ(order, (std::vector<int32_t>{7, 12, 20, 30}));
    // Level 30 has failed once. Level 12 has the larger count of 2 and level 20 was added last,
    // and neither decides the result.
    EXPECT_EQ(data.GetLastLevelFailCount(), 1);
    data.AddLevelFailed(30);
    EXPECT_EQ(data.GetLastLevelFailCount(), 2) << "the highest level's count";
    EXPECT_EQ(data.GetFailCount(5), 0);
    EXPECT_EQ(data.GetFailedLevelData(5), nullptr);
    EXPECT_EQ(LevelFailData().GetLastLevelFailCount(), 0);
}

TEST_F(LevelFailDataTest, StoredRecordLoadsBackForItsUser) {
    LevelFailData data;
    data.AddLevelFailed(3);
    data.AddLevelFailed(3);
    data.AddLevelFailed(1);
    LevelFailData loaded = LevelFailData::Load();
    ASSERT_EQ(loaded.failedLevels.size(), 2u);
    EXPECT_EQ(loaded.GetFailCount(3), 2);
    EXPECT_EQ(loaded.ToJson(), data.ToJson());
    // Switches the current player. The record stored above stays under the earlier player and is
    // not found.
    KPlayer::SetPlayerFBID("99");
    EXPECT_TRUE(LevelFailData::Load().failedLevels.empty()) << "another player's record";
}

TEST_F(LevelFailDataTest, CopiesAreDeep) {
    LevelFailData data;
    data.AddLevelFailed(4);
    // If the copy shared its entries with the original, the next failure would raise its count to
    // 2 as well.
    LevelFailData snapshot(data);
    data.AddLevelFailed(4);
    EXPECT_EQ(snapshot.GetFailCount(4), 1);
    EXPECT_EQ(data.GetFailCount(4), 2);
}

TEST_F(LevelFailDataTest, UnreadableRecordsLoadEmptyAndStayUntilTheNextFailure) {
    // Three kinds of damage: text cut off inside an entry, a level number of the wrong type, and
    // an array where the object should be.
    for (const char* text :
         {"{\"failedLevels\":[{\"levelNumber\":", "{\"failedLevels\":[{\"levelNumber\":\"x\"}]}", "[]"}) {
        store().SetString("0LEVELS_FAILED", text);
        // Cleared for each text, so the count below is exactly one error per load.
        log.Clear();
        EXPECT_TRUE(LevelFailData::Load().failedLevels.empty()) << text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
        EXPECT_EQ(store().GetString("0LEVELS_FAILED"), text);
    }
    EXPECT_TRUE(LevelFailData::FromJson("").failedLevels.empty());
    // The last damaged text is still stored here. It loads as an empty list, and the first failure
    // then replaces it with a readable record.
    LevelFailData fresh = LevelFailData::Load();
    fresh.AddLevelFailed(2);
    EXPECT_EQ(LevelFailData::Load().GetFailCount(2), 1);
}

TEST_F(LevelFailDataTest, MissingMembersReadAsZeroAndAnUnsortedListIsSorted) {
    // Level 9 lacks its time and level 4 its count and time. Level 9 comes first in the text but
    // last after sorting, so the last fail count is its 2.
    auto data =
        LevelFailData::FromJson(R"({"failedLevels":[{"levelNumber":9,"failCount":2},{"levelNumber":4}]})");
    ASSERT_EQ(data.failedLevels.size(), 2u);
    EXPECT_EQ(data.failedLevels[0].levelNumber, 4);
    EXPECT_EQ(data.failedLevels[0].failCount, 0);
    EXPECT_EQ(data.failedLevels[1].lastFailTicks, 0);
    EXPECT_EQ(data.GetLastLevelFailCount(), 2);
}

TEST(FailedLevelComparer, OrdersByLevelNumber) {
    // Only the level number counts: level 1 with nine failures still comes before level 2 with
    // none.
    EXPECT_LT(FailedLevelComparer::Compare(FailedLevel(1, 9), FailedLevel(2, 0)), 0);
    EXPECT_GT(FailedLevelComparer::Compare(FailedLevel(3), FailedLevel(2)), 0);
    EXPECT_EQ(FailedLevelComparer::Compare(FailedLevel(5, 1), FailedLevel(5, 7)), 0);
    FailedLevel zero;
    EXPECT_EQ(zero.levelNumber + zero.failCount + zero.lastFailTicks, 0);
}

}  // namespace
