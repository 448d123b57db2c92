/*
 * Checks how player values become keys and stored forms in the key-value store, and what is read
 * when a value is missing, damaged or belongs to another user. The tests write through
 * KPlayerPrefs and inspect the raw store, or plant raw values and read them through KPlayerPrefs,
 * so an error made alike in writing and reading still shows. The social id set with
 * KPlayer::SetPlayerFBID is shared state: it goes in front of user keys, so it must be set before
 * the call whose key it should shape. The log tells a damaged value from a missing one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/PlayerGift.h"
#include "foundation/Reward.h"
#include "foundation/TimeConverter.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

// A tutorial class in the global namespace, as the game's are.
struct TutorialMine {};

namespace {

using engine::DateTime;

// Tests begin signed out, which is why raw keys carry a leading "0" until a test sets another
// social id.
class KPlayerPrefsTest : public testsupport::PlayerPrefsTest {
protected:
    int Logged(const std::string& needle) { return log.CountContaining(needle); }
    testsupport::DebugSwitch debug{true};
};

TEST_F(KPlayerPrefsTest, UserKeysFollowTheSignedInSocialId) {
    KPlayerPrefs::SetArenaLives(3);
    EXPECT_EQ(store().GetInt("0ARENALIVES", -1), 3) << "signed out: \"0\" in front of the key";

    KPlayer::SetPlayerFBID("12345");
    // The lookup now goes to "12345ARENALIVES", which does not exist yet, so the 3 stored under
    // "0ARENALIVES" must not show through.
    EXPECT_EQ(KPlayerPrefs::GetArenaLives(), 0) << "a new player starts from the default";
    KPlayerPrefs::SetArenaLives(5);
    EXPECT_EQ(store().GetInt("12345ARENALIVES", -1), 5);

    KPlayer::SetPlayerFBID("0");
    EXPECT_EQ(KPlayerPrefs::GetArenaLives(), 3) << "the signed-out player's value is untouched";
}

// Pins the raw key behind each kind of write. Changing whether an operation adds the id would
// orphan values already stored on devices, since later reads would look under a different key.
TEST_F(KPlayerPrefsTest, WhichOperationsPrefix) {
    KPlayer::SetPlayerFBID("77");
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* rawKey;
    };
    // No two rows share a raw key, so the HasKey check of one row cannot be satisfied by the write
    // of an earlier one. With id 77, "k1" becomes "77k1", while the same call with the last
    // argument true leaves "k2" as it is.
    const std::vector<Case> cases = {
        {"SetString", [] { KPlayerPrefs::SetString("k1", "v"); }, "77k1"},
        {"SetString unprefixed", [] { KPlayerPrefs::SetString("k2", "v", true); }, "k2"},
        {"SetInt", [] { KPlayerPrefs::SetInt("k3", 1); }, "77k3"},
        {"SetInt unprefixed", [] { KPlayerPrefs::SetInt("k4", 1, true); }, "k4"},
        {"SetBool", [] { KPlayerPrefs::SetBool("k5", true); }, "77k5"},
        {"SetBool unprefixed", [] { KPlayerPrefs::SetBool("k6", true, true); }, "k6"},
        {"SetFloat always prefixed", [] { KPlayerPrefs::SetFloat("k7", 1.5f); }, "77k7"},
        {"SetDate always prefixed", [] { KPlayerPrefs::SetDate("k8", DateTime(2024, 3, 1)); }, "77k8"},
        {"tutorial mark never prefixed", [] { KPlayerPrefs::SetTutorialShownOnLevel<TutorialMine>(4); },
         "TutorialMine"},
        {"collectable record never prefixed",
         [] { KPlayerPrefs::SetCollectableData(KPlayerPrefs::SHOP_DATA, std::vector<int32_t>{1}); },
         "shop_data"},
        {"content record never prefixed",
         [] { KPlayerPrefs::SetContentData("ChakraChampConfig", std::vector<int32_t>{1}); },
         "ChakraChampConfig"},
        {"64-bit accessor prefixed", [] { KPlayerPrefs::SetLastRewindAdTime(9); }, "77REWINDADLASTTIME"},
        {"key marked no", [] { KPlayerPrefs::SetSequenceIndex(2); }, "MASTER_LEVEL_SEQUENCE"},
        {"pre-level booster tutorial", [] { KPlayerPrefs::SetPLBTutorial("Bomb"); },
         "PRELEVELBOOSTER_TUTORIAL_Bomb"},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_TRUE(store().HasKey(c.rawKey)) << c.name << ": expected raw key " << c.rawKey;
    }
}

// GetFloat and GetDate look under "0plain" and "0when", so the values planted without the prefix
// are not found. The float falls back to the caller's 7.0 and the date to MinValue.
TEST_F(KPlayerPrefsTest, FloatAndDateReadTheUserKeyEvenForUnprefixedValues) {
    store().SetFloat("plain", 2.5f);
    store().SetString("when", DateTime(2020, 1, 2).ToString());
    EXPECT_EQ(KPlayerPrefs::GetFloat("plain", 7.0f), 7.0f);
    EXPECT_EQ(KPlayerPrefs::GetDate("when"), DateTime::MinValue);
}

// The same name is stored twice, as "0k" with 1 and as "k" with 2. Deleting by name must take the
// first and leave the device-wide value alone.
TEST_F(KPlayerPrefsTest, DeleteKeyRemovesOnlyTheUserKey) {
    KPlayerPrefs::SetInt("k", 1);
    KPlayerPrefs::SetInt("k", 2, true);
    KPlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(store().HasKey("0k"));
    EXPECT_EQ(store().GetInt("k"), 2);
}

// User 9 is current when everything is deleted, yet the signed-out player's key and the unprefixed
// one must go as well: the call empties the store and does not filter by id.
TEST_F(KPlayerPrefsTest, DeleteAllClearsEveryUser) {
    KPlayerPrefs::SetArenaLives(1);
    KPlayer::SetPlayerFBID("9");
    KPlayerPrefs::SetArenaLives(2);
    KPlayerPrefs::SetSequenceIndex(4);
    KPlayerPrefs::DeleteAll();
    EXPECT_FALSE(store().HasKey("0ARENALIVES"));
    EXPECT_FALSE(store().HasKey("9ARENALIVES"));
    EXPECT_FALSE(store().HasKey("MASTER_LEVEL_SEQUENCE"));
}

// What each encoding leaves in the store, and that it reads back.
TEST_F(KPlayerPrefsTest, EachEncodingStoresItsForm) {
    using Raw = std::variant<std::string, int32_t, float>;
    const DateTime when(2024, 11, 5, 17, 4, 9);
    // This number is too large for 32 bits and has more digits than a double can hold exactly, so
    // any detour through a smaller type would change its last digits.
    const int64_t ticks = 638'400'000'123'456'789;
    // The empty list matters: "santa" must be stored as [] and read back as present with no
    // entries, not dropped.
    const KPlayerPrefs::IntListMap gifts{{"birthday", {1, 2}}, {"santa", {}}};
    struct Case {
        const char* name;
        std::function<void()> write;
        const char* rawKey;
        Raw raw;
        std::function<bool()> readsBack;
    };
    // Each row checks the stored form and the round trip separately. A getter and setter that
    // changed their format together would still agree with each other, but could no longer read
    // what players already have.
    const std::vector<Case> cases = {
        {"text", [] { KPlayerPrefs::SetArenaData("a b"); }, "0ARENADATA", std::string("a b"),
         [] { return KPlayerPrefs::GetArenaData() == "a b"; }},
        {"integer", [] { KPlayerPrefs::SetArenaLives(-4); }, "0ARENALIVES", int32_t{-4},
         [] { return KPlayerPrefs::GetArenaLives() == -4; }},
        {"float", [] { KPlayerPrefs::SetTotalMoneySpentInUSD(9.99f); }, "0TOTALMONEYSPENTINUSD", 9.99f,
         [] { return KPlayerPrefs::GetTotalMoneySpentInUSD() == 9.99f; }},
        {"flag true", [] { KPlayerPrefs::SetGameRated(true); }, "0IsGameRatedFlag", int32_t{1},
         [] { return KPlayerPrefs::GetGameRated(); }},
        {"flag false", [] { KPlayerPrefs::SetIsSoundOff(false); }, "0isSoundOff", int32_t{0},
         [] { return !KPlayerPrefs::GetIsSoundOff(); }},
        {"date as text", [&] { KPlayerPrefs::SetDPLastData(when); }, "0DP_LAST_DATE",
         TimeConverter::ToStoredText(when), [&] { return KPlayerPrefs::GetDPLastData() == when; }},
        {"64-bit as decimal text", [&] { KPlayerPrefs::SetAppBckgrndEnterTime(ticks); },
         "0APP_BACKGROUND_ENTER_TIME", std::string("638400000123456789"),
         [&] { return KPlayerPrefs::GetAppBckgrndEnterTime() == ticks; }},
        {"negative 64-bit", [] { KPlayerPrefs::SetTimeWhenDataDeletionRequested(-5); },
         "0TIME_WHEN_DELETION_REQUESTED", std::string("-5"),
         [] { return KPlayerPrefs::GetTimeWhenDataDeletionRequested() == -5; }},
        {"record as JSON", [&] { KPlayerPrefs::SetConsumedGifts(gifts); }, "0CONSUMED_GIFTS",
         std::string(R"({"birthday":[1,2],"santa":[]})"),
         [&] { return KPlayerPrefs::GetConsumedGifts() == gifts; }},
        {"tutorial mark", [] { KPlayerPrefs::SetTutorialShownOnLevel<TutorialMine>(12); }, "TutorialMine",
         int32_t{12}, [] { return KPlayerPrefs::GetTutorialShown<TutorialMine>() == 12; }},
    };
    for (const auto& c : cases) {
        c.write();
        // The type held in the variant selects the store getter at compile time, so a flag is
        // looked up as an integer and a date or 64-bit number as text.
        std::visit(
            [&](const auto& expected) {
                using T = std::decay_t<decltype(expected)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    EXPECT_EQ(store().GetString(c.rawKey, "<none>"), expected) << c.name;
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    EXPECT_EQ(store().GetInt(c.rawKey, 999), expected) << c.name;
                } else {
                    EXPECT_EQ(store().GetFloat(c.rawKey, 999.0f), expected) << c.name;
                }
            },
            c.raw);
        EXPECT_TRUE(c.readsBack()) << c.name;
    }
}

// A missing key is the normal state of a new player, so the defaults must come back without a
// single error in the log. Damaged values give the same defaults but do log.
TEST_F(KPlayerPrefsTest, EachEncodingReadsANeverWrittenKeyAsItsDefault) {
    struct Case {
        const char* name;
        std::function<bool()> readsDefault;
    };
    const std::vector<Case> cases = {
        {"text", [] { return KPlayerPrefs::GetArenaData().empty(); }},
        {"integer", [] { return KPlayerPrefs::GetArenaLives() == 0; }},
        {"float", [] { return KPlayerPrefs::GetTotalMoneySpentInUSD() == 0.0f; }},
        {"flag", [] { return !KPlayerPrefs::GetGameRated(); }},
        {"date: 1 January of year 1", [] { return KPlayerPrefs::GetOfferAdTime() == DateTime::MinValue; }},
        {"64-bit", [] { return KPlayerPrefs::GetLastSessionTime() == 0; }},
        {"record: nothing", [] { return !KPlayerPrefs::GetOfflineBalances(); }},
        {"tutorial mark: never shown", [] { return KPlayerPrefs::GetTutorialShown<TutorialMine>() == 0; }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.readsDefault()) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(KPlayerPrefsTest, TheGiftRecordKeepsItsRewards) {
    PlayerGift gift;
    gift.Title = "Welcome back";
    gift.Rewards = {Reward::AsStored(RewardType::potion, 3)};
    KPlayerPrefs::SetPlayerGiftData(gift);
    // The whole text is compared, so field names, their order, the empty subtitle and the numeric
    // reward type are all part of the stored format. Renumbering RewardType::potion would break
    // this line and stored gifts alike.
    EXPECT_EQ(store().GetString("0PLAYERGIFT"),
              R"({"Title":"Welcome back","Subtitle":"","Rewards":[{"type":16,"amount":3}]})");
    auto read = KPlayerPrefs::GetPlayerGiftData();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, "Welcome back");
    EXPECT_EQ(read->Rewards, gift.Rewards);
}

// The test is for equality with 1, not for non-zero: a stored 2 or -1 reads as false. SetBool
// cannot produce such values, so they are planted in the raw store.
TEST_F(KPlayerPrefsTest, FlagsAreTrueOnlyForOne) {
    struct Case {
        int32_t stored;
        bool expected;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store().SetInt("0flag", c.stored);
        EXPECT_EQ(KPlayerPrefs::GetBool("flag"), c.expected) << "stored " << c.stored;
    }
}

TEST_F(KPlayerPrefsTest, DatesInTheOlderCultureFormStillRead) {
    // The month comes first and the clock has twelve hours: this is 4 March at 13:02:03, not 3
    // April. Day and month are both below 13, so swapping them would give a valid but wrong date.
    store().SetString("0DP_LAST_DATE", "3/4/2021 1:02:03 PM");
    EXPECT_EQ(KPlayerPrefs::GetDPLastData(), DateTime(2021, 3, 4, 13, 2, 3));
}

// An unreadable date differs from a missing one, which gives MinValue. The clock has to be
// installed before the read, because the expected result is that clock's current time.
TEST_F(KPlayerPrefsTest, AnUnreadableDateReadsAsNowAndIsLogged) {
    testsupport::InstalledClock installed;
    store().SetString("0DP_LAST_DATE", "not a date");
    EXPECT_EQ(KPlayerPrefs::GetDPLastData(), installed.clock->Now());
    EXPECT_EQ(Logged("0DP_LAST_DATE"), 1);
    EXPECT_EQ(store().GetString("0DP_LAST_DATE"), "not a date") << "left as it is";
}

// The mark is written while signed out and read as player 4. It is found because the class name
// alone is the key, with no id in front.
TEST_F(KPlayerPrefsTest, TutorialMarksAreSharedByThePlayersOfTheDevice) {
    KPlayerPrefs::SetTutorialShownOnLevel("TutorialMine", 12);
    KPlayer::SetPlayerFBID("4");
    EXPECT_EQ(KPlayerPrefs::GetTutorialShown("TutorialMine"), 12);
}

// The first call both answers and stores the flag, so asking has a side effect and a second query
// can no longer see true. The id is part of the key, which gives user 31 a first time of their
// own.
TEST_F(KPlayerPrefsTest, FirstTimeFlagIsTrueOncePerKeyAndUser) {
    EXPECT_TRUE(KPlayerPrefs::CheckAndSetFirstTimeBool("X"));
    EXPECT_FALSE(KPlayerPrefs::CheckAndSetFirstTimeBool("X"));
    EXPECT_TRUE(KPlayerPrefs::CheckAndSetFirstTimeBool("Y")) << "another key";
    KPlayer::SetPlayerFBID("31");
    EXPECT_TRUE(KPlayerPrefs::CheckAndSetFirstTimeBool("X")) << "another user";
    EXPECT_FALSE(KPlayerPrefs::CheckAndSetFirstTimeBool("X"));
}

TEST_F(KPlayerPrefsTest, FirstTimeGettersUseTheirOwnKeys) {
    struct Case {
        bool (*get)();
        const char* key;
    };
    // These spellings are the keys as stored and are compared letter by letter. Altering one in
    // the getter would make existing players count as first-timers again.
    const std::vector<Case> cases = {
        {&KPlayerPrefs::GetFirstSceneEntered, "FIRSTSCENEENTERED"},
        {&KPlayerPrefs::GetFirstLevelEntered, "FIRSTLEVELETERED"},
        {&KPlayerPrefs::GetFirstTimeShopOpened, "FIRSTTIMESHOPOPENED"},
        {&KPlayerPrefs::GetRewindFirstUse, "REWINDFIRSTUSE"},
        {&KPlayerPrefs::GetGardenFirstEntrence, "GARDENFIRSTENTRENCE"},
        {&KPlayerPrefs::GetFirstLevelFailed, "FIRSTLEVELFAILED"},
        {&KPlayerPrefs::GetFirstInitiatedPurchase, "FIRSTINITIATEDPURCHASE"},
        {&KPlayerPrefs::GetFirstVideoAdWatched, "FIRSTVIDEOADWATCHED"},
        {&KPlayerPrefs::GetFirstFacebookLogin, "FIRSTFACEBOOKLOGIN"},
        {&KPlayerPrefs::GetFirstLiveOpsEvent, "FIRSTLIVEOPSEVENT"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.get()) << c.key;
        // The raw check sits between the two calls: it shows that the first getter call already
        // wrote 1 under this very key, not under one shared with another getter.
        EXPECT_EQ(store().GetInt(std::string("0") + c.key), 1) << c.key;
        EXPECT_FALSE(c.get()) << c.key;
    }
}

TEST_F(KPlayerPrefsTest, DefaultsThatAreNotTheKindsZero) {
    struct Case {
        const char* name;
        std::function<int64_t()> get;
        int64_t expected;
    };
    // The expected values range from -1 to the largest 32-bit integer. Where that maximum is the
    // default, an absent number compares as no smaller than any 32-bit number.
    const int64_t intMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {"LASTSESSIONLASTLEVEL", [] { return KPlayerPrefs::GetLastSessionLastLevel(); }, -1},
        {"MASTER_LEVEL_SEQUENCE", [] { return KPlayerPrefs::GetSequenceIndex(); }, intMax},
        {"BEFORE_FORCED_UPDATE_VERSION", [] { return KPlayerPrefs::GetBeforeForcedUpdateVersion(); }, intMax},
        {"FIRST_HARD_LEVEL_NOTIF_SENT", [] { return KPlayerPrefs::GetFirstHardLevelNotifSent(); }, -1},
        {"SECOND_HARD_LEVEL_NOTIF_SENT", [] { return KPlayerPrefs::GetSecondHardLevelNotifSent(); }, -1},
        {"SPELLCHASEEVENTSTARTEDSEGMENTATION",
         [] { return KPlayerPrefs::SpellChaseEventStartedWithSegmentation(); }, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.get(), c.expected) << c.name;
    // The setter takes a number but the getter returns text, so the value before any write is the
    // string "0" and not an empty one.
    EXPECT_EQ(KPlayerPrefs::GetSnowplowLevelStartTime(), "0") << "read as text before any level";
    KPlayerPrefs::SetSnowplowLevelStartTime(1'700'000'000);
    EXPECT_EQ(KPlayerPrefs::GetSnowplowLevelStartTime(), "1700000000");
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT,
                                      KPlayerPrefs::BALANCY_DEBUG_ENVIRONMENT_DEFAULT),
              "Stage");
}

// The first two keys carry no id and keep their values after the sign-in. The other two are user
// keys, so player 555 sees the defaults although the signed-out player has set them.
TEST_F(KPlayerPrefsTest, UnprefixedKeysSurviveASignIn) {
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    KPlayerPrefs::SetWhatsNewVersions("[1]");
    KPlayerPrefs::SetIsMusicOff(true);
    KPlayerPrefs::SetRankingEvent("{}");
    KPlayer::SetPlayerFBID("555");
    EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    EXPECT_EQ(KPlayerPrefs::GetWhatsNewVersions(), "[1]");
    EXPECT_FALSE(KPlayerPrefs::GetIsMusicOff()) << "a user key starts from its default";
    EXPECT_EQ(KPlayerPrefs::GetRankingEvent(), "");
}

// A new count is accepted when it is exactly one above the stored one. From 1, the request for 3
// is ignored; 2 is taken, and after that 3 is taken as well.
TEST_F(KPlayerPrefsTest, ChestsClaimedAdvanceOneStepAtATime) {
    KPlayerPrefs::SetChestsClaimed(1);
    KPlayerPrefs::SetChestsClaimedIfLessThan(3);
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 1);
    KPlayerPrefs::SetChestsClaimedIfLessThan(2);
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 2);
    KPlayerPrefs::SetChestsClaimedIfLessThan(3);
    EXPECT_EQ(KPlayerPrefs::GetChestsClaimed(), 3);
}

TEST_F(KPlayerPrefsTest, InstallDateIsStoredOnce) {
    testsupport::InstalledClock installed;
    const DateTime now = installed.clock->Now();
    // An account age of 3 days puts the install date three days before the clock's present time,
    // both in the store and in KPlayer::installDate.
    KPlayer::retensionDay = 3;
    KPlayerPrefs::SetInstallDate();
    EXPECT_EQ(KPlayerPrefs::GetInstallDate(), now.AddDays(-3)) << "the account's age counts back";
    EXPECT_EQ(KPlayer::installDate, now.AddDays(-3));

    // Ten days later, with the static fields reset as on a new start, the call must not compute a
    // new date. It takes the stored one and fills KPlayer::installDate from it.
    installed.clock->Advance(86400 * 10);
    KPlayer::retensionDay = -1;
    KPlayer::installDate = DateTime::MinValue;
    KPlayerPrefs::SetInstallDate();
    EXPECT_EQ(KPlayerPrefs::GetInstallDate(), now.AddDays(-3)) << "kept once stored";
    EXPECT_EQ(KPlayer::installDate, now.AddDays(-3));
}

// No account age is set here, so nothing is subtracted and the install date is the current time.
TEST_F(KPlayerPrefsTest, InstallDateWithoutAnAccountAgeIsNow) {
    testsupport::InstalledClock installed;
    KPlayerPrefs::SetInstallDate();
    EXPECT_EQ(KPlayerPrefs::GetInstallDate(), installed.clock->Now());
}

// The id is stored under plain "fbid". It could not sit behind a user prefix, since finding it
// after a sign-out would require already knowing it.
TEST_F(KPlayerPrefsTest, SocialIdLastUsedIsDeviceWide) {
    KPlayer::SetPlayerFBID("808");
    KPlayerPrefs::SetUserFBID();
    EXPECT_EQ(store().GetString("fbid"), "808");
    KPlayer::SetPlayerFBID("0");
    EXPECT_EQ(KPlayerPrefs::GetUserFBID(), "808");
}

TEST_F(KPlayerPrefsTest, CampaignNameIsLogged) {
    KPlayerPrefs::SetCampaignName("spring");
    EXPECT_EQ(Logged("SetCampaignName: spring"), 1);
    EXPECT_EQ(KPlayerPrefs::GetCampaignName(), "spring");
}

// ---- Damaged values ----

TEST_F(KPlayerPrefsTest, AValueOfAnotherKindReadsAsTheDefaultAndStays) {
    // Values are planted under real keys with the wrong kind: text where a number or flag is
    // expected, and a number where text is expected. A read gives the kind's default, logs the raw
    // key once and leaves the value in place.
    store().SetString("0ARENALIVES", "three");
    store().SetInt("0ARENADATA", 4);
    store().SetString("0TOTALMONEYSPENTINUSD", "lots");
    store().SetString("0IntroPlayed", "yes");

    EXPECT_EQ(KPlayerPrefs::GetArenaLives(), 0);
    EXPECT_EQ(KPlayerPrefs::GetArenaData(), "");
    EXPECT_EQ(KPlayerPrefs::GetTotalMoneySpentInUSD(), 0.0f);
    EXPECT_FALSE(KPlayerPrefs::GetIntroPlayed());
    EXPECT_EQ(Logged("0ARENALIVES"), 1);
    EXPECT_EQ(Logged("0ARENADATA"), 1);
    EXPECT_EQ(Logged("0TOTALMONEYSPENTINUSD"), 1);
    EXPECT_EQ(Logged("0IntroPlayed"), 1);
    EXPECT_EQ(store().GetString("0ARENALIVES"), "three") << "nothing is overwritten by a read";

    // Writing is what ends the damage: the integer replaces the text under the same key, and reads
    // work again.
    KPlayerPrefs::SetArenaLives(2);
    EXPECT_EQ(KPlayerPrefs::GetArenaLives(), 2) << "until the game writes the key";
}

// A stored 0 or empty string equals the default, so damage cannot be recognised by the value that
// comes back. These reads must stay out of the error log.
TEST_F(KPlayerPrefsTest, AStoredZeroIsNotDamage) {
    KPlayerPrefs::SetArenaLives(0);
    KPlayerPrefs::SetArenaData("");
    EXPECT_EQ(KPlayerPrefs::GetArenaLives(), 0);
    EXPECT_EQ(KPlayerPrefs::GetArenaData(), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(KPlayerPrefsTest, BrokenRecordsAndNumbersReadAsNothingAndStay) {
    struct Case {
        const char* rawKey;
        const char* stored;
        std::function<bool()> readsDefault;
    };
    // The rows are cut-off JSON, valid JSON with text where it does not fit, a number followed by
    // letters, and a number beyond the 64-bit range. "12abc" must give 0 and not the 12 that a
    // lenient parser would accept.
    const std::vector<Case> cases = {
        {"0CONSUMED_GIFTS", "{\"a\":[1,", [] { return !KPlayerPrefs::GetConsumedGifts(); }},
        {"0OFFLINE_ECONOMY", "{\"a\":\"x\"}", [] { return !KPlayerPrefs::GetOfflineBalances(); }},
        {"0REWINDADLASTTIME", "12abc", [] { return KPlayerPrefs::GetLastRewindAdTime() == 0; }},
        {"0SEGMENTATION_DATA_GET_TIME", "99999999999999999999",
         [] { return KPlayerPrefs::GetSegmentationDataInit() == 0; }},
    };
    for (const auto& c : cases) {
        store().SetString(c.rawKey, c.stored);
        // The log is cleared after planting the value, so the count of one belongs to this row's
        // read alone.
        log.Clear();
        EXPECT_TRUE(c.readsDefault()) << c.rawKey;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.rawKey;
        EXPECT_EQ(store().GetString(c.rawKey), c.stored) << c.rawKey;
    }
}

// ---- Keys that begin with a digit ----

TEST_F(KPlayerPrefsTest, DigitLedKeysOfDifferentUsersDoNotMeet) {
    // Joined plainly, id "1" with "23X" and id "12" with "3X" both begin "123X" and would share
    // one value. The second user must see 0, and the first must still find 5 after the second has
    // written 7.
    KPlayer::SetPlayerFBID("1");
    KPlayerPrefs::SetSegmentationAdSessionWatch("23X", 5);
    KPlayer::SetPlayerFBID("12");
    EXPECT_EQ(KPlayerPrefs::GetSegmentationAdSessionWatch("3X"), 0);
    KPlayerPrefs::SetSegmentationAdSessionWatch("3X", 7);
    KPlayer::SetPlayerFBID("1");
    EXPECT_EQ(KPlayerPrefs::GetSegmentationAdSessionWatch("23X"), 5);
    EXPECT_EQ(KPlayerPrefs::UserSpecKey("ARENALIVES"), "1ARENALIVES") << "letter keys keep the plain form";
}

// The planted key is id "1" joined directly to "2stage_refill". A read falls back to that older
// form and finds 4; the first write stores 6 under the newer form and removes the old key, so the
// two cannot disagree later.
TEST_F(KPlayerPrefsTest, DigitLedValuesStoredTheOldWayAreKept) {
    store().SetInt("12stage_refill_SEGMENTATION_AD_STAGE_WATCH", 4);
    KPlayer::SetPlayerFBID("1");
    EXPECT_EQ(KPlayerPrefs::GetSegmentationAdStageWatch("2stage_refill"), 4);
    KPlayerPrefs::SetSegmentationAdStageWatch("2stage_refill", 6);
    EXPECT_EQ(KPlayerPrefs::GetSegmentationAdStageWatch("2stage_refill"), 6);
    EXPECT_FALSE(store().HasKey("12stage_refill_SEGMENTATION_AD_STAGE_WATCH")) << "moved on the first write";
}

}  // namespace
