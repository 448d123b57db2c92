/*
 * Checks when the notification kinds apply and at which local times they are delivered. A test
 * puts the clock, player, live-ops or event state in place, builds the kind and calls Fired, which
 * schedules it and reads back the delivery times; a kind that does not apply yields an empty list.
 * Conditions and times are read at scheduling, but the hunt and season-ticket end kinds fix their
 * texts when constructed, so setup order matters there. Delivery times also pass through the 08:00
 * weekday and 10:00 weekend windows.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/GameObject.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "integrations/NotificationKinds.h"
#include "integrations/NotificationTestSupport.h"
#include "liveops/Calendar.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "shell/ui/KSkin.h"
#include "shop/offers/LimitedOffer.h"

using namespace Fernhollow::Notifications;
using notiftest::DateTime;
using notiftest::Local;
using S = NotificationTargetStatus;

namespace {

class NotificationKindsTest : public notiftest::NotificationTest {
protected:
    NotificationController& controller() { return NotificationController::Instance(); }
    LiveOpsService& LiveOps() {
        // Created on first use, so a test that does not call this runs without a live-ops
        // registry. The raw pointer is only a cache; the game object holds the component.
        if (!liveOps) liveOps = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        return *liveOps;
    }
    // Schedules one kind as the controller would, under id 0.
    std::vector<DateTime> Fired(Notification& kind) {
        os->scheduled.clear();
        kind.Schedule(0);
        return FireTimes();
    }
    ~NotificationKindsTest() override {
        LiveOpsService::ResetRegistrationsForTests();
        if (LiveOpsService* service = LiveOpsService::Instance()) service->seasonalTicket.reset();
        SeasonalTicket::ResetForTests();
    }
    LiveOpsService* liveOps = nullptr;
};

std::vector<std::string> KeysOf(const Notification& n) {
    std::vector<std::string> keys;
    for (const auto& k : n.localizationKeys) keys.push_back(k.localizationKey);
    return keys;
}

TEST_F(NotificationKindsTest, TheStartupListHasThirtySevenEntriesInOrder) {
    // The position in this table is the entry's id, and other tests pick kinds by it, such as
    // list[0] for the morning commute. Inserting or moving an entry shifts the ids after it.
    // Targets are compared with duplicates kept, hence Active twice for the garden-builders
    // reminder.
    const struct {
        const char* kind;
        NotificationTargets targets;
        std::vector<std::string> keys;
    } expected[] = {
        {"FixedTimeNotification", {S::Active}, {"notif_commuteMorning6"}},
        {"FixedTimeNotification", {S::Active},
         {"notif_commuteEvening3", "notif_commuteEvening5", "notif_commuteEvening7", "notif_commuteEvening8"}},
        {"LivesAdFirstNotification", {S::NonPayer, S::NeverWatchedAnAd}, {"notif_lives_ad_first_1", "notif_lives_ad_first_2"}},
        {"LivesAdRechargeNotification", {S::Active, S::AdWatched}, {"notif_lives_ad_recharge_1"}},
        {"GoldAdFirstNotification", {S::NonPayer, S::NeverWatchedAnAd}, {"notif_gold_ad_first_1", "notif_gold_ad_first_2"}},
        {"GoldAdRechargeNotification", {S::Active, S::AdWatched}, {"notif_gold_ad_recharge_1"}},
        {"RewindAdRechargeNotification", {S::Active, S::AdWatched}, {"notification_7"}},
        {"LivesRechargedNotification", {S::Active}, {"notification_1"}},
        {"GardenUpgradedNotification", {S::Active, S::GardenBuilder}, {"notif_garden_upgraded_2"}},
        {"DailyPrizeAvailableNotification", {S::Active},
         {"notif_daily_prize_available_1", "notif_daily_prize_available_2", "notif_daily_prize_available_3"}},
        {"DailyPrizeBeforeExpiryNotification", {S::Active}, {"notif_daily_prize_exp_1", "notif_daily_prize_exp_2"}},
        {"NewQuestNotification", {S::Active, S::QuestPlayer}, {"notification_9"}},
        {"FirstHardLevelNotification", {S::Active}, {"notif_first_hard_level_1"}},
        {"SecondHardLevelNotification", {S::Active}, {"notif_second_hard_level_2"}},
        {"GoldVaultReminderNotification", {S::Active, S::NonPayer}, {"notif_gold_vault_full_1"}},
        {"SuperSale2BeforeExpiryNotification", {S::Active, S::NonPayer}, {"notif_super_sale_2_before"}},
        {"StuckForgotNotification", {S::None}, {"notif_stuck_forgot_2", "notif_stuck_forgot_3"}},
        {"GardenBuildersReminderNotification", {S::Active, S::Active}, {"notif_garden_builders_2"}},
        {"GardenGameRechargedNotification", {S::Active, S::GardenBuilder}, {"notif_garden_game_recharged_1"}},
        {"ChainOfferNotClaimedNotification", {S::Active, S::ChainOfferNotClaimed}, {"notif_chain_offer"}},
        // No season-ticket skin here: its texts are empty.
        {"SeasonalTicketNotificationEndBought", {S::Active}, {""}},
        {"SeasonalTicketNotificationEndNotBought", {S::Active}, {""}},
        {"SeasonalTicketNotificationStart2", {S::Active}, {"notif_seasonal_ticket_start_2"}},
        {"SeasonalTicketNotificationStart7", {S::Active}, {"notif_seasonal_ticket_start_7"}},
        {"SeasonalTicketNotificationStart10", {S::Active}, {"notif_seasonal_ticket_start_10"}},
        {"CelebrationLastChanceEvening", {S::Active}, {"notif_birthday_last_chance_2"}},
        {"CelebrationLastChanceMorning", {S::Active}, {"notif_birthday_last_chance_1"}},
        {"CelebrationLevelNotCompleted", {S::Active},
         {"notif_birthday_not_completed_1", "notif_birthday_not_completed_2", "notif_birthday_not_completed_3",
          "notif_birthday_not_completed_4", "notif_birthday_not_completed_6"}},
        {"CelebrationLevelNotCompletedEvening", {S::Active},
         {"notif_birthday_not_completed_evening_2", "notif_birthday_not_completed_evening_3",
          "notif_birthday_not_completed_evening_4", "notif_birthday_not_completed_evening_5",
          "notif_birthday_not_completed_evening_6", "notif_birthday_not_completed_evening_7"}},
        {"ReJcDoubleBoosterNotification", {S::Active}, {"notif_jewel_carnival_dbooster_info"}},
        {"ShNotificationFillerWithoutTask", {S::Active}, {"sh_mardigras_filler_no_task_1", "sh_mardigras_filler_no_task_2"}},
        {"ShNotificationFillerWithTask", {S::Active}, {"sh_mardigras_filler_with_task_1", "sh_mardigras_filler_with_task_2"}},
        {"ShNotificationNearEndWithoutTask", {S::Active}, {"sh_mardigras_nearEnd_no_task"}},
        {"ShNotificationNearEndWithTask", {S::Active}, {"sh_mardigras_nearEnd_with_task"}},
        {"ShNotificationNearEndGrindMode", {S::Active}, {"sh_mardigras_nearEnd_grind_mode"}},
        {"ShNotificationEnd", {S::Active}, {"sh_mardigras_end_event"}},
        {"WelcomeBackNotifications", {S::Active}, {"notif_we_miss_you", "notif_your_gift_is_waiting"}},
    };
    // Must come before the list is created, because the hunt kinds choose their mardigras or
    // halloween keys in the constructor.
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
    controller().CreateAllNotifications();
    const auto& list = controller().allNotifications;
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t id = 0; id < list.size(); ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(list[id]->Name(), expected[id].kind);
        EXPECT_EQ(list[id]->targets, expected[id].targets);
        EXPECT_EQ(KeysOf(*list[id]), expected[id].keys);
        EXPECT_EQ(list[id]->weekdayTimeframeStart, 8);
        EXPECT_EQ(list[id]->weekendTimeframeStart, 10);
    }
    ASSERT_TRUE(controller().levelsFailed);
}

TEST_F(NotificationKindsTest, TheMorningKindFiresOnTheNextThreeEightOClocks) {
    // The kind gives three consecutive days at 08:00, starting tomorrow once today's 08:00 has
    // gone. Left on Friday the 19th at 09:00, that is the 20th, 21st and 22nd; the weekend window
    // moves the first two to 10:00.
    const struct {
        const char* what;
        DateTime leave;
        std::vector<DateTime> delivered;
    } cases[] = {
        {"Monday 09:00: today's is past", Local(15, 9), {Local(16, 8), Local(17, 8), Local(18, 8)}},
        {"Monday 07:00: today's is ahead", Local(15, 7), {Local(15, 8), Local(16, 8), Local(17, 8)}},
        {"Friday 09:00: the weekend's at 10:00", Local(19, 9), {Local(20, 10), Local(21, 10), Local(22, 8)}},
    };
    // One list serves the three cases, which shows that the times are worked out from now at each
    // Schedule and not stored at construction.
    auto list = CreateStartupList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveAt(c.leave);
        EXPECT_EQ(Fired(*list[0]), c.delivered);
    }
}

TEST_F(NotificationKindsTest, TheDailyPrizeNeedsSixScoredLevelsAndADayIndexOfTwo) {
    CompleteLevels(6);
    DailyPrizeAvailableNotification kind({S::Active});
    // The prize is announced for the morning after leaving, in that day's window: 08:00 on Tuesday
    // the 16th, 10:00 on Saturday the 20th. Index 1 gives nothing even with the six levels scored.
    const struct {
        const char* what;
        DateTime leave;
        int dayIndex;
        std::vector<DateTime> delivered;
    } cases[] = {
        {"index 1", Local(15, 12), 1, {}},
        {"index 2, tomorrow a Tuesday", Local(15, 12), 2, {Local(16, 8)}},
        {"index 2, tomorrow a Saturday", Local(19, 12), 2, {Local(20, 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeaveAt(c.leave);
        KDailyPrizeData::SetCurrentDayIndex(c.dayIndex);
        EXPECT_EQ(Fired(kind), c.delivered);
    }
}

TEST_F(NotificationKindsTest, ACalendarRemindsOfFiveOpenDaysAndAlwaysTheLast) {
    // The calendar has to be registered before CreateLiveOps builds the registered events.
    LiveOpsService::RegisterLiveOps<Calendar>(LiveOpsService::LiveOpsOrder::Calendar);
    LiveOps().CreateLiveOps();
    Calendar* calendar = LiveOps().Calendar();
    ASSERT_NE(calendar, nullptr);
    CalendarConfig config;
    config.HasStarted = true;
    for (int i = 0; i < 10; ++i) {
        CalendarRewardsUnlockData day;
        day._index = i;
        // Index i starts at local midnight i days after the 15th, so day number n, counted from 1,
        // falls on date 14 + n. Day 3 is the 17th and day 10 the 24th.
        day.RewardStartTime = Local(15, 0).AddDays(i).Ticks();
        day.IsRewardCollected = i < 2;  // days 1 and 2
        config.RewardsData.push_back(day);
    }
    calendar->LoadNewConfig(config);
    LeaveAt(Local(14, 12));

    std::vector<DateTime> morning, evening;
    // Days 1 and 2 are collected, leaving 3 to 10 open. The first five open days are 3 to 7; 8 and
    // 9 are skipped, and 10 is added because it is the last.
    for (int day : {3, 4, 5, 6, 7, 10}) {
        morning.push_back(Local(14 + day, 10));
        evening.push_back(Local(14 + day, 19));
    }
    CelebrationLevelNotCompleted notCompleted({S::Active});
    CelebrationLevelNotCompletedEvening notCompletedEvening({S::Active});
    CelebrationLastChanceMorning lastMorning({S::Active});
    EXPECT_EQ(Fired(notCompleted), morning);
    EXPECT_EQ(Fired(notCompletedEvening), evening);
    EXPECT_EQ(Fired(lastMorning), std::vector<DateTime>{Local(24, 10)});

    // Every day collected: no reminders at all.
    for (auto& day : calendar->Config()->RewardsData) day.IsRewardCollected = true;
    // The flags were changed in the calendar's own config, so the same kinds now see a fully
    // collected calendar without being rebuilt.
    EXPECT_TRUE(Fired(notCompleted).empty());
    EXPECT_TRUE(Fired(lastMorning).empty());
}

TEST_F(NotificationKindsTest, TheNewQuestKindTakesTheEarliestWaitingStart) {
    LeaveAt(Local(15, 12));
    NewQuestNotification kind({S::Active, S::QuestPlayer});
    std::vector<Quest> quests(3);
    quests[0].isActive = true;
    // Once the other two move to 18:00 and 16:00 below, this is still the earliest start ahead, so
    // only isActive keeps it from being picked.
    quests[0].startTime = Local(15, 14);  // active: not waiting
    quests[1].startTime = Local(15, 10);  // already started
    quests[2].startTime = Local(15, 11);
    KPlayer::quests = quests;
    EXPECT_TRUE(Fired(kind).empty());

    KPlayer::quests->at(2).startTime = Local(15, 18);
    KPlayer::quests->at(1).startTime = Local(15, 16);
    EXPECT_EQ(Fired(kind), std::vector<DateTime>{Local(15, 16)});
    KPlayer::quests.reset();
    EXPECT_FALSE(kind.CheckConditions());
}

TEST_F(NotificationKindsTest, SeasonTicketStartKindsStopOnceTheirDayHasPassed) {
    auto ticket = std::make_shared<SeasonalTicket>();
    ticket->isActive = true;
    // The start kinds fire their number of days after this moment: the 10th at 12:00 plus 7 days
    // is the 17th at 12:00, plus 10 is the 20th. Day 2 was the 12th, already past on the 15th.
    ticket->timeStarted = Local(10, 12);
    LiveOps().seasonalTicket = ticket;
    SeasonalTicketNotificationStart2 start2({S::Active});
    SeasonalTicketNotificationStart7 start7({S::Active});
    SeasonalTicketNotificationStart10 start10({S::Active});

    LeaveAt(Local(15, 9));  // day 2 is past, 7 and 10 ahead
    EXPECT_TRUE(Fired(start2).empty());
    EXPECT_EQ(Fired(start7), std::vector<DateTime>{Local(17, 12)});
    EXPECT_EQ(Fired(start10), std::vector<DateTime>{Local(20, 12)});

    // A bought ticket of this season: no reminders to buy one.
    SeasonalTicket::seasonalTicketData = SeasonalTicketData(0);
    SeasonalTicket::seasonalTicketData->isTicketActive = true;
    EXPECT_TRUE(Fired(start7).empty());
}

TEST_F(NotificationKindsTest, HardLevelKindsFireAtExactlyFiveAndSevenFailures) {
    LeaveAt(Local(15, 12));
    FirstHardLevelNotification first({S::Active});
    SecondHardLevelNotification second({S::Active});
    const struct {
        int fails;
        size_t firstFires, secondFires;
    } cases[] = {{4, 0, 0}, {5, 1, 0}, {6, 0, 0}, {7, 0, 1}, {8, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fails);
        LevelFailData record;
        // The kinds look at the last record only. Level 3 with 9 failures is there to show that
        // earlier entries do not count, so the order of these two lines matters.
        record.failedLevels.emplace_back(3, 9);
        record.failedLevels.emplace_back(12, c.fails);
        controller().levelsFailed = record;
        EXPECT_EQ(Fired(first).size(), c.firstFires);
        EXPECT_EQ(Fired(second).size(), c.secondFires);
    }
    // Nothing marks the first as sent, so it fires on every leave while the count stays at 5.
    controller().levelsFailed->failedLevels.back().failCount = 5;
    EXPECT_EQ(Fired(first), std::vector<DateTime>{Local(15, 14, 30)});
    EXPECT_EQ(Fired(first), std::vector<DateTime>{Local(15, 14, 30)});
}

TEST_F(NotificationKindsTest, AMissingDataSourceMakesItsKindNotApply) {
    LeaveAt(Local(15, 12));
    KPlayer::RankingEvent = nullptr;
    KPlayer::quests.reset();
    StarChest::ResetForTests();
    CharmedChest::ResetForTests();
    controller().levelsFailed.reset();
    // No live-ops registry at all, then an empty one.
    for (bool withRegistry : {false, true}) {
        SCOPED_TRACE(withRegistry ? "empty registry" : "no registry");
        // Creates the service but registers nothing with it, so the kinds must cope with a present
        // service that has no events.
        if (withRegistry) LiveOps();
        auto list = CreateStartupList();
        // These are positions in the startup list: quests 11, hard levels 12 and 13, super sale
        // 15, chain offer 19, season ticket 20 to 24, calendar 25 to 28, double booster 29 and
        // hunt 30 to 35. They must be renumbered if the list order changes.
        for (int id : {11, 12, 13, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35})
            EXPECT_FALSE(list[static_cast<size_t>(id)]->CheckConditions()) << list[static_cast<size_t>(id)]->Name();
        EXPECT_FALSE(RankingNotificationStart({}).CheckConditions());
        EXPECT_FALSE(StarChestNotificationStart({}).CheckConditions());
        EXPECT_FALSE(CharmedChestNotificationEnd({}).CheckConditions());
    }
}

TEST_F(NotificationKindsTest, ALimitedOfferAddsItsRemindersOnlyWhileTheyAreAhead) {
    LeaveAt(Local(15, 12));
    // Building an offer adds its reminders to the controller. This one ends at 18:00: four hours
    // before is 14:00 and still ahead, twelve hours before is 06:00 and past, so only one is
    // added.
    LimitedOffer soon(Local(15, 18));
    ASSERT_EQ(controller().allNotifications.size(), 1u);
    EXPECT_EQ(controller().allNotifications[0]->Name(), "OneTimeNotification");
    EXPECT_EQ(KeysOf(*controller().allNotifications[0]), std::vector<std::string>{"notif_limited_offer_4_hrs"});
    EXPECT_TRUE(controller().allNotifications[0]->targets.empty());

    // Ends at 12:00 on the 16th, so both moments are ahead: 08:00 on that day for four hours,
    // midnight for twelve. The entries go to positions 1 and 2, behind the first offer's.
    LimitedOffer later(Local(16, 12));
    ASSERT_EQ(controller().allNotifications.size(), 3u);
    EXPECT_EQ(KeysOf(*controller().allNotifications[2]), std::vector<std::string>{"notif_limited_offer_12_hrs"});

    controller().SetAllNotifications();
    // The twelve-hour reminder falls at 00:00 on Tuesday the 16th and moves to the window's 08:00,
    // where it meets the four-hour one. Both are kept, so equal times are not merged.
    EXPECT_EQ(FireTimes(), (std::vector<DateTime>{Local(15, 14), Local(16, 8), Local(16, 8)}));
    // Once its moment has passed a one-time notification no longer applies.
    LeaveAt(Local(15, 15));
    EXPECT_FALSE(controller().allNotifications[0]->CheckConditions());
}

TEST_F(NotificationKindsTest, HuntKeysFollowTheSkinWhenTheKindIsMade) {
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::HALLOWEEN;
    ShNotificationEnd halloween({S::Active});
    // Changing the skin here must not touch the kind already built. It also leaves the shared
    // setting at NORMAL for later tests.
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
    ShNotificationEnd normal({S::Active});
    EXPECT_EQ(KeysOf(halloween), std::vector<std::string>{"sh_halloween_end_event"});
    EXPECT_EQ(KeysOf(normal), std::vector<std::string>{"sh_mardigras_end_event"});
}

TEST_F(NotificationKindsTest, SeasonTicketEndTextsAreLocalisedWhenTheKindIsMade) {
    KSkin::Lists lists;
    // Two lookups chain here: the skin turns NotifEndBought into the key st_end_bought, and the
    // text table turns that key into the sentence. Both have to be in place before the kind is
    // built.
    lists.Texts = {{"NotifEndBought", "st_end_bought"}, {"NotifEndNotBought", "st_end_not_bought"}};
    KPlayer::TestSkin = KSkin("SeasonalTicket", lists);
    KLocalization::SetTexts("EN", {{"st_end_bought", "Your ticket's last day!"}});
    auto ticket = std::make_shared<SeasonalTicket>();
    LiveOps().seasonalTicket = ticket;
    SeasonalTicketNotificationEndBought bought({S::Active});
    // With the table and skin gone, the sentence can only come from the kind itself. At scheduling
    // it finds no entry in the table and comes out unchanged.
    KLocalization::SetTexts("EN", {});
    KPlayer::TestSkin.reset();

    EXPECT_EQ(KeysOf(bought), std::vector<std::string>{"Your ticket's last day!"});
    ticket->isActive = true;
    ticket->eventEndTime = Local(20, 12);
    SeasonalTicket::seasonalTicketData = SeasonalTicketData(0);
    SeasonalTicket::seasonalTicketData->isTicketActive = true;
    LeaveAt(Local(15, 12));
    Fired(bought);
    EXPECT_EQ(os->ScheduledTexts(), std::vector<std::string>{"Your ticket's last day!"});
    EXPECT_EQ(FireTimes(), std::vector<DateTime>{Local(19, 12)});
}

TEST_F(NotificationKindsTest, HuntMomentsAreTakenOnTheLocalClock) {
    // Two hours east of UTC: the hunt starts at 23:00 UTC on Sunday, 01:00 local on Monday.
    clock().SetLocalOffset(engine::TimeSpan::FromHours(2));
    clock().SetUtcNow(DateTime(2024, 1, 15, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    auto hunt = std::make_shared<JewelCarnival>();
    hunt->Type = KReType::ScavangerHunt;
    hunt->State = KReCore::KReState::Rankings;
    // Counting from the UTC date, Sunday the 14th, would give the 16th and 17th for the filler, so
    // the moment has to become local before it is cut to a date. The same holds for the end: 23:00
    // UTC on Friday is already Saturday the 20th, with its 10:00 window.
    hunt->DateStart = DateTime(2024, 1, 14, 23, 0, 0, 0, engine::DateTimeKind::Utc);
    hunt->DateEnd = DateTime(2024, 1, 19, 23, 0, 0, 0, engine::DateTimeKind::Utc);
    KPlayer::RankingEvent = hunt;

    ShNotificationFillerWithoutTask filler({S::Active});
    ShNotificationEnd end({S::Active});
    // Local start date Monday 15th: +2 and +3 days at midnight, moved into the morning window.
    EXPECT_EQ(Fired(filler), (std::vector<DateTime>{Local(17, 8), Local(18, 8)}));
    // Ends 01:00 local on Saturday 20th: that date's midnight, delivered at 10:00.
    EXPECT_EQ(Fired(end), std::vector<DateTime>{Local(20, 10)});
}


TEST_F(NotificationKindsTest, LivesRechargedFollowsTheSettingInWholeSeconds) {
    // The setting is static, so it is saved here and written back at the end. The checks between
    // are EXPECTs, which do not leave the function early on failure.
    const double saved = KGameSettings::livesNotificationTime;
    LeaveAt(Local(15, 12));
    LivesRechargedNotification kind({S::Active});
    // 9000 seconds are two and a half hours, 12:00 to 14:30. The fraction of 60.9 is cut, not
    // rounded, giving 12:01:00 exactly. 1e300 and NaN do not fit a count of seconds, so no
    // delivery may come of them.
    const struct {
        double seconds;
        std::vector<DateTime> delivered;
    } cases[] = {
        {9000, {Local(15, 14, 30)}},
        {60.9, {Local(15, 12, 1)}},
        {1e300, {}},
        {std::numeric_limits<double>::quiet_NaN(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        KGameSettings::livesNotificationTime = c.seconds;
        EXPECT_EQ(Fired(kind), c.delivered);
    }
    KGameSettings::livesNotificationTime = saved;
}


TEST_F(NotificationKindsTest, TheDoubleBoosterNoticeFiresAtItsActivationOnTheLocalClock) {
    clock().SetLocalOffset(engine::TimeSpan::FromHours(2));
    clock().SetUtcNow(DateTime(2024, 1, 15, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    using Booster = ReJcDoubleBoosterCore::State;
    // The notice fires at the activation time, 10:00 UTC plus two hours. Both states before
    // activation allow it. With the end one hour away it is withheld, and so it is for a different
    // event type, even with an inactive booster.
    const struct {
        const char* what;
        KReType type;
        Booster state;
        int endHoursAhead;
        std::vector<DateTime> delivered;
    } cases[] = {
        // Activation 16 January 10:00 UTC, 12:00 local.
        {"inactive booster", KReType::JewelCarnival, Booster::Inactive, 48, {Local(16, 12)}},
        {"in its activation timeframe", KReType::JewelCarnival, Booster::InActivationTimeframe, 48, {Local(16, 12)}},
        {"already activated", KReType::JewelCarnival, Booster::Activated, 48, {}},
        {"less than two hours to the end", KReType::JewelCarnival, Booster::Inactive, 1, {}},
        {"a scavenger hunt", KReType::ScavangerHunt, Booster::Inactive, 48, {}},
    };
    ReJcDoubleBoosterNotification kind({S::Active});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto event = std::make_shared<JewelCarnival>();
        event->Type = c.type;
        event->State = KReCore::KReState::Rankings;
        event->DateEnd = clock().UtcNow().AddHours(c.endHoursAhead);
        event->reJcDoubleBoosterCore.state = c.state;
        // Ticks carry no time kind, so the zone is lost here and the notification has to read the
        // number as UTC.
        event->reJcDoubleBoosterCore.ActivationTime = DateTime(2024, 1, 16, 10, 0, 0).Ticks();
        KPlayer::RankingEvent = event;
        EXPECT_EQ(Fired(kind), c.delivered);
    }
}


TEST_F(NotificationKindsTest, AFixedTimeKindWithItsOwnDateOrNoDays) {
    LeaveAt(Local(15, 12));
    // 20 January 2024 (a Saturday) at 18:00, on two days.
    FixedTimeNotification dated(2024, 1, 20, 18, 0, 0, 2, {"key"}, {S::Active});
    EXPECT_EQ(Fired(dated), (std::vector<DateTime>{Local(20, 18), Local(21, 18)}));
    // A dated time already past moves one day ahead.
    FixedTimeNotification past(2024, 1, 15, 9, 0, 0, 1, {"key"}, {S::Active});
    // 09:00 on the 15th is past at 12:00, so the one delivery moves to the 16th instead of being
    // dropped.
    EXPECT_EQ(Fired(past), std::vector<DateTime>{Local(16, 9)});
    // A day count of zero or below produces no trigger times, so the kind schedules nothing.
    for (int days : {0, -3}) {
        FixedTimeNotification none(8, 0, 0, days, {"key"}, {S::Active});
        EXPECT_TRUE(Fired(none).empty()) << days;
    }
}

}  // namespace
