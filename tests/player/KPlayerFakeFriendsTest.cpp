/*
 * Generates level tables with simple thresholds and checks the ten fake friends that KPlayer makes
 * from them. Each friend gets a name, a picture and a score for every level up to a drawn maximum,
 * limited by the level count and by the tables supplied. The friends are kept in static player
 * state and built only once, so a second call leaves them alone. The last test takes the
 * asynchronous route, where the tables come from asset files and the result appears only after
 * frames have run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "support/PlayerStateFixture.h"

using engine::Json;

namespace {

// Named placeholder pictures, told apart by their names.
std::vector<engine::SpritePtr> Avatars(std::initializer_list<const char*> names) {
    std::vector<engine::SpritePtr> sprites;
    for (const char* name : names) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->SetName(name);
        sprites.push_back(sprite);
    }
    return sprites;
}

// Level tables for every map part of the game: level n has the thresholds n*100, n*200, n*300.
std::map<int32_t, std::string> Tables(int32_t lastPart = 1000) {
    // Each entry is the last level before its part, hence the + 1 below for the part's first
    // level. A fourth entry of 40 means that part 3 ends at level 40 and part 4 starts at 41.
    const std::vector<int32_t>& firsts = KGameSettings::mapLevelParts();
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    std::map<int32_t, std::string> tables;
    for (size_t p = 0; p < firsts.size() && static_cast<int32_t>(p) < lastPart; ++p) {
        const int32_t first = firsts[p] + 1;
        // The final part has no successor to mark its end, so it runs to the last level of the
        // game.
        const int32_t last = p + 1 < firsts.size() ? firsts[p + 1] : all;
        Json table = Json::array();
        for (int32_t level = first; level <= last; ++level)
            table.push_back({{"levelName", "Level " + std::to_string(level)},
                             {"scoreStars", {level * 100, level * 200, level * 300}}});
        // Keys are part numbers counted from 1, while p counts from 0; Tables(3) therefore gives
        // keys 1, 2 and 3.
        tables[static_cast<int32_t>(p + 1)] = table.dump();
    }
    return tables;
}

class KPlayerFakeFriendsTest : public testsupport::PlayerStateTest {};

TEST_F(KPlayerFakeFriendsTest, TenFriendsWithScoresBetweenTheTwoAndThreeStarThresholds) {
    KPlayer::MakeFakeFriends(Tables(), Avatars({"owl", "fox"}));
    ASSERT_EQ(KPlayer::fakeFriends.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const KFBUser& user = KPlayer::fakeFriends[i];
        SCOPED_TRACE(user.fbName);
        EXPECT_EQ(user.fbID, std::to_string(i + 1));
        EXPECT_EQ(user.fbName, KPlayer::fakeNames[i]);
        EXPECT_TRUE(user.isImageLoaded);
        ASSERT_TRUE(user.profilePictureSprite);
        EXPECT_TRUE(user.profilePictureSprite->name() == "owl" || user.profilePictureSprite->name() == "fox");
        EXPECT_GE(user.maxLevel, 62);
        EXPECT_LE(user.maxLevel, 448) << "the last level but one, upper bound excluded";
        // Scores have no gaps: a friend at level 100 has exactly 100 entries.
        ASSERT_EQ(static_cast<int32_t>(user.levelsScores.size()), user.maxLevel);
        for (const auto& [level, score] : user.levelsScores) {
            // The lower bound is the two-star threshold; the upper one is the three-star threshold
            // plus 15 percent, itself excluded. Level 100 thus scores from 20000 to below 34500.
            ASSERT_GE(score, level * 200);
            ASSERT_LT(score, static_cast<int32_t>(level * 300 * 1.15));
        }
    }
    // A copy is needed because the second call works on the same static list; scores drawn anew
    // would almost surely differ from it.
    const auto first = KPlayer::fakeFriends;
    KPlayer::MakeFakeFriends(Tables(), Avatars({"owl"}));
    EXPECT_EQ(KPlayer::fakeFriends.size(), 10u);
    EXPECT_EQ(KPlayer::fakeFriends[0].levelsScores, first[0].levelsScores) << "built once";
}

TEST_F(KPlayerFakeFriendsTest, WithFewerLevelsThanTheLowestDrawTheFriendsStopAtTheLastButOne) {
    // On a map-part boundary: levels past the last one would belong to no level table.
    chapters.SetLevelCount(40);
    KPlayer::MakeFakeFriends(Tables(), Avatars({}));
    ASSERT_EQ(KPlayer::fakeFriends.size(), 10u);
    for (const KFBUser& user : KPlayer::fakeFriends) {
        // The lowest draw, 62, lies beyond 40 levels, so every friend gets the same maximum, 40 -
        // 1 = 39.
        EXPECT_EQ(user.maxLevel, 39);
        EXPECT_EQ(user.profilePictureSprite, nullptr) << "no avatars to give";
    }
}

TEST_F(KPlayerFakeFriendsTest, AMapPartWithoutDataEndsTheFriendsProgressThere) {
    KPlayer::MakeFakeFriends(Tables(3), Avatars({"owl"}));
    // Missing tables shorten the friends' progress but do not reduce their number.
    ASSERT_EQ(KPlayer::fakeFriends.size(), 10u);
    for (const KFBUser& user : KPlayer::fakeFriends)
        EXPECT_EQ(user.maxLevel, 40) << "parts 1 to 3 hold levels 1 to 40";
}

TEST_F(KPlayerFakeFriendsTest, TheWorkerBuildsThemAndTheMainThreadPublishesThem) {
    // The shipped level tables are the defaults.
    auto folder = std::filesystem::path(engine::Paths::AssetsFolder()) / "Resources/Game/LevelsDataJSON";
    std::filesystem::create_directories(folder);
    for (const auto& [part, text] : Tables())
        std::ofstream(folder / ("levelsData" + std::to_string(part) + ".json")) << text;
    // The suffix keeps the name from being read as a part number, so it is filed under -1 and does
    // not replace part 1.
    std::ofstream(folder / "levelsData1_ux1.json") << "[]";
    EXPECT_EQ(KMetaData::GetAllChapterData().count(-1), 1u) << "a name without a number";

    auto task = KPlayer::MakeFakeFriendsAsync();
    EXPECT_TRUE(KPlayer::fakeFriends.empty()) << "published on the main thread, from the frame loop";
    // The frames run here let the finished list reach the main thread; waiting without them would
    // never complete the task.
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 400));
    ASSERT_EQ(KPlayer::fakeFriends.size(), 10u);
    EXPECT_GE(KPlayer::fakeFriends[3].maxLevel, 62);

    // No frame runs between this call and the check, so the task has to come back already
    // completed.
    auto again = KPlayer::MakeFakeFriendsAsync();
    EXPECT_TRUE(again.IsDone()) << "nothing to do once they exist";
}

}  // namespace
