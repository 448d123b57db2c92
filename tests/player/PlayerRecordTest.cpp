/*
 * Checks the player record in its two outside forms and how both relate to the live KPlayer state.
 * The device form is the whole record as JSON, which is read back and installed into KPlayer by
 * SetKPlayerClass. The backend form is a set of keyed text entries built from KPlayer's static
 * fields by GetUpdateDataDictionary, and a reply is laid over a copy of the live state by
 * UpdatePlayerDataFromDictionary. Because KPlayer is static, what a dictionary or copy contains
 * depends on what its fields hold at the moment of the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeConverter.h"
#include "garden/KGarden.h"
#include "player/InGameResourceItem.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"
#include "support/PlayerStateFixture.h"

using engine::DateTime;
using engine::Json;

namespace {

class PlayerRecordTest : public testsupport::PlayerStateTest {
protected:
    // ResetPlayerData puts the device ID into a new record, so the tests need one that is the same
    // on every machine.
    PlayerRecordTest() { DeviceInfo::SetDeviceIDForTests("device-1"); }
    ~PlayerRecordTest() override {
        // The device ID and the texts are set through static calls and would otherwise carry over
        // into later tests of the same program.
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
        KLocalization::ResetForTests();
    }

    // Names come out in the order the JSON object iterates. The list they are compared with is not
    // alphabetical, so the comparison relies on the object keeping its members in the order they
    // were written.
    static std::vector<std::string> MemberNames(const Json& object) {
        std::vector<std::string> names;
        for (const auto& [name, value] : object.items()) names.push_back(name);
        return names;
    }
    // Expected times are built from the fixture's clock and not the system's, so they can be
    // compared exactly.
    DateTime LocalNow() { return clock().Now(); }
};

// The order is part of the expectation: the list is compared as a whole, so a member that is
// added, dropped, renamed or moved in the device form fails the test. A new field of Player
// therefore needs its name here at the right place, and a value in FullRecord.
const std::vector<std::string> kFieldNames = {"fbID",
                                              "deviceID",
                                              "lives",
                                              "gold",
                                              "potions",
                                              "boosters",
                                              "preLevelBoosters",
                                              "unlimitedPreLevelBoostersEndTimes",
                                              "last5LivesTime",
                                              "lastSaveTime",
                                              "infinityLivesEndTime",
                                              "levelScores",
                                              "quests",
                                              "garden",
                                              "starsCollected",
                                              "goldSpend",
                                              "goldPurchased",
                                              "newGame",
                                              "playLevelRewardsProgress",
                                              "listFBLivesFromFriends",
                                              "listFBAsksFromFriends",
                                              "bannedFriendsSendLives",
                                              "bannedInvitableFriends",
                                              "bannedFriendsAskForLives",
                                              "goldVaultProgress",
                                              "goldVaultState",
                                              "goldVaultTimer",
                                              "goldVaultLevelActivated",
                                              "SpecialArenaTimerStart",
                                              "SpecialArenaItemCounter",
                                              "SpecialArenaAdWatched",
                                              "installVersion",
                                              "puzzleEventStart",
                                              "puzzleEventEnd",
                                              "puzzleCounter",
                                              "puzzlePresentsCollected",
                                              "sessionCount",
                                              "segmentation",
                                              "email",
                                              "rankingEventData",
                                              "playerName",
                                              "LastRetEvSent",
                                              "orangeryFlowerClientData",
                                              "orangeryFlowerServerData"};

// A record with a value of its own in every field.
Player FullRecord() {
    Player p;
    p.fbID = "1234";
    p.deviceID = "dev";
    p.lives = 3;
    p.gold = 777;
    p.potions = 12;
    p.boosters = std::vector<int32_t>{1, 2, 3};
    p.preLevelBoosters = std::vector<int32_t>{4, 5, 6};
    // One end time per pre-level booster; the slot at the minimum date stands for a booster that
    // has no unlimited period.
    p.unlimitedPreLevelBoostersEndTimes = std::vector<DateTime>{
        DateTime(2024, 2, 1, 10, 0, 0), DateTime(2024, 2, 2, 11, 30, 0), DateTime::MinValue};
    p.last5LivesTime = TimeConverter::ToStoredText(DateTime(2024, 1, 2, 3, 4, 5));
    // Of the three times kept as text, this is the one explicitly marked as UTC before it is
    // converted.
    p.lastSaveTime =
        TimeConverter::ToStoredText(DateTime::SpecifyKind(DateTime(2024, 1, 3), engine::DateTimeKind::Utc));
    p.infinityLivesEndTime = TimeConverter::ToStoredText(DateTime(2024, 1, 4));
    p.levelScores = Player::LevelScores{{1, LevelStats(1200, 2)}, {2, LevelStats(3000, 3)}};
    p.quests = std::vector<Quest>{Quest("Burst", "", "", 10, 4, 50, KQuests::RewardType::GOLD,
                                        KQuests::QuestType::BALLS, DateTime(2024, 1, 5), true, KBallType::red,
                                        KBallType::any, KQuests::QuestCondition::SPECIAL)};
    // The garden has one element with a single upgrade step, while totalUpgrades is set to 2. The
    // two numbers differ on purpose for the test of CountGardenLevels, which has to arrive at 1 by
    // counting steps.
    Garden garden(3, {});
    garden.totalUpgrades = 2;
    garden.gardenElements["fountain"] = GardenElement(
        "fountain", 1,
        {UpgradeElement("step1", 100, 5, engine::TimeSpan::FromHours(26), KGarden::UpgradeCondition::LEVELS,
                        KGarden::State::COMPLETED, {"stone", "gold"})},
        KGarden::ElementCondition::STARS, KGarden::State::INPROGRESS, "stone");
    p.garden = garden;
    p.starsCollected = 40;
    p.goldSpend = 9;
    p.goldPurchased = 1;
    p.newGame = true;
    p.playLevelRewardsProgress = 7;
    p.listFBLivesFromFriends = std::vector<std::string>{"a"};
    p.listFBAsksFromFriends = std::vector<std::string>{"b", "c"};
    p.bannedFriendsSendLives = Player::BanMap{{"x", "2024-01-01T00:00:00"}};
    p.bannedInvitableFriends = Player::BanMap{{"y", "2024-01-02T00:00:00"}};
    p.bannedFriendsAskForLives = Player::BanMap{{"z", "2024-01-03T00:00:00"}};
    p.goldVaultProgress = 33;
    p.goldVaultState = GoldVaultState::Progressing;
    p.goldVaultTimer = DateTime(2024, 1, 6);
    p.goldVaultLevelActivated = 20;
    p.SpecialArenaTimerStart = DateTime(2024, 1, 7);
    p.SpecialArenaItemCounter = 8;
    p.SpecialArenaAdWatched = true;
    p.installVersion = 100503;
    p.puzzleEventStart = DateTime(2024, 1, 8);
    p.puzzleEventEnd = DateTime(2024, 1, 9);
    p.puzzleCounter = 2;
    // Four billion is above 2147483647, the largest signed 32-bit number, but still fits an
    // unsigned one. A reader that went through a signed 32-bit value would not bring it back.
    p.puzzlePresentsCollected = 4000000000u;
    p.sessionCount = 17;
    p.segmentation = 2;
    p.email = "p@example.com";
    p.rankingEventData = "";
    p.playerName = "Ana";
    p.LastRetEvSent = 7;
    p.orangeryFlowerClientData = "";
    p.orangeryFlowerServerData = "";
    return p;
}

// ---- Device form ----

TEST_F(PlayerRecordTest, TheDeviceFormHasTheFortyFourMembersInOrderAndReadsBackTheSame) {
    const Player full = FullRecord();
    const Json json = engine::JsonRecord::ToJson(full);
    EXPECT_EQ(MemberNames(json), kFieldNames);
    EXPECT_EQ(json["goldVaultState"], 2) << "enumerations as numbers";
    EXPECT_EQ(json["quests"][0]["isCompleted"], false);
    // The 26 hours given in FullRecord are written as days, then hours, minutes and seconds: 26 h
    // is 1 day and 2 h, hence "1.02:00:00".
    EXPECT_EQ(json["garden"]["gardenElements"]["fountain"]["upgrades"][0]["upgradeTime"], "1.02:00:00");

    // The record goes to text, is parsed and goes to text again, and the two texts must match. A
    // field that is missing from both texts would not show here, which is why the member names are
    // compared first.
    auto read = engine::JsonRecord::Parse<Player>(engine::JsonRecord::ToText(full));
    // The checks below take the value out of the result, so the test has to stop here if the read
    // failed.
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(engine::JsonRecord::ToText(read.value()), engine::JsonRecord::ToText(full));
    EXPECT_EQ(read.value().puzzlePresentsCollected, 4000000000u);
    EXPECT_EQ((*read.value().unlimitedPreLevelBoostersEndTimes)[1], DateTime(2024, 2, 2, 11, 30, 0));
}

// JSON object keys are text, so the integer level numbers become "1" and "2". The exact dump also
// fixes the order of the two members inside a score and the absence of extra ones.
TEST_F(PlayerRecordTest, LevelScoresAreAnObjectKeyedByLevelNumber) {
    Player p;
    p.levelScores = Player::LevelScores{{1, LevelStats(1200, 2)}, {2, LevelStats(3000, 3)}};
    EXPECT_EQ(
        engine::JsonRecord::ToJson(p)["levelScores"].dump(),
        R"({"1":{"pointsCollected":1200,"starsCollected":2},"2":{"pointsCollected":3000,"starsCollected":3}})");
}

TEST_F(PlayerRecordTest, ANewPlayersRecordAsItIsSaved) {
    // The version has to be set before the reset, which takes installVersion from it. The expected
    // 100503 fits 1 × 100000 + 5 × 100 + 3 for version 1.5.3.
    KPlayer::applicationVersion = VersionInfo("1.5.3");
    Player p;
    p.ResetPlayerData();
    const Json json = engine::JsonRecord::ToJson(p);
    // These parts hold no value after a reset, and the device form shows that as null and not as
    // an empty list or text.
    for (const char* absent :
         {"quests", "rankingEventData", "preLevelBoosters", "unlimitedPreLevelBoostersEndTimes"})
        EXPECT_TRUE(json[absent].is_null()) << absent;
    EXPECT_EQ(p.gold, 50);
    EXPECT_EQ(p.lives, KPlayer::maxLives);
    EXPECT_TRUE(p.newGame);
    EXPECT_EQ(*p.fbID, "0");
    EXPECT_EQ(*p.deviceID, "device-1");
    EXPECT_EQ(*p.boosters, (std::vector<int32_t>{0, 0, 0}));
    // A record that was never saved reads as the earliest possible date, so it is older than any
    // real save.
    EXPECT_EQ(Player::SaveStamp(p.lastSaveTime), DateTime::MinValue);
    // Timers that have not been started are at the far end of the calendar, so their moment is
    // never reached.
    EXPECT_EQ(p.SpecialArenaTimerStart, DateTime::MaxValue);
    EXPECT_EQ(p.puzzleEventEnd, DateTime::MaxValue);
    EXPECT_EQ(p.installVersion, 100503);
    EXPECT_EQ(*p.email, "");
}

TEST_F(PlayerRecordTest, AMissingMemberStaysAbsentUntilTheRecordIsInstalled) {
    // With only two members in the text, the optional parts stay empty while a plain number such
    // as potions falls to 0. Parsing alone therefore keeps "not there" apart from "there but
    // empty" for the optional ones.
    auto read = engine::JsonRecord::Parse<Player>(R"({"gold": 70, "lives": 4})");
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read.value().preLevelBoosters.has_value());
    EXPECT_EQ(read.value().potions, 0);

    // Installing the record is the step that fills the gaps: three zeros for the pre-level
    // boosters, "0" for the player ID and an end time in the past for each unlimited booster.
    // Quests are the exception and stay absent in KPlayer too.
    Player::SetKPlayerClass(read.value(), read.value(), false);
    EXPECT_EQ(KPlayer::preLevelboosters, (std::vector<int32_t>{0, 0, 0}));
    for (const DateTime& end : KPlayer::unlimitedPreLevelBoostersEndTimes)
        EXPECT_EQ(end, LocalNow().AddHours(-1)) << "an hour in the past: not unlimited";
    EXPECT_EQ(KPlayer::GetPlayerFBID(), "0");
    EXPECT_EQ(KPlayer::email, "");
    EXPECT_FALSE(KPlayer::quests.has_value());
}

TEST_F(PlayerRecordTest, AMemberOfTheWrongTypeFailsTheRead) {
    auto read = engine::JsonRecord::Parse<Player>(R"({"gold": "lots"})");
    EXPECT_FALSE(read.ok());
    // The error text has to name the member, so a broken record can be traced to its field.
    EXPECT_NE(read.error().find("gold"), std::string::npos);
}

// ---- Backend form ----

TEST_F(PlayerRecordTest, ASaveSendsOneEntryPerPartUnderItsKey) {
    KPlayer::gold = 120;
    KPlayer::lives = 4;
    KPlayer::potions = 9;
    KPlayer::boosters = {1, 2, 3};
    KPlayer::preLevelboosters = {4, 5, 6};
    // The old and new segmentation differ so that the entry "3" proves the new one is sent.
    KPlayer::segmentationOld = 1;
    KPlayer::segmentationNew = 3;
    KPlayer::playLevelRewardsProgress = 2;
    // An afternoon time and a day above 12 make the date format unambiguous: 14:07:09 shows a
    // 24-hour clock, and 12/25 shows that the month comes before the day.
    KPlayer::unlimitedPreLevelBoostersEndTimes = {DateTime(2024, 3, 5, 14, 7, 9),
                                                  DateTime(2024, 12, 25, 1, 2, 3), DateTime::MinValue};
    KPlayer::levelScores = Player::LevelScores{{1, LevelStats(10, 1)}};
    using P = DBSaveParameter;
    const auto all = Player::GetUpdateDataDictionary(
        {P::Gold, P::Lives, P::Booster1, P::Booster2, P::Booster3, P::Levels, P::Garden, P::Potion,
         P::Segmentation, P::Booster4, P::Booster5, P::Booster6, P::UnlimitedBooster4, P::UnlimitedBooster5,
         P::UnlimitedBooster6, P::PlayLevelRewardsProgress});
    // Values are text throughout, numbers included. Entries are compared position by position, so
    // their order counts as well, and it is the order in which the parts were asked for. The key
    // is not always the name of the enumerator: P::Potion is sent as "Potions". The pre-level
    // boosters continue the numbering, so the first of them is Booster4.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Gold", "120"},
        {"Lives", "4"},
        {"Booster1", "1"},
        {"Booster2", "2"},
        {"Booster3", "3"},
        {"Levels", R"({"1":{"pointsCollected":10,"starsCollected":1}})"},
        {"Garden", KPlayer::GetGardenToString()},
        {"Potions", "9"},
        {"Segmentation", "3"},
        {"Booster4", "4"},
        {"Booster5", "5"},
        {"Booster6", "6"},
        {"UnlimitedBooster4", "03/05/2024 14:07:09"},
        {"UnlimitedBooster5", "12/25/2024 01:02:03"},
        {"UnlimitedBooster6", "01/01/0001 00:00:00"},
        {"PlayLevelRewardsProgress", "2"}};
    // The loop indexes expected by position, so a longer result must stop the test before it reads
    // past the end.
    ASSERT_EQ(all.size(), expected.size());
    size_t i = 0;
    for (const auto& [key, value] : all) {
        EXPECT_EQ(key, expected[i].first);
        EXPECT_EQ(value, expected[i].second) << key;
        ++i;
    }

    // Asking for two parts yields just those two, so a partial save does not send the rest of the
    // state.
    const auto two = Player::GetUpdateDataDictionary({P::Lives, P::Levels});
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(two.count("Lives") + two.count("Levels"), 2u);
    EXPECT_EQ(Player::GetUpdateDataDictionary({P::Potion}).begin()->first, "Potions");
}

TEST_F(PlayerRecordTest, AnEmptyScoreMapIsSentAsAnEmptyObject) {
    // With no score map at all the entry is still sent, as an empty JSON object. A reader can then
    // parse it like any other score map.
    KPlayer::levelScores.reset();
    EXPECT_EQ(Player::GetUpdateDataDictionary({DBSaveParameter::Levels}).at("Levels"), "{}");
}

TEST_F(PlayerRecordTest, TheBackendCopyIsTheLiveStateWithTheBackendsKeysOverIt) {
    KPlayer::starsCollected = 31;
    KPlayer::goldSpend = 5;
    KPlayer::installVersion = 99;
    KPlayer::listFBLivesFromFriends = {"friend"};
    // The copy is taken after the live fields are set and before the reply is applied. Keys in the
    // reply overwrite the copy, and fields without a key keep what they got from KPlayer.
    Player copy = Player::GetCurrentLoadedUser();
    // Numbers arrive both as text ("Lives" is "3") and as real numbers ("Gold" is 250), and both
    // have to be accepted. Levels and Garden are JSON inside a string, so they are parsed a second
    // time.
    const Json reply = {{"Request", true},
                        {"DeviceID", "dev-b"},
                        {"Email", "b@example.com"},
                        {"PlayerName", "Bo"},
                        {"LastSaveTime", "2024-01-15T10:00:01Z"},
                        {"Lives", "3"},
                        {"Gold", 250},
                        {"Potions", "12"},
                        {"Booster2", "4"},
                        {"Booster5", 2},
                        {"Segmentation", 2.5},
                        {"PlayLevelRewardsProgress", "6"},
                        {"UnlimitedBooster5", "02/29/2024 23:59:58"},
                        {"DateCreated", "2024-01-01T08:00:00Z"},
                        {"ServerDataTime", "2024-01-11T07:00:00Z"},
                        {"Levels", R"({"1":{"pointsCollected":500,"starsCollected":1}})"},
                        {"Garden", R"({"version":2,"totalUpgrades":4,"gardenElements":{}})"}};
    copy.UpdatePlayerDataFromDictionary(reply);
    EXPECT_EQ(*copy.deviceID, "dev-b");
    EXPECT_EQ(*copy.email, "b@example.com");
    EXPECT_EQ(*copy.playerName, "Bo");
    EXPECT_EQ(*copy.lastSaveTime, "2024-01-15T10:00:01Z");
    EXPECT_EQ(copy.lives, 3);
    EXPECT_EQ(copy.gold, 250);
    EXPECT_EQ(copy.potions, 12);
    // Booster1 to Booster3 fill the slots of boosters and Booster4 to Booster6 those of
    // preLevelBoosters, so Booster2 and Booster5 both land at index 1, each in its own list.
    EXPECT_EQ((*copy.boosters)[1], 4);
    EXPECT_EQ((*copy.preLevelBoosters)[1], 2);
    // A half goes to the even neighbour, so 2.5 gives 2 where ordinary rounding up would give 3.
    EXPECT_EQ(copy.segmentation, 2) << "2.5 rounds to even";
    EXPECT_EQ(copy.playLevelRewardsProgress, 6);
    // February 29 exists because 2024 is a leap year, and the time is two seconds before midnight,
    // so a shift of even a few seconds would change the date.
    EXPECT_EQ((*copy.unlimitedPreLevelBoostersEndTimes)[1], DateTime(2024, 2, 29, 23, 59, 58));
    // Only whole days count: from January 1, 08:00 to January 11, 07:00 is 9 days and 23 hours,
    // which gives 9 and not 10. The result goes to KPlayer directly and not into the copy.
    EXPECT_EQ(KPlayer::retensionDay, 9);
    EXPECT_EQ(copy.levelScores->at(1).pointsCollected, 500);
    EXPECT_EQ(copy.garden->totalUpgrades, 4);
    // What the backend does not keep is the live state's.
    EXPECT_EQ(copy.starsCollected, 31);
    EXPECT_EQ(copy.goldSpend, 5);
    EXPECT_EQ(copy.installVersion, 99);
    EXPECT_EQ(*copy.listFBLivesFromFriends, std::vector<std::string>{"friend"});
}

TEST_F(PlayerRecordTest, ScoresWithoutTextAndACopyWithoutCreationDate) {
    for (const Json& levels : {Json(""), Json("null"), Json(nullptr)}) {
        Player copy = Player::GetCurrentLoadedUser();
        // A score is put in first, so that the empty map afterwards proves the reply cleared it.
        copy.levelScores = Player::LevelScores{{1, LevelStats(1, 1)}};
        copy.UpdatePlayerDataFromDictionary({{"Levels", levels}});
        EXPECT_TRUE(copy.levelScores->empty()) << levels.dump();
    }
    Player copy = Player::GetCurrentLoadedUser();
    copy.UpdatePlayerDataFromDictionary(Json::object());
    EXPECT_TRUE(copy.levelScores->empty()) << "no Levels at all is no scores";
    // Without a creation date there is nothing to count from; -1 marks that, since 0 would mean
    // the day of creation.
    EXPECT_EQ(KPlayer::retensionDay, -1);
    EXPECT_EQ(KPlayer::dateCreated, DateTime::MinValue);
}

TEST_F(PlayerRecordTest, AnUnreadableValueStopsTheReadingAtItsKey) {
    // Each reply breaks in its own way: text that is no number, a number above the 32-bit limit of
    // 2147483647, text that is no date, and JSON that does not parse. All of them must surface as
    // a std::runtime_error, so a caller needs to handle just one kind of failure.
    for (const Json& reply : {Json{{"Lives", "many"}}, Json{{"Gold", 3000000000LL}},
                              Json{{"UnlimitedBooster4", "not a date"}}, Json{{"Levels", "{broken"}}}) {
        Player copy = Player::GetCurrentLoadedUser();
        EXPECT_THROW(copy.UpdatePlayerDataFromDictionary(reply), std::runtime_error) << reply.dump();
    }
}

TEST_F(PlayerRecordTest, TheInvariantDateOfAnUnlimitedBoosterReadsBackToTheSecond) {
    KPlayer::unlimitedPreLevelBoostersEndTimes = {DateTime::MinValue, DateTime(2025, 7, 4, 9, 8, 7),
                                                  DateTime::MinValue};
    // Only the middle slot has a real date, so asking for UnlimitedBooster5 also shows that the
    // right index is picked.
    const auto sent = Player::GetUpdateDataDictionary({DBSaveParameter::UnlimitedBooster5});
    EXPECT_EQ(Player::DeserializeDateTime(Json(sent.at("UnlimitedBooster5"))), DateTime(2025, 7, 4, 9, 8, 7));
    // The reader also takes the 12-hour form without leading zeros, so both spellings of the same
    // moment must give the same date.
    EXPECT_EQ(Player::DeserializeDateTime(Json("7/4/2025 9:08:07 AM")), DateTime(2025, 7, 4, 9, 8, 7));
    EXPECT_THROW(Player::DeserializeDateTime(Json("soon")), std::runtime_error);
}

TEST_F(PlayerRecordTest, GardensCountTheirUpgradeSteps) {
    // No garden at all counts as zero steps and is not an error.
    EXPECT_EQ(Player::CountGardenLevels(std::nullopt), 0);
    EXPECT_EQ(Player::CountGardenLevels(FullRecord().garden), 1);
}

TEST_F(PlayerRecordTest, ResourceNamesAreLocalised) {
    KLocalization::SetTexts("EN", {{"gold", "Gold coins"}, {"potions", "Potions"}});
    EXPECT_EQ(InGameResourceItem::GetRewardItemName(InGameResources::GOLD), "Gold coins");
    // A number cast to the enumeration that has no name of its own yields an empty text instead of
    // failing.
    EXPECT_EQ(InGameResourceItem::GetRewardItemName(static_cast<InGameResources>(9)), "");
    InGameResourceItem item;
    EXPECT_EQ(item.resourceType, InGameResources::POTION);
    EXPECT_EQ(item.resourceAmount, 100);
}

}  // namespace
