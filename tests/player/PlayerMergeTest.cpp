/*
 * Pins which of two copies of a player each part of the state comes from when the copies are
 * merged. SetKPlayerClass joins a primary and a secondary copy and installs the result in the
 * KPlayer statics, while MergeUserFromBinaryAndDB hands back a merged Player. Simple fields follow
 * a fixed rule, whereas level scores and gardens are merged by their content. The tests build
 * copies whose values reveal their source and then read the result back. A second SetKPlayerClass
 * call in a test installs over the result of the first, so checks belong directly after the call
 * they are about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"
#include "support/PlayerStateFixture.h"

using engine::DateTime;

namespace {

// The day is fixed and only the time of day varies, so two stamps are ordered by their arguments
// alone.
std::string Stamp(int h, int m, int s) {
    return TimeConverter::ToStoredText(
        DateTime::SpecifyKind(DateTime(2024, 1, 15, h, m, s), engine::DateTimeKind::Utc));
}

// Two records that differ in every field: `tag` 1 or 2 is part of each value.
Player Tagged(int tag) {
    Player p;
    const std::string t = std::to_string(tag);
    p.fbID = "fb" + t;
    p.deviceID = "dev" + t;
    p.lives = tag;
    p.gold = 100 * tag;
    p.potions = 10 * tag;
    // Tag 1 gives boosters of 1 and pre-level boosters of 4, tag 2 gives 2 and 5. The offset of 3
    // keeps the four values distinct, so mixing up the two lists is noticed as well as taking the
    // wrong copy.
    p.boosters = std::vector<int32_t>{tag, tag, tag};
    p.preLevelBoosters = std::vector<int32_t>{tag + 3, tag + 3, tag + 3};
    // The tag serves as the day of the month, and each date field has a month of its own. A date
    // therefore tells both the copy and the field it came from.
    p.unlimitedPreLevelBoostersEndTimes = std::vector<DateTime>(3, DateTime(2024, 2, tag));
    p.last5LivesTime = TimeConverter::ToStoredText(DateTime(2024, 3, tag));
    // Does not depend on the tag: both copies tie at 10:00:00 until a test moves one of them.
    p.lastSaveTime = Stamp(10, 0, 0);
    p.infinityLivesEndTime = TimeConverter::ToStoredText(DateTime(2024, 4, tag));
    p.levelScores = Player::LevelScores{{1, LevelStats(1000 * tag, tag)}};
    // Quests are told apart by their number, one default quest for tag 1 and two for tag 2.
    p.quests = std::vector<Quest>(static_cast<size_t>(tag));
    Garden garden(tag, {});
    p.garden = garden;
    // Each counter from here on has its own base, such as 21 or 22 for stars and 31 or 32 for gold
    // spent, so a value copied into the wrong counter does not pass for the right one.
    p.starsCollected = 20 + tag;
    p.goldSpend = 30 + tag;
    p.goldPurchased = 40 + tag;
    p.playLevelRewardsProgress = 50 + tag;
    p.listFBLivesFromFriends = std::vector<std::string>{"l" + t};
    p.listFBAsksFromFriends = std::vector<std::string>{"a" + t};
    p.bannedFriendsSendLives = Player::BanMap{{"s" + t, "x"}};
    p.bannedInvitableFriends = Player::BanMap{{"i" + t, "x"}};
    p.bannedFriendsAskForLives = Player::BanMap{{"k" + t, "x"}};
    p.goldVaultProgress = 60 + tag;
    p.goldVaultState = static_cast<GoldVaultState>(tag);
    p.goldVaultTimer = DateTime(2024, 5, tag);
    p.goldVaultLevelActivated = 70 + tag;
    p.SpecialArenaTimerStart = DateTime(2024, 6, tag);
    p.SpecialArenaItemCounter = 80 + tag;
    // A flag has only two values, so tag 1 stands for true and tag 2 for false. The rule for this
    // field must compare with `t == 1` in the same way.
    p.SpecialArenaAdWatched = tag == 1;
    p.installVersion = 90 + tag;
    p.puzzleEventStart = DateTime(2024, 7, tag);
    p.puzzleEventEnd = DateTime(2024, 8, tag);
    p.puzzleCounter = 110 + tag;
    p.puzzlePresentsCollected = static_cast<uint32_t>(120 + tag);
    p.sessionCount = 130 + tag;
    p.segmentation = tag;
    p.email = "e" + t;
    p.playerName = "n" + t;
    p.LastRetEvSent = 140 + tag;
    return p;
}

class PlayerMergeTest : public testsupport::PlayerStateTest {};

// Which copy each part of the live state comes from. "later" is the copy with the later save
// stamp (the secondary when the stamps are equal).
TEST_F(PlayerMergeTest, EachFieldComesFromTheCopyItsRuleNames) {
    struct Rule {
        const char* field;
        char from;  // 'P' primary, 'S' secondary, 'L' later
        // Gets the tag the value should come from and compares the live field with what Tagged
        // made for that tag. Passing the tag in lets one rule serve both rounds, even where the
        // expected copy changes. A new rule must use the same formula as Tagged.
        std::function<bool(int tag)> holds;
    };
    // Only the potions and the booster fields follow the later copy and change their source
    // between the two rounds. The other rows must give the same copy in both, whichever was saved
    // later. Level scores have no row because they are merged level by level and are tested
    // further down.
    const std::vector<Rule> rules = {
        {"social id", 'P', [](int t) { return KPlayer::GetPlayerFBID() == "fb" + std::to_string(t); }},
        {"_deviceID", 'P', [](int t) { return KPlayer::_deviceID == "dev" + std::to_string(t); }},
        {"gold", 'P', [](int t) { return KPlayer::gold == 100 * t; }},
        {"lives", 'P', [](int t) { return KPlayer::lives == t; }},
        {"potions", 'L', [](int t) { return KPlayer::potions == 10 * t; }},
        {"boosters", 'L', [](int t) { return KPlayer::boosters == std::vector<int32_t>(3, t); }},
        {"preLevelboosters", 'L',
         [](int t) { return KPlayer::preLevelboosters == std::vector<int32_t>(3, t + 3); }},
        {"unlimited ends", 'L',
         [](int t) { return KPlayer::unlimitedPreLevelBoostersEndTimes[0] == DateTime(2024, 2, t); }},
        {"last5LivesTime", 'S',
         [](int t) { return KPlayer::last5LivesTime == TimeConverter::ToStoredText(DateTime(2024, 3, t)); }},
        {"infinityLivesEndTime", 'S',
         [](int t) {
             return KPlayer::infinityLivesEndTime == TimeConverter::ToStoredText(DateTime(2024, 4, t));
         }},
        {"starsCollected", 'S', [](int t) { return KPlayer::starsCollected == 20 + t; }},
        {"quests", 'S',
         [](int t) { return KPlayer::quests && KPlayer::quests->size() == static_cast<size_t>(t); }},
        {"goldSpend", 'S', [](int t) { return KPlayer::goldSpend == 30 + t; }},
        {"goldPurchased", 'S', [](int t) { return KPlayer::goldPurchased == 40 + t; }},
        {"lives from friends", 'S',
         [](int t) {
             return KPlayer::listFBLivesFromFriends == std::vector<std::string>{"l" + std::to_string(t)};
         }},
        {"asks from friends", 'S',
         [](int t) {
             return KPlayer::listFBAsksFromFriends == std::vector<std::string>{"a" + std::to_string(t)};
         }},
        {"send-lives bans", 'S',
         [](int t) { return KPlayer::bannedFriendsSendLives.count("s" + std::to_string(t)); }},
        {"invite bans", 'S',
         [](int t) { return KPlayer::bannedInvitableFriends.count("i" + std::to_string(t)); }},
        {"ask bans", 'S',
         [](int t) { return KPlayer::bannedFriendsAskForLives.count("k" + std::to_string(t)); }},
        {"installVersion", 'P', [](int t) { return KPlayer::installVersion == 90 + t; }},
        {"garden", 'P', [](int t) { return KPlayer::garden.version == t; }},
        {"vault progress", 'P', [](int t) { return KPlayer::goldVaultProgress == 60 + t; }},
        {"vault state", 'P', [](int t) { return KPlayer::goldVaultState == static_cast<GoldVaultState>(t); }},
        {"vault timer", 'P', [](int t) { return KPlayer::GoldVaultTimer == DateTime(2024, 5, t); }},
        {"vault level", 'P', [](int t) { return KPlayer::goldVaultLevelActivated == 70 + t; }},
        {"arena timer", 'P', [](int t) { return KPlayer::SpecialArenaTimerStart == DateTime(2024, 6, t); }},
        {"arena items", 'P', [](int t) { return KPlayer::SpecialArenaItemCounter == 80 + t; }},
        {"arena ad", 'P', [](int t) { return KPlayer::SpecialArenaAdWatched == (t == 1); }},
        {"puzzle start", 'P', [](int t) { return KPlayer::PuzzleEventStart == DateTime(2024, 7, t); }},
        {"puzzle end", 'P', [](int t) { return KPlayer::PuzzleEventEnd == DateTime(2024, 8, t); }},
        {"puzzle counter", 'P', [](int t) { return KPlayer::PuzzleCounter == 110 + t; }},
        {"puzzle presents", 'P',
         [](int t) { return KPlayer::PuzzlePresentsCollected == static_cast<uint32_t>(120 + t); }},
        {"sessionCount", 'P', [](int t) { return KPlayer::sessionCount == 130 + t; }},
        {"segmentationOld", 'P', [](int t) { return KPlayer::segmentationOld == t; }},
        {"email", 'P', [](int t) { return KPlayer::email == "e" + std::to_string(t); }},
        {"playerName", 'P', [](int t) { return KPlayer::playerName == "n" + std::to_string(t); }},
        {"LastRetEvSent", 'P', [](int t) { return KPlayer::LastRetEvSent == 140 + t; }},
        {"playLevelRewardsProgress", 'P', [](int t) { return KPlayer::playLevelRewardsProgress == 50 + t; }},
    };
    // In the first round the primary is one second ahead, so an 'L' field must carry tag 1. In the
    // second both stamps are 10:00:00 and the tie goes to the secondary, so the same field must
    // carry tag 2.
    for (bool primaryLater : {true, false}) {
        SCOPED_TRACE(primaryLater ? "primary saved later" : "equal stamps");
        Player primary = Tagged(1);
        Player secondary = Tagged(2);
        if (primaryLater) primary.lastSaveTime = Stamp(10, 0, 1);
        Player::SetKPlayerClass(primary, secondary, false);
        const int later = primaryLater ? 1 : 2;
        for (const Rule& rule : rules) {
            // Turns the rule's letter into the expected tag: 1 for the primary, 2 for the
            // secondary, and for 'L' the copy worked out for this round.
            const int tag = rule.from == 'P' ? 1 : rule.from == 'S' ? 2 : later;
            EXPECT_TRUE(rule.holds(tag)) << rule.field << " should come from the " << rule.from << " copy";
        }
        // With equal stamps both copies hold the same text, so it is the first round that shows
        // the later stamp being kept.
        EXPECT_EQ(KPlayer::lastSaveTime, primaryLater ? Stamp(10, 0, 1) : Stamp(10, 0, 0));
    }
}

TEST_F(PlayerMergeTest, AnUnreadableSaveStampNeverCountsAsTheLater) {
    Player primary = Tagged(1);
    Player secondary = Tagged(2);
    // The secondary keeps its 10:00:00, and its 20 potions show that it was taken as the later
    // copy.
    primary.lastSaveTime = "yesterday-ish";
    Player::SetKPlayerClass(primary, secondary, false);
    EXPECT_EQ(KPlayer::potions, 20) << "the readable secondary stamp wins";

    // Nine o'clock is earlier than the stamp Tagged gives, yet it wins, because the garbled
    // secondary ranks below every real time. The 10 potions are the primary's.
    primary.lastSaveTime = Stamp(9, 0, 0);
    secondary.lastSaveTime = "garbled";
    Player::SetKPlayerClass(primary, secondary, false);
    EXPECT_EQ(KPlayer::potions, 10) << "an unreadable secondary stamp loses to any readable one";
    // Unreadable and absent stamps both become the smallest DateTime, so neither can rank above a
    // stamp that was read.
    EXPECT_EQ(Player::SaveStamp(std::string("garbled")), DateTime::MinValue);
    EXPECT_EQ(Player::SaveStamp(std::nullopt), DateTime::MinValue);
}

TEST_F(PlayerMergeTest, LevelScoresMergeByPointsAndFillGapsBelowTheFurthestLevel) {
    using S = Player::LevelScores;
    auto levels = [](std::initializer_list<std::pair<const int32_t, LevelStats>> l) { return S(l); };
    // Fills each level from `from` to `to`, both included, with the same points and one star.
    auto range = [](int from, int to, int points) {
        S s;
        for (int k = from; k <= to; ++k) s[k] = LevelStats(points, 1);
        return s;
    };
    struct Case {
        const char* name;
        // No value means that a copy has no score map at all, while `S{}` is a map without
        // entries. The two behave differently: with an empty map beside it, levels 1, 2 and 4 get
        // the missing 3 filled in, but with an absent one, a lone level 3 is passed on without 1
        // and 2.
        std::optional<S> primary, secondary, merged;
    };
    // A filled gap gets 150000 points and 3 stars, and filling ends at the furthest believable
    // level. In the damaged case that level is 3, so only level 2 is added. Level 2147483647 is
    // the largest int32_t. Filling up to it would add about two billion entries, so it is merged
    // by points (9 beats 7) but does not count as the furthest.
    const std::vector<Case> cases = {
        {"more points win", levels({{1, {4000, 3}}}), levels({{1, {5000, 1}}}), levels({{1, {5000, 1}}})},
        {"a tie takes the secondary, stars or not", levels({{1, {5000, 3}}}), levels({{1, {5000, 1}}}),
         levels({{1, {5000, 1}}})},
        {"further progress in the primary", range(1, 20, 9), range(1, 15, 9), range(1, 20, 9)},
        {"a gap below the furthest is filled and the furthest kept",
         levels({{1, {10, 1}}, {2, {20, 1}}, {4, {40, 1}}}), S{},
         levels({{1, {10, 1}}, {2, {20, 1}}, {3, {150000, 3}}, {4, {40, 1}}})},
        {"the furthest level of the secondary counts too", levels({{1, {10, 1}}}), levels({{3, {30, 2}}}),
         levels({{1, {10, 1}}, {2, {150000, 3}}, {3, {30, 2}}})},
        {"numbers below 1 are dropped", levels({{0, {5, 1}}, {-2, {5, 1}}, {1, {10, 1}}}), S{},
         levels({{1, {10, 1}}})},
        {"a damaged level number far past any game is kept, with no gaps filled up to it",
         levels({{1, {10, 1}}, {2147483647, {7, 1}}}), levels({{3, {30, 2}}, {2147483647, {9, 2}}}),
         levels({{1, {10, 1}}, {2, {150000, 3}}, {3, {30, 2}}, {2147483647, {9, 2}}})},
        {"an absent primary passes the secondary on", std::nullopt, levels({{3, {1, 1}}}),
         levels({{3, {1, 1}}})},
        {"an absent secondary passes the primary on", levels({{3, {1, 1}}}), std::nullopt,
         levels({{3, {1, 1}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KPlayer::MergePlayerLevels(c.primary, c.secondary), c.merged);
    }
}

TEST_F(PlayerMergeTest, AnAbsentPrimaryScoreMapKeepsEveryLevelOfTheSecondary) {
    Player primary = Tagged(1);
    Player secondary = Tagged(2);
    primary.levelScores.reset();
    secondary.levelScores =
        Player::LevelScores{{1, LevelStats(5, 1)}, {2, LevelStats(6, 1)}, {9, LevelStats(7, 1)}};
    Player::SetKPlayerClass(primary, secondary, false);
    Player::LevelScores expected{{1, LevelStats(5, 1)}, {2, LevelStats(6, 1)}, {9, LevelStats(7, 1)}};
    // Levels 3 to 8 are the gap between 2 and 9. MergePlayerLevels alone passes the secondary on
    // unfilled when the primary is absent, but after SetKPlayerClass the live scores have the gap
    // filled, so the two results must not be assumed equal.
    for (int32_t level = 3; level <= 8; ++level) expected[level] = LevelStats(150000, 3);
    EXPECT_EQ(KPlayer::GetLevelScores(), expected);
}

// Builds a garden with one "tree" whose values follow from `level`: level 5 gives the option
// "look5" and an end time on 5 January. A merged element thus shows which garden it came from.
// `withOnlyHere` adds a "pond" that the other garden lacks.
Garden GardenWith(int32_t upgrades, int32_t level, KGarden::State state, std::vector<std::string> choices,
                  bool withOnlyHere = false) {
    Garden garden(1, {});
    garden.totalUpgrades = upgrades;
    UpgradeElement step("step", 10 * level, 1, engine::TimeSpan::FromMinutes(level),
                        KGarden::UpgradeCondition::TIME, state, std::move(choices));
    // The level is used as a day of January, so it has to lie between 1 and 31. The time is set
    // before the step is copied into the element twice, so both upgrades carry it.
    step.endTime = DateTime(2024, 1, level);
    garden.gardenElements["tree"] =
        GardenElement("tree", level, {step, step}, KGarden::ElementCondition::LEVELS, state,
                      "look" + std::to_string(level));
    if (withOnlyHere) garden.gardenElements["pond"] = GardenElement("pond", 1, {}, {}, {}, "");
    return garden;
}

TEST_F(PlayerMergeTest, GardensFollowTheCopyWithMoreUpgradesButKeepTheDevicesLooks) {
    // The backend's garden has 12 upgrades against the device's 10, so its progress is taken over:
    // level, state, current option and end times.
    const Garden db = GardenWith(12, 5, KGarden::State::INPROGRESS, {"red", "blue"}, true);
    const Garden device = GardenWith(10, 2, KGarden::State::UNLOCKED, {"green"});
    Garden merged = Player::MergeGardensFromDeviceAndDB(db, device);
    const GardenElement& tree = merged.gardenElements.at("tree");
    EXPECT_EQ(tree.level, 5);
    EXPECT_EQ(tree.state, KGarden::State::INPROGRESS);
    EXPECT_EQ(tree.currentOption, "look5");
    EXPECT_EQ(tree.upgrades[0].endTime, DateTime(2024, 1, 5));
    // The list of choices is the exception. The device's single "green" stays, and the backend's
    // "red" and "blue" are not mixed in.
    EXPECT_EQ(tree.upgrades[0].choices, std::vector<std::string>{"green"}) << "the looks to choose from stay";
    EXPECT_EQ(merged.totalUpgrades, 12);
    EXPECT_EQ(merged.gardenElements.count("pond"), 0u)
        << "elements only in the backend's garden are not added";

    // The total number of upgrades decides, not the level of an element. This tree is at level 5
    // against the device's 2, but 8 upgrades are fewer than 10, so the device's garden comes back
    // unchanged.
    const Garden fewer = GardenWith(8, 5, KGarden::State::INPROGRESS, {"red"});
    // Comparing the records as text covers every recorded field at once, not only those named in a
    // check.
    EXPECT_EQ(engine::JsonRecord::ToText(Player::MergeGardensFromDeviceAndDB(fewer, device)),
              engine::JsonRecord::ToText(device));
}

TEST_F(PlayerMergeTest, WithoutGardenMergingThePrimarysGardenIsInstalledAsItIs) {
    Player primary = Tagged(1);
    Player secondary = Tagged(2);
    // The primary's tree has the higher level, 4 against 1, but only 3 upgrades against 9, so the
    // two measures point to different copies.
    primary.garden = GardenWith(3, 4, KGarden::State::COMPLETED, {"a"});
    secondary.garden = GardenWith(9, 1, KGarden::State::LOCKED, {"b"});
    // The last argument turns garden merging on. With false the primary's 3 upgrades stand,
    // although the secondary has 9.
    Player::SetKPlayerClass(primary, secondary, false);
    EXPECT_EQ(KPlayer::garden.totalUpgrades, 3);
    Player::SetKPlayerClass(primary, secondary, true);
    EXPECT_EQ(KPlayer::garden.totalUpgrades, 9) << "merged: the secondary has done more";
}

TEST_F(PlayerMergeTest, MergingWithoutInstallingTakesTheEconomyFromTheBackend) {
    // Both copies carry the same save stamp. SetKPlayerClass would take the potions from its
    // second argument on such a tie, giving 20, but here they come from the first, giving 10. The
    // email differs too: it comes from the second copy here and from the primary there. The rule
    // table above therefore does not describe this method.
    Player merged = KSaveLoad::MergeUserFromBinaryAndDB(Tagged(1), Tagged(2));
    EXPECT_EQ(merged.gold, 100);
    EXPECT_EQ(merged.potions, 10);
    EXPECT_EQ(merged.installVersion, 91);
    EXPECT_EQ(merged.starsCollected, 22);
    EXPECT_EQ(*merged.email, "e2");
}

}  // namespace
