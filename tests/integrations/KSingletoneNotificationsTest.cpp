/*
 * Checks which local reminders KSingletoneNotifications schedules, with what id, delay and text,
 * and how it passes push tokens and messages on to the support service. A fixture fixes the clock,
 * puts a recording manager behind the static notification facade and installs level data. A test
 * then sets chest, ranking, makeover or sticker state, calls the scheduler and compares the
 * recorded notes. A second fixture adds fake push and support services. Much of this state is
 * static, so it is reset on the way in and out, and the recorder writes into fields the fixture
 * owns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "integrations/KLocalNotificationManager.h"
#include "integrations/KSingletoneNotifications.h"
#include "liveops/LiveOpsService.h"
#include "platform/PushMessaging.h"
#include "platform/SupportService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using State = KReCore::KReState;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

// One recorded SetNotification call. The delay is in seconds from the moment of the call, and the
// id is the one the scheduler chose.
struct Note {
    int id;
    std::string text;
    int delay;
    std::string title;
};

// Stands behind the facade and keeps every call, ids included.
class RecordingManager : public LocalNotification::INotificationManager {
public:
    // Holds references, not copies: the facade owns the recorder while the tests read the
    // fixture's own fields. The fixture's fields must therefore outlive the recorder's last call.
    explicit RecordingManager(std::vector<Note>& notes, int& cancels) : notes_(notes), cancels_(cancels) {}
    void SetNotification(const std::string& body, int delay, const std::string& title, int id) override {
        // Calls are appended in order and equal ids are not merged, so a test can check the
        // scheduling order and an id that is used twice.
        notes_.push_back({id, body, delay, title});
    }
    void CancelAllNotification() override {
        ++cancels_;
        // Emptying the list makes it stand for what is still pending. Tests that call
        // CreateAllNotifications several times rely on this: their exact id lists hold only if the
        // scheduler cancels the previous batch before adding the next.
        notes_.clear();
    }

private:
    std::vector<Note>& notes_;
    int& cancels_;
};

DateTime Utc(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

// Starts from a fixed noon, 40 levels, reset chests and a fresh scheduler.
// AFinishedChestOrNoRecordRemindsOfNothing confirms that this state alone yields no reminder, so
// the ids in the other tests come from what they set up.
class KSingletoneNotificationsTest : public testsupport::PlayerPrefsTest {
protected:
    KSingletoneNotificationsTest() {
        KLocalization::SetTexts("EN", {});  // every text shows its key
        LocalNotification::KLocalNotificationManager::SetManagerForTests(
            std::make_unique<RecordingManager>(notes, cancels));
        // Tuesday 16 January 2024, noon; local time is UTC unless a test says otherwise.
        clock.clock->SetUtcNow(Utc(2024, 1, 16, 12));
        // The number of levels limits what a chest can reasonably ask for: the case that needs 500
        // is out of reach with these 40 and gets no reminder.
        for (int32_t level = 1; level <= 40; ++level) levels[level] = LevelData{};
        // Hands over the address of the fixture's own map, so the destructor has to take it back
        // before the map is destroyed.
        KMetaData::SetAllLevelsData(&levels);
        StarChest::ResetForTests();
        CharmedChest::ResetForTests();
        PlayerSkinData::ResetForTests();
        scheduler =
            engine::GameObject::Create("KSingletoneNotifications")->AddComponent<KSingletoneNotifications>();
    }
    ~KSingletoneNotificationsTest() override {
        // A destructor's body runs before the fields are destroyed, so notes, cancels and levels
        // still exist here. The app goes first, while the recorder, the level data and the
        // services are still in place.
        app.reset();
        LocalNotification::KLocalNotificationManager::ResetForTests();
        KLocalization::ResetForTests();
        // The ranking tests change this static. Left at HALLOWEEN or EASTER it would carry over
        // into the texts and ids of the next test.
        KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
        StarChest::ResetForTests();
        CharmedChest::ResetForTests();
        PlayerSkinData::ResetForTests();
        KMetaData::SetAllLevelsData(nullptr);
        KMetaData::ResetForTests();
        // Drops the fakes that PushHooksTest installs. Its raw pointers to them are gone by now,
        // because the derived part of an object is destroyed before this body runs.
        platform::InstallPushMessaging(nullptr);
        platform::InstallSupportService(nullptr);
    }

    DateTime Now() const { return clock.clock->Now(); }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Note& note : notes) ids.push_back(note.id);
        return ids;
    }
    // The result points into notes, so it holds only until the next recorded or cancelled call. It
    // is null when the id was not scheduled.
    const Note* Find(int id) const {
        auto found = std::find_if(notes.begin(), notes.end(), [id](const Note& n) { return n.id == id; });
        return found == notes.end() ? nullptr : &*found;
    }
    // The text's number after its base ("notif_hw_1_" + "3"), or -1 when it has another base.
    static int NumberAfter(const std::string& text, const std::string& base) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (text.rfind(base, 0) != 0) return -1;
        // If the rest does not begin with a number, stoi throws and the test fails, rather than
        // going on with a made-up value.
        return std::stoi(text.substr(base.size()));
    }
    // Installs the event as the player's current one and returns the same object, so a test can
    // still change DateStart and the next scheduling sees it. Rows for other event types keep the
    // JewelCarnival object and differ only in the Type value.
    std::shared_ptr<KReCore> RankingEvent(State state, DateTime end, KReType type = KReType::JewelCarnival) {
        auto event = std::make_shared<JewelCarnival>();
        event->State = state;
        event->Type = type;
        // An end on 25 January gives a start on 18 January. Seen from the 16th that is still
        // ahead, which the "not started yet" row needs.
        event->DateStart = end - TimeSpan::FromDays(7);
        event->DateEnd = end;
        KPlayer::RankingEvent = event;
        return event;
    }

    testsupport::InstalledClock clock;
    std::map<int32_t, LevelData> levels;
    std::vector<Note> notes;
    int cancels = 0;
    KSingletoneNotifications* scheduler = nullptr;
};

// Starting at midnight makes the seconds equal to the time of day. The night window excludes both
// ends: 01:00:00 and 08:00:00 stay, while 01:00:01 and 07:59:59 move by seven hours. The two int64
// extremes must come back unchanged instead of overflowing when the shift or the date is computed.
TEST_F(KSingletoneNotificationsTest, TheSnoozeRuleMovesOnlyTheNightHoursAndOnlyOnce) {
    clock.clock->SetUtcNow(Utc(2024, 1, 16, 0));
    const struct {
        int64_t seconds;
        int64_t expected;
    } cases[] = {
        {3 * kHour, 3 * kHour + KSingletoneNotifications::kSnoozeSeconds},                // 03:00 -> 10:00
        {1 * kHour, 1 * kHour},                                                           // exactly 01:00
        {8 * kHour, 8 * kHour},                                                           // exactly 08:00
        {kHour / 2, kHour / 2},                                                           // 00:30
        {kHour + 1, kHour + 1 + KSingletoneNotifications::kSnoozeSeconds},                // 01:00:01
        {8 * kHour - 1, 8 * kHour - 1 + KSingletoneNotifications::kSnoozeSeconds},        // 07:59:59
        {kDay + 5 * kHour, kDay + 5 * kHour + KSingletoneNotifications::kSnoozeSeconds},  // tomorrow 05:00
        {-20 * kHour, -20 * kHour + KSingletoneNotifications::kSnoozeSeconds},            // yesterday 04:00
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // One move is enough to leave the window: 01:00:01 becomes 08:00:01 and 07:59:59 becomes
        // 14:59:59. That is why applying the rule to its own result changes nothing.
        const int64_t once = KSingletoneNotifications::SnoozeTime(c.seconds);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(KSingletoneNotifications::SnoozeTime(once), once) << "twice is the same as once";
    }
    // The local clock decides, not UTC: 03:00 UTC is 05:00 here.
    clock.clock->SetLocalOffset(TimeSpan::FromHours(2));
    // One hour after midnight UTC is 03:00 local, inside the window. By UTC it would be exactly
    // 01:00 and stay, so the shift shows which clock is read.
    EXPECT_EQ(KSingletoneNotifications::SnoozeTime(1 * kHour),
              1 * kHour + KSingletoneNotifications::kSnoozeSeconds);
}

// The first pair of numbers, 2 and 6, is the English range with both ends included; the second
// pair, 1 and 1, serves the other languages.
TEST_F(KSingletoneNotificationsTest, TextsComeFromTheLanguagesRange) {
    std::set<int> english, other;
    // If the five numbers are equally likely, the chance that 300 draws miss one is about 5 *
    // 0.8^300, practically zero. The exact comparison with the set is therefore stable although
    // the choice is random.
    for (int draw = 0; draw < 300; ++draw) {
        english.insert(
            NumberAfter(KSingletoneNotifications::GetNotificationText("notif_x_", 2, 6, 1, 1), "notif_x_"));
    }
    EXPECT_EQ(english, (std::set<int>{2, 3, 4, 5, 6}));
    KLocalization::SetTexts("DE", {{"notif_x_1", "Hallo"}});
    // Of these keys only number 1 has a German text. A draw from the English range would not give
    // "Hallo" and would put a 0 into the set.
    for (int draw = 0; draw < 50; ++draw)
        other.insert(KSingletoneNotifications::GetNotificationText("notif_x_", 2, 6, 1, 1) == "Hallo" ? 1
                                                                                                      : 0);
    EXPECT_EQ(other, std::set<int>{1});
    // Shown as written: the first letter is not capitalised.
    KLocalization::SetTexts("EN", {{"notif_y_1", "hello there"}});
    EXPECT_EQ(KSingletoneNotifications::GetNotificationText("notif_y_", 1, 1, 1, 1), "hello there");
}

// Both chests get the same times and needs, so a case expects a pair of reminders with equal
// delays, the star chest's first: 11 and 13 for the start, 12 and 14 for the end.
TEST_F(KSingletoneNotificationsTest, ChestsRemindOfTheirStartAndTheirEnd) {
    const struct {
        const char* name;
        int64_t startIn;  // seconds from now
        int32_t needed;
        bool started;  // active, with progress below what is needed
        std::vector<int> ids;
        int64_t firstDelay;
    } cases[] = {
        {"starts in 2 hours", 2 * kHour, 20, false, {11, 13}, 2 * kHour},
        // 03:00 tomorrow is moved to 10:00.
        {"starts in the night",
         15 * kHour,
         20,
         false,
         {11, 13},
         15 * kHour + KSingletoneNotifications::kSnoozeSeconds},
        {"more than all levels can give", 2 * kHour, 500, false, {}, 0},
        {"running", -kHour, 20, true, {12, 14}, 5 * kHour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCData star;
        star.startTime = Now().AddSeconds(static_cast<double>(c.startIn));
        star.endTime = star.startTime + TimeSpan::FromHours(8);
        // The end reminder comes this long before the end. In the running case the chest opened at
        // 11:00 and closes at 19:00, so the reminder falls at 17:00, five hours after noon.
        star.timeBeforeEndNotification = TimeSpan::FromHours(2);
        star.numberOfStarsNeeded = c.needed;
        star.starsCollected = c.started ? 3 : 0;
        StarChest::Instance().SetEventData(star);
        CCData charmed;
        charmed.startTime = star.startTime;
        charmed.endTime = star.endTime;
        charmed.timeBeforeEndNotification = star.timeBeforeEndNotification;
        charmed.numberOfPassedLevelsNeeded = c.needed;
        charmed.levelsPassed = c.started ? 3 : 0;
        CharmedChest::Instance().SetEventData(charmed);

        scheduler->CreateAllNotifications();
        EXPECT_EQ(Ids(), c.ids);
        // Without this the checks below would index an empty list in the case that expects no
        // reminders.
        if (c.ids.empty()) continue;
        EXPECT_EQ(notes[0].delay, c.firstDelay);
        EXPECT_EQ(notes[1].delay, c.firstDelay);
        EXPECT_EQ(notes[0].title, "Liora's Quest");
        const std::string star_base = c.started ? "notif_star_chest_end_" : "notif_star_chest_start_";
        EXPECT_GE(NumberAfter(notes[0].text, star_base), 1);
    }
}

TEST_F(KSingletoneNotificationsTest, AFinishedChestOrNoRecordRemindsOfNothing) {
    scheduler->CreateAllNotifications();
    EXPECT_TRUE(notes.empty());
    SCData star;
    star.startTime = Now() - TimeSpan::FromHours(1);
    star.endTime = Now() + TimeSpan::FromHours(5);
    // The chest stays open for five more hours, so it is the full count, 10 of 10, that stops the
    // end reminder and not the time. The call before any data is set covers the missing record.
    star.numberOfStarsNeeded = 10;
    star.starsCollected = 10;
    StarChest::Instance().SetEventData(star);
    scheduler->CreateAllNotifications();
    EXPECT_TRUE(notes.empty());
}

// Id 31 announces the start, 32 to 36 belong to the running event and 37 to 42 to the days after
// its end. A state other than these, or another event type, yields an empty list.
TEST_F(KSingletoneNotificationsTest, TheRankingEventsScheduleFollowsItsStateAndTimeLeft) {
    const DateTime endIn4Days = Utc(2024, 1, 20, 12);
    // Ids 33 and 34 aim at 11:00 and 19:00 of the current day: at 09:00 both are kept, at noon 33
    // is gone, at 20:00 both are. With 36 hours left 34 is missing although 19:00 is still ahead,
    // so there the short remaining time removes it. Halloween has no 40 to 42 in German but does
    // in English.
    const struct {
        const char* name;
        DateTime utcNow;
        State state;
        DateTime end;
        KSpecialSkinEdition::SkinType skin;
        const char* language;
        KReType type;
        std::vector<int> ids;
    } cases[] = {
        {"4 days left, 11:00 and 19:00 ahead",
         Utc(2024, 1, 16, 9),
         State::Rankings,
         Utc(2024, 1, 20, 9),
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::JewelCarnival,
         {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}},
        {"4 days left, both passed",
         Utc(2024, 1, 16, 20),
         State::Rankings,
         Utc(2024, 1, 20, 20),
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::JewelCarnival,
         {32, 35, 36, 37, 38, 39, 40, 41, 42}},
        {"36 hours left",
         Utc(2024, 1, 16, 12),
         State::Rankings,
         Utc(2024, 1, 18, 0),
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::JewelCarnival,
         {35, 36, 37, 38, 39, 40, 41, 42}},
        {"Halloween in German",
         Utc(2024, 1, 16, 12),
         State::Rankings,
         endIn4Days,
         KSpecialSkinEdition::SkinType::HALLOWEEN,
         "DE",
         KReType::JewelCarnival,
         {32, 34, 35, 36, 37, 38, 39}},
        {"Halloween in English",
         Utc(2024, 1, 16, 12),
         State::Rankings,
         endIn4Days,
         KSpecialSkinEdition::SkinType::HALLOWEEN,
         "EN",
         KReType::JewelCarnival,
         {32, 34, 35, 36, 37, 38, 39, 40, 41, 42}},
        {"rankings being calculated",
         Utc(2024, 1, 16, 12),
         State::CalculatingRankings,
         Utc(2024, 1, 16, 6),
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::JewelCarnival,
         {37, 38, 39, 40, 41, 42}},
        {"not started yet",
         Utc(2024, 1, 16, 12),
         State::Unavailable,
         Utc(2024, 1, 25, 12),
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::JewelCarnival,
         {31}},
        {"reward ready",
         Utc(2024, 1, 16, 12),
         State::RewardReady,
         Utc(2024, 1, 15, 12),
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::JewelCarnival,
         {}},
        {"scavenger hunt",
         Utc(2024, 1, 16, 12),
         State::Rankings,
         endIn4Days,
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::ScavangerHunt,
         {}},
        {"rune race",
         Utc(2024, 1, 16, 12),
         State::Rankings,
         endIn4Days,
         KSpecialSkinEdition::SkinType::NORMAL,
         "EN",
         KReType::MedalRace,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row sets its own time, even one earlier than the row before. This has to happen before
        // scheduling, because passed targets are judged against this clock.
        clock.clock->SetUtcNow(c.utcNow);
        KGameSettings::Skin = c.skin;
        KLocalization::SetTexts(c.language, {});
        RankingEvent(c.state, c.end, c.type);
        scheduler->CreateAllNotifications();
        EXPECT_EQ(Ids(), c.ids);
    }
}

TEST_F(KSingletoneNotificationsTest, RankingRemindersCarryTheirTargetsAndTexts) {
    // Wednesday 09:00 UTC, the event ends on Sunday at 12:00: nothing falls in the night.
    clock.clock->SetUtcNow(Utc(2024, 1, 17, 9));
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::EASTER;
    RankingEvent(State::Rankings, Utc(2024, 1, 21, 12));
    scheduler->CreateAllNotifications();
    // Wednesday 09:00 to Sunday 12:00 is 4 days and 3 hours. Ids 33 and 34 are today's 11:00 and
    // 19:00, so 2 and 10 hours ahead; 36 falls on Sunday at 09:00, and 37 to 42 at noon on the six
    // days after the end.
    const int64_t toEnd = 4 * kDay + 3 * kHour;
    const struct {
        int id;
        int64_t delay;
        const char* base;
        int maxEnglish;
    } expected[] = {
        {32, kDay, "notif_eggs_1_", 8},
        {33, 2 * kHour, "notif_eggs_1_", 8},
        {34, 10 * kHour, "notif_eggs_1_", 8},
        {35, kDay, "notif_eggs_3_", 5},
        {36, toEnd - 3 * kHour, "notif_eggs_3_", 5},
        {37, toEnd + kDay, "notif_eggs_4_", 2},
        {38, toEnd + 2 * kDay, "notif_eggs_4_", 2},
        {39, toEnd + 3 * kDay, "notif_eggs_4_", 2},
        {40, toEnd + 4 * kDay, "notif_eggs_5_", 2},
        {41, toEnd + 5 * kDay, "notif_eggs_5_", 2},
        {42, toEnd + 6 * kDay, "notif_eggs_6_", 1},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        const Note* note = Find(e.id);
        // A fatal check, because the pointer is dereferenced right below.
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->delay, e.delay);
        // The number is drawn at random, so a range is checked instead of one text. A wrong base
        // gives -1 and fails the lower bound.
        const int number = NumberAfter(note->text, e.base);
        EXPECT_GE(number, 1);
        EXPECT_LE(number, e.maxEnglish);
        EXPECT_EQ(note->title, "Liora's Quest");
    }
}

TEST_F(KSingletoneNotificationsTest, RankingDelaysCountFromUtcAndSnoozeByTheLocalClock) {
    // Local time is UTC+5: the event starts at 23:00 UTC, 04:00 here.
    clock.clock->SetUtcNow(Utc(2024, 1, 16, 12));
    clock.clock->SetLocalOffset(TimeSpan::FromHours(5));
    auto event = RankingEvent(State::Unavailable, Utc(2024, 1, 24, 12));
    event->DateStart = Utc(2024, 1, 16, 23);
    scheduler->CreateAllNotifications();
    ASSERT_EQ(Ids(), std::vector<int>{31});
    // From 12:00 to 23:00 UTC is 11 hours; measured from the local 17:00 it would wrongly be 6.
    // The target is 04:00 local, so seven hours are added: 18 hours in all, which is 11:00 local.
    EXPECT_EQ(notes[0].delay, 11 * kHour + KSingletoneNotifications::kSnoozeSeconds);
}

// The manager takes the delay as an int, which reaches about 2.1 billion seconds or 68 years. Year
// 9000 is some 220 billion seconds away; cut down to 32 bits, such a value could pass for an
// ordinary delay.
TEST_F(KSingletoneNotificationsTest, TargetsTooFarAheadAreDroppedNotWrapped) {
    auto event = RankingEvent(State::Unavailable, DateTime::MaxValue);
    event->DateStart = Utc(9000, 1, 1, 12);  // billions of seconds ahead
    SCData star;
    star.startTime = DateTime::MaxValue;
    star.numberOfStarsNeeded = 1;
    StarChest::Instance().SetEventData(star);
    scheduler->CreateAllNotifications();
    EXPECT_TRUE(notes.empty());
    // Just within reach it is kept.
    event->DateStart =
        clock.clock->UtcNow() + TimeSpan::FromSeconds(std::numeric_limits<int>::max() - 30000.0);
    // The 30,000 seconds kept free are more than the 25,200 a snooze can add, so the delay fits
    // whatever local hour the target falls in. The star chest still starts at the maximum date and
    // stays dropped.
    scheduler->CreateAllNotifications();
    EXPECT_EQ(Ids(), std::vector<int>{31});
}

// The ids must not depend on the standard library's hash, which promises no fixed values between
// implementations or runs.
TEST_F(KSingletoneNotificationsTest, MakeoverIdsAreStableHashesOfTheirLiterals) {
    const int two = KSingletoneNotifications::MakeoverId("makeover_2");
    EXPECT_EQ(two, KSingletoneNotifications::MakeoverId("makeover_2"));
    const std::set<int> ids = {two, KSingletoneNotifications::MakeoverId("makeover_3"),
                               KSingletoneNotifications::MakeoverId("makeover_4"),
                               KSingletoneNotifications::MakeoverId("makeover_5")};
    EXPECT_EQ(ids.size(), 4u);
    // The same number on every machine and run: 64-bit FNV-1a of the text, its low 32 bits.
    uint64_t hash = 14695981039346656037ull;
    // The cast to unsigned char stops a negative char from spreading its sign bits over the whole
    // hash. For plain ASCII text it changes nothing.
    for (char ch : std::string("makeover_2"))
        hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    // Going through uint32_t keeps exactly the low 32 bits; as an int the id may then be negative.
    EXPECT_EQ(two, static_cast<int>(static_cast<uint32_t>(hash)));
}

TEST_F(KSingletoneNotificationsTest, MakeoverRowsFollowWhatThePlayerOwns) {
    auto* registry = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    auto event = std::make_shared<LioraMakeover>();
    event->isActive = true;
    event->SkinOffer = "ice_queen";
    event->activationStartTime = Now() - TimeSpan::FromHours(2);
    event->durationHours = 240;
    registry->LioraMakeover_ = event;
    const int two = KSingletoneNotifications::MakeoverId("makeover_2");
    const int three = KSingletoneNotifications::MakeoverId("makeover_3");
    const int four = KSingletoneNotifications::MakeoverId("makeover_4");
    const int five = KSingletoneNotifications::MakeoverId("makeover_5");
    // Rows are compared as ordered pairs of id and text, because an id alone does not identify a
    // row: with "zttest_02" owned, the id of "makeover_2" occurs twice with different texts.
    const struct {
        const char* name;
        std::vector<std::string> owned;
        std::vector<std::pair<int, std::string>> rows;
    } cases[] = {
        {"nothing owned", {}, {{two, "notif_makeover_1_1"}}},
        {"one piece", {"zttest_1"}, {{three, "notif_makeover_1_2"}, {five, "notif_makeover_1_1"}}},
        {"a set piece",
         {"zttest_02"},
         {{two, "notif_makeover_1_1"}, {two, "notif_makeover_3_1"}, {four, "notif_makeover_1_3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The owned skins are static data, so a piece from the previous case would otherwise still
        // count.
        PlayerSkinData::SkinData().OwnedSkins.clear();
        if (!c.owned.empty()) PlayerSkinData::SkinData().OwnedSkins["ice_queen"] = c.owned;
        scheduler->CreateAllNotifications();
        std::vector<std::pair<int, std::string>> rows;
        for (const Note& note : notes) {
            rows.emplace_back(note.id, note.text);
            EXPECT_EQ(note.title, "liora_makeover");
        }
        EXPECT_EQ(rows, c.rows);
    }
    // Owned as part of the default skin does not count.
    PlayerSkinData::SkinData().OwnedSkins.clear();
    // The same piece as in the "one piece" case, but filed under the default skin's key: the
    // result is that of owning nothing.
    PlayerSkinData::SkinData().OwnedSkins[PlayerSkinData::defaultSkinID] = {"zttest_1"};
    scheduler->CreateAllNotifications();
    EXPECT_EQ(Ids(), std::vector<int>{two});
    // The event began two hours ago and the reminder is due a full day after its start, so 22
    // hours remain. That is 10:00 tomorrow, outside the night window.
    EXPECT_EQ(notes[0].delay, 22 * kHour);

    // A day after the start the first reminder has passed.
    clock.clock->Advance(static_cast<double>(kDay));
    scheduler->CreateAllNotifications();
    EXPECT_TRUE(notes.empty());

    // Without the skin offer, or inactive, nothing.
    clock.clock->Advance(-static_cast<double>(kDay));
    event->SkinOffer = "fire_queen";
    scheduler->CreateAllNotifications();
    EXPECT_TRUE(notes.empty());
    event->SkinOffer = "ice_queen";
    event->isActive = false;
    scheduler->CreateAllNotifications();
    EXPECT_TRUE(notes.empty());
}

// Calls SetSpellChase directly instead of CreateAllNotifications, and empties notes by hand
// between the phases so that an id list shows one call.
TEST_F(KSingletoneNotificationsTest, TheSpellChaseFollowsTheStickerEventsState) {
    // The scores need a container before they can be indexed; an existing one is kept.
    if (!KPlayer::levelScores) KPlayer::levelScores.emplace();
    for (int32_t level = 1; level <= 30; ++level) (*KPlayer::levelScores)[level] = LevelStats(100, 3);
    KPlayerPrefs::SpellChaseEventStartedWithSegmentation(0);
    KMetaData::CurrentLevel(20);
    KMetaData::GetAllLevelsData()[20].hardLevel = true;
    KPlayer::SetPlayerLives(2);

    // A sticker chest waits: completed 2 hours ago, so 10 hours remain.
    KPlayerPrefs::SetStickersCollected(4);
    KPlayerPrefs::SetStickersChestActive(Now() - TimeSpan::FromHours(2));
    scheduler->SetSpellChase();
    ASSERT_EQ(Ids(), (std::vector<int>{260, 261}));
    // Ten hours remain and the reminder comes one hour before they run out, at 21:00.
    EXPECT_EQ(notes[0].delay, 9 * kHour);
    EXPECT_EQ(notes[1].delay, static_cast<int>(KGameSettings::livesNotificationTime));
    EXPECT_GE(NumberAfter(notes[0].text, "notif_spell_chase_4_"), 1);

    // Collecting, few stickers, a hard current level behind the scored ones.
    notes.clear();
    // The test does not take back the chest time set above; it changes the sticker count. With 4
    // stickers the chest reminders came, with 2 and later 5 the collecting ones do.
    KPlayerPrefs::SetStickersCollected(2);
    scheduler->SetSpellChase();
    ASSERT_EQ(Ids(), (std::vector<int>{256, 257}));
    EXPECT_EQ(notes[0].delay, 3 * kDay);
    EXPECT_EQ(notes[1].delay, kDay);

    // More stickers: either base of the two.
    notes.clear();
    KPlayerPrefs::SetStickersCollected(5);
    KMetaData::GetAllLevelsData()[20].hardLevel = false;
    scheduler->SetSpellChase();
    // Two inputs changed at once: the higher count brings 258 in place of 256, and with the level
    // no longer hard 257 is gone as well.
    ASSERT_EQ(Ids(), std::vector<int>{258});
    EXPECT_TRUE(NumberAfter(notes[0].text, "notif_spell_chase_1_") >= 1 ||
                NumberAfter(notes[0].text, "notif_spell_chase_2_") >= 1);

    // Finished: nothing.
    notes.clear();
    KPlayerPrefs::SetStickerPhaseFinished(true);
    scheduler->SetSpellChase();
    EXPECT_TRUE(notes.empty());
}

TEST_F(KSingletoneNotificationsTest, LeavingSchedulesAndComingBackCancelsAndDecidesTheSession) {
    SCData star;
    star.startTime = Now() + TimeSpan::FromHours(2);
    star.endTime = star.startTime + TimeSpan::FromHours(5);
    star.numberOfStarsNeeded = 5;
    StarChest::Instance().SetEventData(star);

    const int sessions = KPlayer::sessionCount;
    app->SetFocused(true);  // a return before any leave starts a session
    EXPECT_EQ(KPlayer::sessionCount, sessions + 1);

    // A new session needs an absence of more than 1800 seconds: exactly 1800 still continues the
    // old one, 1801 does not.
    const struct {
        double away;
        int newSessions;
    } cases[] = {{1799, 0}, {1800, 0}, {1801, 1}, {86400, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        const int before = KPlayer::sessionCount;
        app->SetFocused(false);
        EXPECT_EQ(Ids(), std::vector<int>{11});
        // Has to be compared before the clock advances, while Now() is still the moment of
        // leaving.
        EXPECT_EQ(scheduler->whenPlayerLeft, Now());
        clock.clock->Advance(c.away);
        app->SetFocused(true);
        EXPECT_TRUE(notes.empty()) << "everything is cancelled";
        EXPECT_EQ(KPlayer::sessionCount, before + c.newSessions);
        // The chest keeps starting two hours from the leave.
        star.startTime = Now() + TimeSpan::FromHours(2);
        StarChest::Instance().SetEventData(star);
    }
}

class PushHooksTest : public KSingletoneNotificationsTest {
protected:
    PushHooksTest() {
        auto fakePush = std::make_unique<platform::FakePushMessaging>();
        // The raw pointer is taken before ownership moves to the platform layer. It stays usable
        // as long as the fake remains installed, which the base destructor ends.
        push = fakePush.get();
        platform::InstallPushMessaging(std::move(fakePush));
        auto fakeSdk = std::make_unique<platform::FakeSupportService>();
        sdk = fakeSdk.get();
        platform::InstallSupportService(std::move(fakeSdk));
    }
    platform::FakePushMessaging* push = nullptr;
    platform::FakeSupportService* sdk = nullptr;
};

// Each flag is remembered once it has been true: the second call passes false for the one set
// earlier, yet both read true afterwards. Both orders are tried, and a token that arrives between
// the two calls is not passed on.
TEST_F(PushHooksTest, HandlersJoinOnlyOnceBothLatchesAreSet) {
    const struct {
        bool first[2];
        bool second[2];
    } orders[] = {{{true, false}, {false, true}}, {{false, true}, {true, false}}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.first[0]);
        // A fresh scheduler; the one before has gone, and its handlers with it.
        engine::GameObject::Destroy(&scheduler->gameObject());
        // The frame has to pass before the new scheduler is made. If the old one's handlers were
        // still joined, "early" would reach the support service in the second round.
        Frames(1);
        scheduler =
            engine::GameObject::Create("KSingletoneNotifications")->AddComponent<KSingletoneNotifications>();
        sdk->pushTokens.clear();
        scheduler->RegisterForPushNotification(order.first[0], order.first[1]);
        EXPECT_FALSE(scheduler->subscribed());
        push->ReceiveToken("early");
        EXPECT_TRUE(sdk->pushTokens.empty());
        scheduler->RegisterForPushNotification(order.second[0], order.second[1]);
        EXPECT_TRUE(scheduler->initialized());
        EXPECT_TRUE(scheduler->shouldPrompt());
        push->ReceiveToken("token-1");
        EXPECT_EQ(sdk->pushTokens, std::vector<std::string>{"token-1"});
    }
    // A further call does not hand each token over twice.
    scheduler->RegisterForPushNotification(true, true);
    // Joining twice would deliver this token twice, which the exact list below would show.
    push->ReceiveToken("token-2");
    EXPECT_EQ(sdk->pushTokens, (std::vector<std::string>{"token-1", "token-2"}));
}

TEST_F(PushHooksTest, AServiceRefusingListenersIsLoggedAndTriedAgainLater) {
    push->failSubscribe = true;
    EXPECT_NO_THROW(scheduler->RegisterForPushNotification(true, true));
    EXPECT_FALSE(scheduler->subscribed());
    EXPECT_EQ(log.CountContaining("could not join the push service", engine::LogLevel::Warning), 1);
    push->failSubscribe = false;
    // Passes false for the first flag and still subscribes, so the flags from the failed attempt
    // were kept. The refusal costs a warning but leaves the way open for a later call.
    scheduler->RegisterForPushNotification(false, true);
    EXPECT_TRUE(scheduler->subscribed());
    push->ReceiveToken("token-3");
    EXPECT_EQ(sdk->pushTokens, std::vector<std::string>{"token-3"});
}

TEST_F(PushHooksTest, TheTokenIsStoredOnlyWithTheDebugSwitchAndNeverLogged) {
    scheduler->RegisterForPushNotification(true, true);
    for (bool debugOn : {false, true}) {
        SCOPED_TRACE(debugOn);
        testsupport::DebugSwitch debug{debugOn};
        // Removes what an earlier round may have stored, so the value read below comes from this
        // token alone.
        KPlayerPrefs::DeleteKey(KPlayerPrefs::FB_TOKEN);
        push->ReceiveToken("secret-token-42");
        EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::FB_TOKEN), debugOn ? "secret-token-42" : "");
        EXPECT_EQ(sdk->pushTokens.back(), "secret-token-42");
    }
    EXPECT_EQ(log.CountContaining("secret-token-42"), 0);
    // Two tokens arrived, one per round, so at least two lines must mention a token although none
    // shows its value.
    EXPECT_GE(log.CountContaining("push registration token"), 2);
}

TEST_F(PushHooksTest, OnlyTheSupportServicesMessagesReachItsSdk) {
    scheduler->RegisterForPushNotification(true, true);
    push->ReceiveMessage({"sender-1", {{"origin", "helpshift"}, {"issue", "12"}, {"alert", "A reply"}}});
    push->ReceiveMessage({"sender-2", {{"origin", "marketing"}, {"issue", "13"}}});
    push->ReceiveMessage({"sender-3", {{"issue", "14"}}});
    // Of the three messages one has the matching origin; another origin and a missing one are both
    // held back. The matching message is handed over with its complete data, the origin included.
    ASSERT_EQ(sdk->pushes.size(), 1u);
    EXPECT_EQ(sdk->pushes[0],
              platform::SupportData({{"alert", "A reply"}, {"issue", "12"}, {"origin", "helpshift"}}));
    // Logging does not depend on the origin: the held-back messages leave their line too.
    for (const char* sender : {"sender-1", "sender-2", "sender-3"})
        EXPECT_EQ(log.CountContaining(std::string("Received a new message from: ") + sender), 1);
}

}  // namespace
