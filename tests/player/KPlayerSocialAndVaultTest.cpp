/*
 * Checks the static state of KPlayer by setting its fields or calling its methods, moving a test
 * clock by hand, and reading back fields, saves and messages. KPlayerStateTest resets the shared
 * statics before and after a test, and the vault, arena and skin fixtures build on it with a
 * message counter, extra clean-up or asset files. Time-based rules are tested on both sides of
 * their limit, so the order of clock steps and calls within a test matters. Saves are not carried
 * out here but recorded, and tests look at their description and parts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "foundation/ABTestingController.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "ranking/KSceneArena.h"
#include "shell/startup/Homescreen.h"
#include "shop/GoldVaultStateUpdatedMessage.h"
#include "social/lives/KPopupFacebookFriends.h"
#include "social/network/KAFacebook.h"
#include "support/PlayerStateFixture.h"

using engine::DateTime;
using S = KGameSettings;

namespace {

// These statics outlive a test object, so the constructor and the destructor both reset them: the
// first guards this test against earlier ones, the second guards suites that run later in the same
// program.
class KPlayerStateTest : public testsupport::PlayerStateTest {
protected:
    KPlayerStateTest() {
        S::ResetForTests();
        DeviceInfo::SetDeviceIDForTests("device-7");
        ABTestingController::ResetForTests();
        KAFacebook::facebookData.clear();
        KPopupFacebookFriends::ShouldShowAnswerRequests = false;
        Homescreen::userDataLoaded = false;
    }
    ~KPlayerStateTest() override {
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
        ABTestingController::ResetForTests();
        KAFacebook::facebookData.clear();
        KPopupFacebookFriends::ShouldShowAnswerRequests = false;
        Homescreen::userDataLoaded = false;
        S::ResetForTests();
    }
    // The clock counts in seconds, so 24.01 hours becomes 86436 seconds, 36 seconds past a full
    // day.
    void AdvanceHours(double hours) { clock().Advance(hours * 3600); }
};

// ---- Identity ----

TEST_F(KPlayerStateTest, ThePlayerIdNamesTheSocialIdOrTheDevice) {
    // Without a social id the id is "d" plus the device id; with one it is "f" plus the social id,
    // so the two kinds cannot collide.
    EXPECT_EQ(KPlayer::GetPlayerID(), "ddevice-7");
    KPlayer::SetPlayerFBID("123");
    EXPECT_EQ(KPlayer::GetPlayerID(), "f123");
    KPlayer::SetDeviceID("kept-with-record");
    EXPECT_EQ(KPlayer::deviceID(), "kept-with-record") << "signed in: the record's device id";
    // A social id of "0" counts as signed out. The device id then comes from DeviceInfo again,
    // although SetDeviceID stored another one above.
    KPlayer::SetPlayerFBID("0");
    EXPECT_EQ(KPlayer::deviceID(), "device-7");
}

TEST_F(KPlayerStateTest, TheSocialLoginsEmailIsTakenWhenItHasOne) {
    EXPECT_EQ(KPlayer::GetPlayerEmail(), "");
    KPlayer::email = "saved@example.com";
    // An empty address from the login does not replace the saved one; a non-empty address does.
    KAFacebook::facebookData["email"] = "";
    EXPECT_EQ(KPlayer::GetPlayerEmail(), "saved@example.com");
    KAFacebook::facebookData["email"] = "login@example.com";
    EXPECT_EQ(KPlayer::GetPlayerEmail(), "login@example.com");
    // The getter has a side effect: it also writes the login's address into KPlayer::email.
    EXPECT_EQ(*KPlayer::email, "login@example.com");
}

TEST_F(KPlayerStateTest, NamesAreOneToSixteenCharactersAndNotPlayer) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The reserved word is compared without regard to case or surrounding blanks, so "  PLAYER  "
    // fails. The whole name must match, so "Players" passes. The two alphabet rows stand on either
    // side of the limit, with 16 and 17 letters.
    const std::vector<Case> cases = {
        {"  PLAYER  ", false},
        {"", false},
        {"   ", false},
        {"Ana", true},
        {"abcdefghijklmnop", true},
        {"abcdefghijklmnopq", false},
        {"Плејер", true},
        {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", true},  // 16 characters, 32 bytes
        {"Players", true},
    };
    for (const Case& c : cases) {
        KPlayer::playerName = c.name;
        EXPECT_EQ(KPlayer::IsPlayerNameValid(), c.valid) << "'" << c.name << "'";
    }
    // An unset name is a different state from an empty one. It is invalid too, and the getter
    // turns it into an empty string.
    KPlayer::playerName.reset();
    EXPECT_FALSE(KPlayer::IsPlayerNameValid());
    EXPECT_EQ(KPlayer::GetPlayerName(), "");
}

TEST_F(KPlayerStateTest, TheSegmentIsTheLargerOfTheTwo) {
    KPlayer::SetSegmentation(2);
    // The value set through SetSegmentation holds while segmentationNew is lower: max(2, 1) is 2,
    // then max(2, 4) is 4.
    KPlayer::segmentationNew = 1;
    EXPECT_EQ(KPlayer::Segmentation(), 2);
    KPlayer::segmentationNew = 4;
    EXPECT_EQ(KPlayer::Segmentation(), 4);
}

// ---- Versions and sessions ----

TEST_F(KPlayerStateTest, ANewVersionIsNotedOnce) {
    KPlayer::SetApplicationVersion();
    EXPECT_TRUE(KPlayerPrefs::GetIsNewVersion());
    EXPECT_EQ(KPlayerPrefs::GetBuildVersion(), VersionInfo::Current().ToString());
    // The first call stored the current build version, so the second finds no difference and takes
    // the flag back. Code that reacts to a new version has to read the flag between the two.
    KPlayer::SetApplicationVersion();
    EXPECT_FALSE(KPlayerPrefs::GetIsNewVersion());
    KPlayer::SetInstalledVersion();
    EXPECT_EQ(KPlayer::installVersion, VersionInfo::Current().ToIntOld());
}

TEST_F(KPlayerStateTest, ASessionCountsAndSavesOnlyOnceTheRecordIsLoaded) {
    CompleteLevels(12);
    KPlayer::StartNewSession();
    EXPECT_EQ(KPlayer::sessionCount, 1);
    // There is no earlier session to take a first level from, so the field holds -1, while the
    // last level is already the current 12.
    EXPECT_EQ(KPlayer::lastSessionFirstLevel, -1);
    EXPECT_EQ(KPlayer::lastSessionLastLevel, 12);
    // StartNewSession updates the counters in memory either way; the save waits for
    // userDataLoaded.
    EXPECT_TRUE(saves.saves().empty());

    CompleteLevels(15);
    Homescreen::userDataLoaded = true;
    KPlayer::StartNewSession();
    // 15 levels now minus the 12 noted by the previous session gives 3.
    EXPECT_EQ(KPlayer::lastSessionTotalLevelsPassed, 3);
    EXPECT_EQ(saves.last().description, "SetRetensionDayUA");
    // No parts means that the save concerns the device copy alone and sends nothing to the
    // backend.
    EXPECT_FALSE(saves.last().parts.has_value());
}

TEST_F(KPlayerStateTest, DaysPlayedCountCalendarDays) {
    EXPECT_EQ(KPlayer::GetDaysPlayed(), 0);
    // Two hours stay within the starting day; the next 24 must cross midnight. A test clock that
    // starts late in the evening would break the zero expected here.
    AdvanceHours(2);
    EXPECT_EQ(KPlayer::GetDaysPlayed(), 0);
    AdvanceHours(24);
    EXPECT_EQ(KPlayer::GetDaysPlayed(), 1);
    // Asking again on the same day must not add another day.
    EXPECT_EQ(KPlayer::GetDaysPlayed(), 1);
    EXPECT_EQ(KPlayer::GetDaysPlayedData()->daysPlayed, 1);
}

TEST_F(KPlayerStateTest, SkippingToTheMapIsDecidedOnceForAPlayerWithoutLevels) {
    ABTestingController::RemoteVars()["UxUiAll"] = "true";
    // A refusal is not final: the next call looks at the remote variable again and can still
    // answer true.
    EXPECT_FALSE(KPlayer::ShouldSkipToMap());
    ABTestingController::RemoteVars()["UxUiAll"] = "false";
    EXPECT_TRUE(KPlayer::ShouldSkipToMap());
    // A player with three levels would no longer qualify afresh, so the true below can come from
    // the stored answer alone.
    CompleteLevels(3);
    EXPECT_TRUE(KPlayer::ShouldSkipToMap()) << "once stored, it stays";
    KPlayerPrefs::SetShouldSkipToMap(false);
    EXPECT_FALSE(KPlayer::ShouldSkipToMap());
}

// ---- Friends, lives, asks and bans ----

TEST_F(KPlayerStateTest, ListsOfLivesAndAsksTakeEachIdOnce) {
    // Duplicates are dropped both within one call and against what the list already holds, and ids
    // keep the order in which they first arrived.
    KPlayer::FBLivesFromFriendsAdd({"a", "b", "a"});
    KPlayer::FBLivesFromFriendsAdd({"b", "c"});
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"a", "b", "c"}));
    // An id that is not in the list, like "zz", is ignored.
    KPlayer::FBLivesFromFriendsRemove({"b", "zz"});
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"a", "c"}));
    KPlayer::FBAsksFromFriendsAdd({"x", "y"});
    EXPECT_TRUE(KPlayer::IsFriendAskingForLife("x"));
    // Both removal methods work on the same list: one takes out "x", the other "y", and nothing is
    // left.
    KPlayer::AsksFromFriendsRemove({"x"});
    KPlayer::FBAsksFromFriendsRemove({"y"});
    EXPECT_TRUE(KPlayer::listFBAsksFromFriends.empty());
}

TEST_F(KPlayerStateTest, TheBackendsFriendsDataFillsTheListsAndSaves) {
    // A list may arrive as JSON text or as a real JSON array, and both forms must be accepted.
    KPlayer::SetLivesLists(
        {{"LivesFromFriends", "[\"f1\",\"f2\"]"}, {"AsksFromFriends", engine::Json::array({"f3"})}});
    EXPECT_EQ(KPlayer::listFBLivesFromFriends, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(KPlayer::listFBAsksFromFriends, std::vector<std::string>{"f3"});
    EXPECT_TRUE(KPopupFacebookFriends::ShouldShowAnswerRequests);
    EXPECT_EQ(saves.last().description, "FBLivesFromFriend");

    KPopupFacebookFriends::ShouldShowAnswerRequests = false;
    // An empty asks list does not raise the answer flag. Text that is not a list leaves the lives
    // list as it was, so f1 and f2 remain.
    KPlayer::SetLivesLists({{"AsksFromFriends", "[]"}, {"LivesFromFriends", "not a list"}});
    EXPECT_FALSE(KPopupFacebookFriends::ShouldShowAnswerRequests);
    EXPECT_EQ(KPlayer::listFBLivesFromFriends.size(), 2u);
    EXPECT_EQ(saves.saves().size(), 2u) << "saved either way";
}

TEST_F(KPlayerStateTest, FriendsScoresJoinTheFriendsWhoPlay) {
    KPlayer::listFBFriendsUsingApp["f1"] =
        KFBUser("f1", "One", "", false, nullptr, std::map<int32_t, int32_t>{{2, 50}}, 0);
    // Key 0 carries the friend's highest level rather than a score, so {0, 9} becomes maxLevel 9.
    // Level 2 keeps its 50 against the incoming 999, and level 3 is added. The stranger is not in
    // the friends map and gets no entry, which is why level 1 is not found below.
    KPlayer::SetFriendsLevelScores({{"f1", {{0, 9}, {2, 999}, {3, 70}}}, {"stranger", {{0, 4}, {1, 10}}}});
    const KFBUser& f1 = KPlayer::listFBFriendsUsingApp.at("f1");
    EXPECT_EQ(f1.maxLevel, 9);
    EXPECT_EQ(f1.levelsScores, (std::map<int32_t, int32_t>{{2, 50}, {3, 70}})) << "known scores are kept";
    EXPECT_TRUE(KPlayer::DoesAnyFriendContainLevelScore(3));
    EXPECT_FALSE(KPlayer::DoesAnyFriendContainLevelScore(1));
    EXPECT_EQ(KPlayer::GetFBFriendsUsingAppList(), std::vector<std::string>{"f1"});
    KPlayer::FBLogoutReset();
    EXPECT_TRUE(KPlayer::listFBFriendsUsingApp.empty());
}

TEST_F(KPlayerStateTest, ABanLastsADayAndIsNotExtendedByAskingAgain) {
    KPlayer::BannedSendLivesAdd({"f"});
    EXPECT_TRUE(KPlayer::IsFriendBannedSendLives("f"));
    AdvanceHours(23);
    // If this second call restarted the ban, it would last until hour 47 and the check one second
    // after hour 24 would fail.
    KPlayer::BannedSendLivesAdd({"f"});
    AdvanceHours(1);
    EXPECT_TRUE(KPlayer::IsFriendBannedSendLives("f")) << "24 hours exactly: still banned";
    clock().Advance(1);
    // The end is exclusive: banned at 24 hours, free one second later. The check also erases the
    // expired entry, so this question changes the map.
    EXPECT_FALSE(KPlayer::IsFriendBannedSendLives("f"));
    EXPECT_EQ(KPlayer::bannedFriendsSendLives.count("f"), 0u) << "the check removed it";
    EXPECT_FALSE(KPlayer::IsFriendBannedInvite("f"));
}

TEST_F(KPlayerStateTest, TheThreeBanMapsAreKeptApart) {
    // The maps differ in what they block: "a" may not be invited but can still be asked for lives,
    // and "b" the other way round.
    KPlayer::BannedInviteAdd({"a"});
    KPlayer::BannedAskForLivesAdd({"b"});
    EXPECT_TRUE(KPlayer::IsFriendBannedInvite("a"));
    EXPECT_FALSE(KPlayer::IsFriendBannedAskForLives("a"));
    EXPECT_TRUE(KPlayer::IsFriendBannedAskForLives("b"));
    KPlayer::BannedInviteRemove({"a"});
    KPlayer::BannedAskForLivesRemove({"b"});
    EXPECT_FALSE(KPlayer::IsFriendBannedInvite("a"));
    EXPECT_FALSE(KPlayer::IsFriendBannedAskForLives("b"));
}

TEST_F(KPlayerStateTest, AnUnreadableBanEndKeepsTheFriendBannedForOneBanOnly) {
    KPlayer::bannedFriendsAskForLives["f"] = "someday";
    // Since the text gives no end time, the check has to put a full ban from now in its place;
    // otherwise the friend would stay banned at any later time.
    EXPECT_TRUE(KPlayer::IsFriendBannedAskForLives("f"));
    AdvanceHours(24.01);
    EXPECT_FALSE(KPlayer::IsFriendBannedAskForLives("f")) << "not banned for ever";
}

TEST_F(KPlayerStateTest, FriendsForSendingOrAsking) {
    EXPECT_FALSE(KPlayer::IsThereFirendsForSendingOrAsking()) << "no friends";
    KPlayer::listFBFriendsUsingApp["f"] = KFBUser("f");
    EXPECT_TRUE(KPlayer::IsThereFirendsForSendingOrAsking());
    // A friend counts while at least one of the two actions is open, so both bans are needed
    // before the answer turns false.
    KPlayer::BannedSendLivesAdd({"f"});
    EXPECT_TRUE(KPlayer::IsThereFirendsForSendingOrAsking()) << "can still be asked";
    KPlayer::BannedAskForLivesAdd({"f"});
    EXPECT_FALSE(KPlayer::IsThereFirendsForSendingOrAsking());
}

// ---- Gold vault ----

class KPlayerVaultTest : public KPlayerStateTest {
protected:
    KPlayerVaultTest() {
        // The handler counts in this object, so the subscription is held as a member and shares
        // the fixture's lifetime.
        subscription =
            CustomEventSystem::Notifier::Instance()
                .Subscribe<CustomEventSystem::GoldVaultStateUpdatedMessage>(
                    [this](const CustomEventSystem::GoldVaultStateUpdatedMessage&) { ++messages; });
    }
    int messages = 0;
    // Declared after messages, and therefore destroyed before the counter that its handler writes
    // to.
    CustomEventSystem::Subscription subscription;
};

TEST_F(KPlayerVaultTest, ARaisedLevelFillsTheVaultUpToItsLimitAndCompletesIt) {
    CompleteLevels(20);
    KPlayer::goldVaultState = GoldVaultState::Progressing;
    // Two coins short of the limit of 50, so what the raise from one to three stars brings beyond
    // that is dropped.
    KPlayer::goldVaultProgress = 48;
    KPlayer::FillGoldVault(false, 1, 3);
    EXPECT_EQ(KPlayer::goldVaultProgress, 50);
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Complete);
    // The timer starts at completion; UpdateGoldVaultState later measures from it how long the
    // full vault stays available.
    EXPECT_EQ(KPlayer::GoldVaultTimer, clock().Now());
    EXPECT_EQ(messages, 1) << "one message with the settled state";
    EXPECT_TRUE(KPlayer::IsGoldVaultFull());
    EXPECT_FLOAT_EQ(KPlayer::GoldVaultProgressPercentage(), 1.0f);
}

TEST_F(KPlayerVaultTest, CoinsByStars) {
    // The second argument is the star count before, the third the count after. Going from 3 to 2
    // pays nothing rather than a negative amount, and the flag selects a higher payout.
    EXPECT_EQ(KPlayer::StarsToCoins(false, 3, 2), 0);
    EXPECT_EQ(KPlayer::StarsToCoins(false, 0, 3), 6);
    EXPECT_EQ(KPlayer::StarsToCoins(true, 1, 3), 8);
    EXPECT_EQ(KPlayer::StarsToCoins(true, 0, 7), 0) << "stars beyond the table count nothing";
}

TEST_F(KPlayerVaultTest, ACompletedVaultExpiresAndComesBackOnlyAfterItsRest) {
    // Both limits are in seconds: one hour to use the full vault, then two hours of rest. The
    // fixture's settings reset undoes these changes.
    S::goldVaultAvailableTimer = 3600;
    S::goldVaultUnavailableTimer = 7200;
    CompleteLevels(S::levelsPassedBeforeGoldVault);
    KPlayer::goldVaultState = GoldVaultState::Complete;
    KPlayer::goldVaultProgress = 50;
    KPlayer::GoldVaultTimer = clock().Now();
    AdvanceHours(1.01);
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Unavailable);
    EXPECT_EQ(KPlayer::goldVaultProgress, 0);

    // Completion is now 2.91 hours back, more than the two hours of rest, yet the vault stays off:
    // the rest counts from the expiry. The next step brings it to 2.1 hours.
    AdvanceHours(1.9);
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Unavailable) << "resting";
    AdvanceHours(0.2);
    KPlayer::segmentationOld = 2;
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Unavailable) << "a payer's segment keeps it off";
    // The segment is the one thing changed since the previous update, so it alone decides between
    // Unavailable and Ready.
    KPlayer::segmentationOld = 1;
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Ready);
}

TEST_F(KPlayerVaultTest, TooFewLevelsOrADisabledVaultKeepItOff) {
    // One level below the threshold. An update that leaves the vault off announces nothing, while
    // switching off a running vault below sends one message.
    CompleteLevels(S::levelsPassedBeforeGoldVault - 1);
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Unavailable);
    EXPECT_EQ(messages, 0);
    KPlayer::goldVaultState = GoldVaultState::Progressing;
    S::goldVaultEnabled = false;
    KPlayer::UpdateGoldVaultState();
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Unavailable);
    EXPECT_EQ(messages, 1);
}

TEST_F(KPlayerVaultTest, SettingProgressingRecordsTheLevelCount) {
    CompleteLevels(33);
    // The setter does more than assign the field: it notes the current level count and sends the
    // message. Assigning goldVaultState directly, as other tests do, skips both.
    KPlayer::GoldVaultSetState(GoldVaultState::Progressing);
    EXPECT_EQ(KPlayer::goldVaultLevelActivated, 33);
    EXPECT_EQ(messages, 1);
    KPlayer::FillGoldVault(true, 0, 2);
    EXPECT_EQ(KPlayer::goldVaultProgress, 5);
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Progressing);
}

// ---- Special arena ----

TEST_F(KPlayerStateTest, SpecialArenaItemsByStarsAndItsTimer) {
    // The counter grows by the difference between two table entries, so stars already held are not
    // paid twice.
    KPlayer::AddSpecialArenaItem(1, 3);
    const auto& values = S::specialArenaStarValues;
    EXPECT_EQ(KPlayer::SpecialArenaItemCounter, values[3] - values[1]);
    // DateTime::MaxValue stands for a timer that is not running.
    KPlayer::SpecialArenaTimerStart = DateTime::MaxValue;
    EXPECT_FALSE(KPlayer::IsSpecialArenaTimerActive());
    KPlayer::SpecialArenaTimerStart = clock().Now().AddMinutes(-1);
    EXPECT_TRUE(KPlayer::IsSpecialArenaTimerActive());
    KPlayer::SetSpecialArenaTimeToMax();
    EXPECT_EQ(KPlayer::SpecialArenaTimerStart, DateTime::MaxValue);
    EXPECT_EQ(saves.last().description, "SpecialArenaUnlocked");
}

// Arena levels scored from the first: `scored` of `count`.
void StoreArena(int count, int scored) {
    // StoreArena(5, 2) gives the scores 500, 500, 0, 0, 0, where 0 means not yet scored. The
    // result goes through the stored text, so the code under test parses it as in a real run.
    engine::Json levels = engine::Json::array();
    for (int i = 0; i < count; ++i)
        levels.push_back({{"levelIndex", 100 + i}, {"score", i < scored ? 500 : 0}});
    KPlayerPrefs::SetArenaData(engine::Json{{"arenaLevels", levels}}.dump());
}

class KPlayerArenaTest : public KPlayerStateTest {
protected:
    // KPlayerStateTest does not put these statics back. A leftover arenaPlaying would change the
    // answers of GetLevelArenaScoresCount and IsLevelReplayed in later tests.
    ~KPlayerArenaTest() override {
        KArenaData::arenaPlaying = false;
        KArenaData::arenaLevelIndex = 0;
        KMetaData::lastCompletedLevel = 0;
    }
};

TEST_F(KPlayerArenaTest, TheArenasCountIsItsFirstLevelWithoutAScore) {
    EXPECT_EQ(KPlayer::GetLevelArenaScoresCount(), -1) << "no arena played";
    KArenaData::arenaPlaying = true;
    StoreArena(5, 2);
    EXPECT_EQ(KPlayer::GetLevelArenaScoresCount(), 2);
    // Four scored levels out of five would also give 4, so the result cannot tell a finished arena
    // from one with its last level open.
    StoreArena(5, 5);
    EXPECT_EQ(KPlayer::GetLevelArenaScoresCount(), 4) << "all scored: the last index";
    // Unreadable data gives the same -1 as no arena at all.
    KPlayerPrefs::SetArenaData("{broken");
    EXPECT_EQ(KPlayer::GetLevelArenaScoresCount(), -1);
}

TEST_F(KPlayerArenaTest, AReplayIsALevelOtherThanTheNextOne) {
    KMetaData::lastCompletedLevel = 9;
    EXPECT_FALSE(KPlayer::IsLevelReplayed(10));
    EXPECT_TRUE(KPlayer::IsLevelReplayed(4));
    KArenaData::arenaPlaying = true;
    // lastCompletedLevel still says 9, for which level 10 is the next one. With index 8 the next
    // one is 9, so 10 counts as a replay.
    KArenaData::arenaLevelIndex = 8;
    EXPECT_TRUE(KPlayer::IsLevelReplayed(10)) << "in the arena its own index counts";
    KArenaData::arenaLevelIndex = 9;
    EXPECT_FALSE(KPlayer::IsLevelReplayed(10));
}

TEST_F(KPlayerArenaTest, TheStageIsTheLowerOfTheChestsAndTheGatesReached) {
    struct Case {
        int32_t items;
        int scoredLevels;
        int32_t stage;
    };
    // Chests at 160, 450, 850 items; gates at 5, 13, 25 levels.
    const std::vector<Case> cases = {{0, 0, 0},    {160, 4, 0},  {160, 5, 1},  {449, 30, 1},
                                     {450, 13, 2}, {900, 24, 2}, {900, 25, 3}, {100, 30, 0}};
    // The stage is min(chests reached, gates reached), and reaching a limit exactly counts. For
    // 449 items and 30 levels that is min(1, 3) = 1; for 900 items and 24 levels min(3, 2) = 2.
    // arenaPlaying is not set here, so the stage does not depend on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, " + std::to_string(c.scoredLevels) + " levels");
        KPlayer::SpecialArenaItemCounter = c.items;
        StoreArena(30, c.scoredLevels);
        EXPECT_EQ(KPlayer::SpecialArenaState(), c.stage);
    }
    // (305 - 160) / (450 - 160) = 145 / 290 = 0.5. With 30 levels all gates are reached, so the
    // items alone decide.
    KPlayer::SpecialArenaItemCounter = 305;
    StoreArena(30, 30);
    EXPECT_FLOAT_EQ(KPlayer::SpecialArenaProgress(), 0.5f) << "half way from 160 to 450";
}

TEST_F(KPlayerArenaTest, TheChestUnlocksOnceItsGatesTimeHasPassed) {
    auto arena = engine::GameObject::Create("SceneArena");
    // The scene has to exist before the update, as the unlock is passed on to the live KSceneArena
    // instance.
    auto* scene = arena->AddComponent<KSceneArena>();
    StoreArena(30, 30);
    KPlayer::SpecialArenaItemCounter = 200;  // stage 1
    KPlayer::SpecialArenaTimerStart = clock().Now();
    EXPECT_EQ(KPlayer::SpecialArenaTimeLeft(), engine::TimeSpan::FromMinutes(720));
    AdvanceHours(12);
    KPlayer::UpdateSpecialArenaState();
    EXPECT_EQ(KPlayer::SpecialArenaItemCounter, 200) << "720 minutes exactly: not yet";
    // The wait must be exceeded, not just reached, so the clock goes a little past the 720
    // minutes.
    clock().Advance(61);
    KPlayer::UpdateSpecialArenaState();
    // The unlock lifts the counter from 200 to 450, the limit of the next chest, and stops the
    // timer.
    EXPECT_EQ(KPlayer::SpecialArenaItemCounter, 450);
    EXPECT_EQ(KPlayer::SpecialArenaTimerStart, DateTime::MaxValue);
    // The live scene took the unlock (its pins and the jump are the arena scene's tests).
    EXPECT_EQ(KSceneArena::instance.get(), scene);
    EXPECT_EQ(saves.last().description, "SpecialArenaUnlocked");
}

// ---- Skins ----

class KPlayerSkinTest : public KPlayerStateTest {
protected:
    void ShipSkin(const std::string& name) {
        auto folder =
            std::filesystem::path(engine::Paths::AssetsFolder()) / "Resources/Skins/NORMAL/Scriptables";
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a lookup reads it. The skin's path leaves out "Resources" and the extension.
        std::ofstream(folder / (name + ".json")) << R"({"Texts": []})";
    }
};

TEST_F(KPlayerSkinTest, TheRankingEventsSlotLoadsTheSkinOfItsKind) {
    ShipSkin("MedalRace");
    // The JewelCarnival slot has no fixed skin: the type of the current ranking event supplies the
    // asset name.
    KPlayer::RankingEvent->Type = KReType::MedalRace;
    auto skin = KPlayer::GetSkin(KSkinEvent::JewelCarnival);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->path(), "Skins/NORMAL/Scriptables/MedalRace");
}

TEST_F(KPlayerSkinTest, ASkinIsLookedUpOncePerCacheLifeFoundOrNot) {
    EXPECT_FALSE(KPlayer::GetSkin(KSkinEvent::Arena).has_value());
    ShipSkin("Arena");
    EXPECT_FALSE(KPlayer::GetSkin(KSkinEvent::Arena).has_value()) << "a missing skin is cached too";
    KPlayer::ClearCachedSkin(KSkinEvent::Arena);
    EXPECT_TRUE(KPlayer::GetSkin(KSkinEvent::Arena).has_value());
    EXPECT_FALSE(KPlayer::GetSkin(static_cast<KSkinEvent>(-1)).has_value()) << "no name, no asset";

    // TestSkin takes precedence over the lookup: no Shop file has been written yet, and a skin is
    // returned all the same.
    KPlayer::TestSkin = KSkin("test", engine::Json::object());
    EXPECT_EQ(KPlayer::GetSkin(KSkinEvent::Shop)->path(), "test");
    KPlayer::TestSkin.reset();
    // Cleared before the file is looked up, so that no earlier result for Shop can hide it.
    KPlayer::ClearCachedSkin();
    ShipSkin("Shop");
    EXPECT_TRUE(KPlayer::GetSkin(KSkinEvent::Shop).has_value());
}

}  // namespace
