// The tribe records as the backend writes and reads them: every field under its key, null for an
// absent text, unknown keys ignored and missing ones left at their defaults.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "social/tribes/Member.h"
#include "social/tribes/Team.h"
#include "social/tribes/TribeReward.h"

namespace {

using engine::JsonRecord;

// The expected keys stand in the order they are written, so the test pins the order as well as the
// names.
TEST(TribeRecordsTest, EachRecordWritesEveryFieldUnderItsKey) {
    const struct {
        const char* record;
        std::string written;
        std::vector<const char*> keys;
    } cases[] = {
        {"Team",
         JsonRecord::ToText(Team{}),
         {"id", "name", "iconId", "type", "requiredLevel", "creationTime", "lastTimeActive", "description",
          "membersIDs", "location", "bannedMembersIds", "weeklyHelp", "teamsScore", "isRequestSent"}},
        {"Member",
         JsonRecord::ToText(Member{}),
         {"id", "facebookId", "joinDate", "teamID", "location", "isCaptain", "livesSent", "role",
          "createDate", "name", "levelsPassed", "rewardType", "lastActiveDate"}},
        {"TribeReward", JsonRecord::ToText(TribeReward{}), {"OldReward", "NewReward"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // ordered_json keeps keys as they stand in the text; plain json would sort them and hide a
        // change of order.
        const auto json = nlohmann::ordered_json::parse(c.written);
        // Stops here on a wrong count, so that the index below can't run past the expected keys.
        ASSERT_EQ(json.size(), c.keys.size());
        size_t at = 0;
        for (const auto& [key, value] : json.items()) EXPECT_EQ(key, c.keys[at++]);
    }
    // The lookups below go by key, so order no longer matters. Reading a const json by key needs
    // the key to exist, which the loop above has checked.
    const auto team = nlohmann::json::parse(JsonRecord::ToText(Team{}));
    for (const char* text : {"id", "name", "description", "location"})
        EXPECT_TRUE(team[text].is_null()) << text;
}

TEST(TribeRecordsTest, UnknownKeysAreIgnoredAndMissingOnesKeepTheirDefaults) {
    auto team =
        JsonRecord::Parse<Team>(R"({"id": "t1", "type": 1, "future": {"x": 1}, "membersIDs": ["a", "b"]})");
    ASSERT_TRUE(team);
    EXPECT_EQ(team->id, "t1");
    EXPECT_EQ(team->type, TribeType::Closed);
    EXPECT_EQ(team->membersIDs.size(), 2u);
    EXPECT_FALSE(team->name);
    EXPECT_EQ(team->requiredLevel, 0);
    // "newReward" with a small n is an unknown key, so NewReward stays 0 although the text holds a
    // 5.
    auto reward = JsonRecord::Parse<TribeReward>(R"({"OldReward": 2, "newReward": 5})");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->OldReward, 2);
    EXPECT_EQ(reward->NewReward, 0) << "the keys are capitalised";
    // A null text reads back as absent, just as the missing name of the team above does.
    auto member = JsonRecord::Parse<Member>(R"({"isCaptain": true, "name": null})");
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->isCaptain);
    EXPECT_FALSE(member->name);
}

TEST(TribeRecordsTest, DateTicksCountFromTheFirstYearInUtc) {
    // 738,155 days lie before 2022, times 86,400 seconds, times 10,000,000 ticks a second.
    EXPECT_EQ(engine::DateTime(2022, 1, 1).Ticks(), 637'765'920'000'000'000);
    // Dividing ticks by 10,000,000 gives whole seconds since year 1; taking off the 62,135,596,800
    // seconds up to 1970 leaves Unix seconds. A clock in local time would miss by its zone's
    // offset, far more than 5.
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The clock's own second may turn between the two reads.
    EXPECT_NEAR(static_cast<double>(engine::DateTime::UtcNow().Ticks() / 10'000'000 - 62'135'596'800),
                static_cast<double>(unixSeconds), 5)
        << "now is UTC";
}

}  // namespace
