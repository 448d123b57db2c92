/*
 * Supplies the concrete notification kinds and the list the controller starts with. A constructor
 * stores texts and targets; at each scheduling pass CheckConditions reads the current player,
 * offer, calendar or ranking state, and GetTriggerTimes turns it into moments on the local clock.
 * Several kinds dereference in GetTriggerTimes what their conditions have just found, so the two
 * must run in that order. The helpers at the top hold the shared clock reads, null checks and
 * calendar rules, and the ranking kinds pass their UTC moments through LocalFromUtc.
 */
#include "integrations/NotificationKinds.h"

#include <cmath>

#include "engine/TimeSpan.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "integrations/NotificationController.h"
#include "liveops/Calendar.h"
#include "liveops/KDailyPrizeData.h"
#include "liveops/LiveOpsService.h"
#include "map/quests/QuestManager.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KReCore.h"
#include "shell/ui/KSkin.h"
#include "shell/ui/KSkinEvent.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "shop/offers/ChainOffer.h"
#include "shop/offers/SuperSale.h"

namespace Fernhollow::Notifications {

using engine::DateTime;
using engine::TimeSpan;
using Times = std::vector<DateTime>;
using S = NotificationTargetStatus;

namespace {
DateTime Now() { return TimeProvider::Current().Now(); }
DateTime UtcNow() { return TimeProvider::Current().UtcNow(); }
// 00:01 or any time of the day after today.
DateTime TomorrowAt(int hours, int minutes) {
    // The date is cut to midnight before the parts are added. At 23:50 on a Tuesday, TomorrowAt(0,
    // 1) is Wednesday 00:01, only eleven minutes away, which the default weekday window then lifts
    // to 08:00.
    return Now().Date().AddDays(1).AddHours(hours).AddMinutes(minutes);
}
LiveOpsService* LiveOps() { return LiveOpsService::Instance(); }
// A borrowed pointer, null when there is no event. It is fetched anew at each use and not kept,
// because KPlayer owns the event.
const KReCore* RankingEvent() { return KPlayer::RankingEvent.get(); }
int FailCount() {
    const auto& record = NotificationController::Instance().levelsFailed;
    // Until LoadData has filled the record, the count reads as 0.
    return record ? record->GetLastLevelFailCount() : 0;
}
bool GardenBuilt() { return KPlayer::garden.totalUpgrades > 2; }
Calendar* CalendarEvent() {
    LiveOpsService* liveOps = LiveOps();
    // Null covers both cases, no live-ops service and no calendar, so callers need a single check.
    return liveOps ? liveOps->Calendar() : nullptr;
}
// The calendar exists, has started, has not ended and has its days.
bool CalendarRuns() {
    const Calendar* calendar = CalendarEvent();
    // The check for days matters to LastCalendarDayAt, which calls back() on the list; that is
    // undefined for an empty vector.
    return calendar && calendar->IsStarted() && !calendar->HasEnded() && !calendar->RewardsData().empty();
}
bool CalendarHasOpenDay() {
    if (!CalendarRuns()) return false;
    // One uncollected day is enough, whether it lies behind or ahead, as no day's date is compared
    // here.
    for (const auto& day : CalendarEvent()->RewardsData())
        if (!day.IsRewardCollected) return true;
    return false;
}
Times LastCalendarDayAt(int hour) {
    // Only the date of the day's start counts: a last day that starts at 06:30 gives 19:00 that
    // same day for hour 19. The calendar and its last day are read unchecked, so
    // CalendarHasOpenDay has to hold first.
    return {CalendarEvent()->RewardsData().back().RewardStart().Date().AddHours(hour)};
}
// At most five open days get a reminder; the last day always does while it is open.
Times OpenCalendarDaysAt(int hour) {
    Times times;
    const auto& days = CalendarEvent()->RewardsData();
    for (size_t i = 0; i < days.size(); ++i) {
        if (days[i].IsRewardCollected) continue;
        // With seven days of which the first is collected, days two to six fill the five places
        // and day seven is added as the last, giving six times. The places are filled in list
        // order without a look at the clock.
        if (times.size() < 5 || i + 1 == days.size()) times.push_back(days[i].RewardStart().Date().AddHours(hour));
    }
    return times;
}
std::vector<LocalizationText> Keys(std::initializer_list<const char*> keys) {
    // The two pointers cannot convert to a text themselves, so the braces pick the vector's range
    // constructor, and each key becomes a text through the implicit constructor.
    return {keys.begin(), keys.end()};
}
}  // namespace

// Shifts a UTC moment by the difference between the local and the UTC clock as it stands now. If
// the clocks read 14:00:00.003 and 12:00:00.000, the difference rounds to 120 minutes and 18:00
// UTC becomes 20:00 local. Without the rounding, the same event time would come out slightly
// different at each call.
DateTime LocalFromUtc(DateTime utc) {
    const ITimeProvider& clock = TimeProvider::Current();
    // Whole minutes: two reads of a real clock differ by a little.
    const int64_t offsetMinutes = static_cast<int64_t>(
        std::llround(static_cast<double>((clock.Now() - clock.UtcNow()).Ticks()) / TimeSpan::TicksPerMinute));
    return DateTime::SpecifyKind(utc.AddTicks(offsetMinutes * TimeSpan::TicksPerMinute), engine::DateTimeKind::Local);
}

// ---- FixedTimeNotification

FixedTimeNotification::FixedTimeNotification(int year, int month, int day, int hours, int minutes, int seconds,
                                             int acurranceDayCount, std::vector<LocalizationText> keys,
                                             NotificationTargets targets)
    : Notification(std::move(keys), std::move(targets)),
      day(day),
      month(month),
      year(year),
      hours(hours),
      minutes(minutes),
      seconds(seconds),
      acurranceDayCount(acurranceDayCount) {}

// The zeros for year, month and day mean no fixed date: GetTriggerTimes replaces each part below 1
// with today's.
FixedTimeNotification::FixedTimeNotification(int hours, int minutes, int seconds, int acurranceDayCount,
                                             std::vector<LocalizationText> keys, NotificationTargets targets)
    : FixedTimeNotification(0, 0, 0, hours, minutes, seconds, acurranceDayCount, std::move(keys),
                            std::move(targets)) {}

// No condition of its own, so the target groups alone decide.
bool FixedTimeNotification::CheckConditions() { return true; }

Times FixedTimeNotification::GetTriggerTimes() {
    const DateTime now = Now();
    // Each date part is replaced separately, so a kind may fix the day and leave month and year to
    // the current date.
    const DateTime first = DateTime(year >= 1 ? year : now.Year(), month >= 1 ? month : now.Month(),
                                    day >= 1 ? day : now.Day(), hours, minutes, seconds, 0, engine::DateTimeKind::Local);
    // A time equal to now counts as gone. For 08:00 and a count of 3, a pass on Monday at 07:00
    // gives Monday to Wednesday, and one at 09:00 gives Tuesday to Thursday. The weekend window
    // later lifts a Saturday 08:00 to 10:00.
    const DateTime start = first > now ? first : first.AddDays(1);
    Times times;
    // A count of zero or less leaves the list empty, and nothing is scheduled.
    for (int i = 0; i < acurranceDayCount; ++i) times.push_back(start.AddDays(i));
    return times;
}

// ---- Ads

LivesAdFirstNotification::LivesAdFirstNotification(NotificationTargets targets) : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_lives_ad_first_1", "notif_lives_ad_first_2"}));
}
// The flag is the one LoadData read, so an ad watched later shows here only after LoadData runs
// again.
bool LivesAdFirstNotification::CheckConditions() { return !NotificationController::Instance().moreLivesAdWatched; }
Times LivesAdFirstNotification::GetTriggerTimes() {
    // Both times are returned whatever the clock says; one already gone ends up as a delay that is
    // not ahead. Installed Monday at 23:30, the times are Tuesday and Wednesday 23:30, and a pass
    // on Wednesday at 05:30 leaves just the second pending.
    return {KPlayer::installDate.AddHours(24), KPlayer::installDate.AddHours(48)};
}

LivesAdRechargeNotification::LivesAdRechargeNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_lives_ad_recharge_1"}));
}
bool LivesAdRechargeNotification::CheckConditions() { return KPlayer::GetPlayerLives() < 5; }
Times LivesAdRechargeNotification::GetTriggerTimes() {
    AdsManager* ads = AdsManager::Instance();
    // Without an ads manager the wait is zero and the trigger time is the present moment.
    return {Now() + (ads ? ads->AdAvailableIn<MapRefillAd>() : TimeSpan())};
}

GoldAdFirstNotification::GoldAdFirstNotification(NotificationTargets targets) : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_gold_ad_first_1", "notif_gold_ad_first_2"}));
}
bool GoldAdFirstNotification::CheckConditions() { return !NotificationController::Instance().moreGoldAdWatched; }
Times GoldAdFirstNotification::GetTriggerTimes() {
    return {KPlayer::installDate.AddHours(24), KPlayer::installDate.AddHours(48)};
}

GoldAdRechargeNotification::GoldAdRechargeNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_gold_ad_recharge_1"}));
}
// More than two, so the reminder starts with the third level score.
bool GoldAdRechargeNotification::CheckConditions() { return KPlayer::GetLevelScoresCount() > 2; }
// A minute past midnight lies before both default window starts, so this is delivered at 08:00 on
// a weekday and at 10:00 on a weekend day.
Times GoldAdRechargeNotification::GetTriggerTimes() { return {TomorrowAt(0, 1)}; }

RewindAdRechargeNotification::RewindAdRechargeNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notification_7"}));
}
bool RewindAdRechargeNotification::CheckConditions() { return true; }
// Within the allowed hours this delay is zero and TriggerNotification drops it. Before the
// window's start the time is moved: a pass at 03:00 on a weekday yields 08:00, a delay of 18000
// seconds.
Times RewindAdRechargeNotification::GetTriggerTimes() { return {Now()}; }

// ---- Lives, garden, daily prize

LivesRechargedNotification::LivesRechargedNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notification_1"}));
}
bool LivesRechargedNotification::CheckConditions() { return KPlayer::GetPlayerLives() < 5; }
Times LivesRechargedNotification::GetTriggerTimes() {
    // The fraction is cut toward zero before the range check, so 1799.9 seconds count as 1799.
    const double seconds = std::trunc(KGameSettings::livesNotificationTime);
    // A remote value beyond any date would overflow the conversion; it can never be delivered.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) return {DateTime::MaxValue};
    return {Now().AddTicks(static_cast<int64_t>(seconds) * TimeSpan::TicksPerSecond)};
}

GardenUpgradedNotification::GardenUpgradedNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_garden_upgraded_2"}));
}
bool GardenUpgradedNotification::CheckConditions() {
    // The condition is read off the trigger time itself, so GetTriggerTimes must work without any
    // earlier check and return at least one element, or front() would be undefined. The earliest
    // date, returned when nothing is being built, fails the comparison below.
    const Times times = GetTriggerTimes();
    return times.front() > Now();
}
Times GardenUpgradedNotification::GetTriggerTimes() {
    // The first element in progress, in the container's own order, decides; others being built at
    // the same time get no reminder. The element's level is the index of the upgrade under way,
    // and at() throws if there is no such upgrade, which the controller catches and logs.
    for (const auto& [name, element] : KPlayer::garden.gardenElements)
        if (element.state == KGarden::State::INPROGRESS)
            return {element.upgrades.at(static_cast<size_t>(element.level)).endTime};
    return {DateTime::MinValue};
}

DailyPrizeAvailableNotification::DailyPrizeAvailableNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_daily_prize_available_1", "notif_daily_prize_available_2",
                          "notif_daily_prize_available_3"}));
}
bool DailyPrizeAvailableNotification::CheckConditions() {
    // Both must hold: six level scores and a current day index of at least 2.
    return KPlayer::GetLevelScoresCount() >= 6 && KDailyPrizeData::GetCurrentDayIndex() >= 2;
}
Times DailyPrizeAvailableNotification::GetTriggerTimes() { return {TomorrowAt(0, 1)}; }

DailyPrizeBeforeExpiryNotification::DailyPrizeBeforeExpiryNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_daily_prize_exp_1", "notif_daily_prize_exp_2"}));
}
bool DailyPrizeBeforeExpiryNotification::CheckConditions() {
    // Calendar dates are compared, not elapsed hours: a save at 23:59 yesterday already counts as
    // another day at 00:00. More than 5 scores is the same threshold as the 6 of the kind above.
    return KPlayer::GetLevelScoresCount() > 5 && KDailyPrizeData::GetLastSavedDateTime().Date() != Now().Date();
}
Times DailyPrizeBeforeExpiryNotification::GetTriggerTimes() {
    // Counts back from the midnight that ends tomorrow: with an hour count of 4 this is tomorrow
    // at 20:00.
    return {TomorrowAt(0, 0).AddHours(24 - hourCountBeforeExpiry)};
}

// ---- Quests and hard levels

NewQuestNotification::NewQuestNotification(NotificationTargets targets) : Notification(std::move(targets)) {
    AddLocalization(Keys({"notification_9"}));
}
// Finds the earliest start among the inactive quests still to come and leaves it in
// newQuestDateTime for GetTriggerTimes. With inactive quests starting in 5 and 2 hours and an
// active one listed with a start in 1 hour, the result is the one in 2 hours.
bool NewQuestNotification::CheckConditions() {
    if (!KPlayer::quests) return false;
    const DateTime now = Now();
    // Reset at each pass, since the member outlives the call and an earlier quest's start would
    // otherwise win the comparison below. The latest possible date lets the first match replace
    // it.
    newQuestDateTime = DateTime::MaxValue;
    bool found = false;
    // Reads three positions: a shorter list fails here, and the controller contains it.
    for (size_t i = 0; i < 3; ++i) {
        const Quest& quest = KPlayer::quests->at(i);
        if (!quest.isActive && quest.startTime > now && quest.startTime < newQuestDateTime) {
            newQuestDateTime = quest.startTime;
            found = true;
        }
    }
    return found;
}
// Holds a real start only after CheckConditions has returned true; when no quest matched, the
// member is left at the latest possible date.
Times NewQuestNotification::GetTriggerTimes() { return {newQuestDateTime}; }

FirstHardLevelNotification::FirstHardLevelNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_first_hard_level_1"}));
}
bool FirstHardLevelNotification::CheckConditions() {
    // The count must match exactly, so one more fail ends the reminder's chance on that level. The
    // stored value must still be -1; this kind reads it and does not write it.
    return FailCount() == numberOfFails && KPlayerPrefs::GetFirstHardLevelNotifSent() == -1;
}
// Measured from the scheduling pass: at 22:00 on a Monday this is Tuesday 00:30, which the window
// moves to 08:00.
Times FirstHardLevelNotification::GetTriggerTimes() { return {Now().AddHours(2.5)}; }

SecondHardLevelNotification::SecondHardLevelNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_second_hard_level_2"}));
}
bool SecondHardLevelNotification::CheckConditions() {
    const int fails = FailCount();
    // The value stored for the first reminder is compared with the present fail count, so a first
    // reminder recorded at this same count keeps the second one back.
    return fails == numberOfFails && KPlayerPrefs::GetSecondHardLevelNotifSent() == -1 &&
           KPlayerPrefs::GetFirstHardLevelNotifSent() != fails;
}
Times SecondHardLevelNotification::GetTriggerTimes() { return {Now().AddHours(2.5)}; }

// ---- Gold vault, offers, reminders

GoldVaultReminderNotification::GoldVaultReminderNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_gold_vault_full_1"}));
}
bool GoldVaultReminderNotification::CheckConditions() {
    return KPlayer::goldVaultState == GoldVaultState::Ready && !KPlayerPrefs::GetGoldVaultPurchased();
}
// Every return to the game cancels the pending set and the next focus loss starts again from now,
// so this day is counted from the player's last departure.
Times GoldVaultReminderNotification::GetTriggerTimes() { return {Now().AddDays(1)}; }

SuperSale2BeforeExpiryNotification::SuperSale2BeforeExpiryNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_super_sale_2_before"}));
}
bool SuperSale2BeforeExpiryNotification::CheckConditions() {
    LiveOpsService* liveOps = LiveOps();
    // Both the service and the offer must exist, because the trigger time dereferences the two
    // without a check.
    return liveOps && liveOps->GetOffer<SuperSale>();
}
Times SuperSale2BeforeExpiryNotification::GetTriggerTimes() {
    // With an end at 20:00 and hoursBefore at 5 this is 15:00.
    return {LiveOps()->GetOffer<SuperSale>()->EndTime.AddHours(-hoursBefore)};
}

StuckForgotNotification::StuckForgotNotification(NotificationTargets targets) : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_stuck_forgot_2", "notif_stuck_forgot_3"}));
}
bool StuckForgotNotification::CheckConditions() { return true; }
Times StuckForgotNotification::GetTriggerTimes() {
    const DateTime now = Now();
    // The delays run from the latest focus loss, so coming back on day 7 means the remaining ones
    // are cancelled and the whole series begins anew at the next departure.
    return {now.AddDays(6), now.AddDays(8), now.AddDays(12), now.AddDays(35)};
}

GardenBuildersReminderNotification::GardenBuildersReminderNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_garden_builders_2"}));
}
bool GardenBuildersReminderNotification::CheckConditions() { return GardenBuilt(); }
Times GardenBuildersReminderNotification::GetTriggerTimes() { return {Now().AddDays(1)}; }

GardenGameRechargedNotification::GardenGameRechargedNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_garden_game_recharged_1"}));
}
bool GardenGameRechargedNotification::CheckConditions() { return GardenBuilt(); }
// Tied to the change of the calendar day and not to the time of the last game: leaving at 09:00 or
// at 23:00 gives the same moment.
Times GardenGameRechargedNotification::GetTriggerTimes() { return {TomorrowAt(0, 1)}; }

ChainOfferNotClaimedNotification::ChainOfferNotClaimedNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_chain_offer"}));
}
// The check is the one the target group offers. The trigger time below uses the service and the
// offer without testing them, so it may be asked only once this has held.
bool ChainOfferNotClaimedNotification::CheckConditions() { return NotificationTarget::ChainOfferNotClaimed(); }
Times ChainOfferNotClaimedNotification::GetTriggerTimes() {
    // An offer that started at 22:30 gives 10:30 the next morning.
    return {LiveOps()->GetOffer<ChainOffer>()->StartTime.AddHours(12)};
}

WelcomeBackNotifications::WelcomeBackNotifications(NotificationTargets targets) : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_we_miss_you", "notif_your_gift_is_waiting"}));
}
bool WelcomeBackNotifications::CheckConditions() { return true; }
Times WelcomeBackNotifications::GetTriggerTimes() {
    const DateTime now = Now();
    // One reminder on each of three days in a row, beginning a week after the player left; each
    // draws its text separately, so the same one may come twice.
    return {now.AddDays(7), now.AddDays(8), now.AddDays(9)};
}

// ---- Season ticket

SeasonalTicketNotification::SeasonalTicketNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    // The ticket is looked up once, at construction, and the derived kinds work with this member
    // from then on. With no service at that moment it stays unset and EventRuns stays false.
    if (LiveOpsService* liveOps = LiveOps()) stData = liveOps->seasonalTicket;
}
// Derived conditions put this first in their and-chain, so the parts that dereference stData run
// only when it is set.
bool SeasonalTicketNotification::EventRuns() const { return stData && stData->isActive; }

namespace {
// The season-ticket skin's text, already localised: stored as the one key, it reads back as
// itself at delivery.
std::string SeasonalTicketSkinText(std::string_view key) {
    // The skin is kept in a local while its text is read. With no skin the result is an empty
    // string, which still becomes an entry in the list of texts.
    std::optional<KSkin> skin = KPlayer::GetSkin(KSkinEvent::SeasonalTicket);
    return skin ? skin->GetText(key) : std::string();
}
}  // namespace

SeasonalTicketNotificationEndBought::SeasonalTicketNotificationEndBought(NotificationTargets targets)
    : SeasonalTicketNotification(std::move(targets)) {
    // Without a season ticket the kind never applies: its skin is not worth loading.
    AddLocalization({LocalizationText(stData ? SeasonalTicketSkinText("NotifEndBought") : std::string())});
}
bool SeasonalTicketNotificationEndBought::CheckConditions() {
    // Applies only with the ticket active, while the other end kind needs it inactive, so the two
    // do not both fire from one pass. The moment tested is the one GetTriggerTimes returns; change
    // both together.
    return EventRuns() && stData->IsTicketActive() && stData->eventEndTime.AddDays(-1) > Now();
}
// With an end on Sunday at 12:00 this is Saturday at 12:00.
Times SeasonalTicketNotificationEndBought::GetTriggerTimes() { return {stData->eventEndTime.AddDays(-1)}; }

SeasonalTicketNotificationEndNotBought::SeasonalTicketNotificationEndNotBought(NotificationTargets targets)
    : SeasonalTicketNotification(std::move(targets)) {
    // Without a season ticket the kind never applies: its skin is not worth loading.
    AddLocalization({LocalizationText(stData ? SeasonalTicketSkinText("NotifEndNotBought") : std::string())});
}
bool SeasonalTicketNotificationEndNotBought::CheckConditions() {
    // Once less than a day remains, the reminder's moment has gone and the kind no longer applies.
    return EventRuns() && !stData->IsTicketActive() && stData->eventEndTime.AddDays(-1) > Now();
}
Times SeasonalTicketNotificationEndNotBought::GetTriggerTimes() { return {stData->eventEndTime.AddDays(-1)}; }

SeasonalTicketNotificationStart::SeasonalTicketNotificationStart(int days, NotificationTargets targets)
    : SeasonalTicketNotification(std::move(targets)), days(days) {
    // The day number serves twice, as the end of the key and as the offset from the start: 7 gives
    // notif_seasonal_ticket_start_7, shown seven days after the event began. A new day number
    // therefore needs a text under the matching key.
    AddLocalization({LocalizationText("notif_seasonal_ticket_start_" + std::to_string(days))});
}
bool SeasonalTicketNotificationStart::CheckConditions() {
    // Buying the ticket silences these reminders from the next scheduling pass on.
    return EventRuns() && !stData->IsTicketActive() && stData->timeStarted.AddDays(days) > Now();
}
Times SeasonalTicketNotificationStart::GetTriggerTimes() { return {stData->timeStarted.AddDays(days)}; }

// These three differ only in the number handed to the base, and each sits in the start-up list as
// an entry of its own, so several can be pending at once.
SeasonalTicketNotificationStart2::SeasonalTicketNotificationStart2(NotificationTargets targets)
    : SeasonalTicketNotificationStart(2, std::move(targets)) {}
SeasonalTicketNotificationStart7::SeasonalTicketNotificationStart7(NotificationTargets targets)
    : SeasonalTicketNotificationStart(7, std::move(targets)) {}
SeasonalTicketNotificationStart10::SeasonalTicketNotificationStart10(NotificationTargets targets)
    : SeasonalTicketNotificationStart(10, std::move(targets)) {}

// ---- Calendar

CelebrationLastChanceEvening::CelebrationLastChanceEvening(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_birthday_last_chance_2"}));
}
// Asks for any open day, not just the last one: a player who has the last reward but missed an
// earlier one still qualifies.
bool CelebrationLastChanceEvening::CheckConditions() { return CalendarHasOpenDay(); }
Times CelebrationLastChanceEvening::GetTriggerTimes() { return LastCalendarDayAt(19); }

CelebrationLastChanceMorning::CelebrationLastChanceMorning(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_birthday_last_chance_1"}));
}
bool CelebrationLastChanceMorning::CheckConditions() { return CalendarHasOpenDay(); }
// 10:00 is also the default weekend start. A time equal to the start is not moved, so the hour
// holds on every day of the week.
Times CelebrationLastChanceMorning::GetTriggerTimes() { return LastCalendarDayAt(10); }

CelebrationLevelNotCompleted::CelebrationLevelNotCompleted(NotificationTargets targets)
    : Notification(std::move(targets)) {
    // The keys are written out because their numbers skip 5, which a loop from 1 to 6 would
    // include.
    AddLocalization(Keys({"notif_birthday_not_completed_1", "notif_birthday_not_completed_2",
                          "notif_birthday_not_completed_3", "notif_birthday_not_completed_4",
                          "notif_birthday_not_completed_6"}));
}
bool CelebrationLevelNotCompleted::CheckConditions() { return CalendarHasOpenDay(); }
// Shares its days with the evening kind, so an open day may get one reminder at 10:00 and another
// at 19:00.
Times CelebrationLevelNotCompleted::GetTriggerTimes() { return OpenCalendarDaysAt(10); }

CelebrationLevelNotCompletedEvening::CelebrationLevelNotCompletedEvening(NotificationTargets targets)
    : Notification(std::move(targets)) {
    // The numbering of the evening texts starts at 2, which gives six keys.
    for (int i = 2; i <= 7; ++i)
        AddLocalization({LocalizationText("notif_birthday_not_completed_evening_" + std::to_string(i))});
}
bool CelebrationLevelNotCompletedEvening::CheckConditions() { return CalendarHasOpenDay(); }
Times CelebrationLevelNotCompletedEvening::GetTriggerTimes() { return OpenCalendarDaysAt(19); }

// ---- Ranking events. Their moments are UTC; the windows and delays are local.

ReJcDoubleBoosterNotification::ReJcDoubleBoosterNotification(NotificationTargets targets)
    : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_jewel_carnival_dbooster_info"}));
}
bool ReJcDoubleBoosterNotification::CheckConditions() {
    const KReCore* event = RankingEvent();
    // The null check comes first because the rest of the chain, and the lines below, read through
    // the pointer.
    if (!event || event->State != KReCore::KReState::Rankings || event->Type != KReType::JewelCarnival) return false;
    using Booster = ReJcDoubleBoosterCore::State;
    const Booster state = event->reJcDoubleBoosterCore.state;
    // The clock and the event's end are both UTC, so neither is converted. With an end at 12:00
    // UTC the kind applies until just before 10:00 UTC, and only in these two booster states.
    return UtcNow() < event->DateEnd.AddHours(-2) && (state == Booster::Inactive || state == Booster::InActivationTimeframe);
}
Times ReJcDoubleBoosterNotification::GetTriggerTimes() {
    const KReCore* event = RankingEvent();
    if (!event) return {Now()};
    // The stored activation time is marked as UTC first and then shifted to the local clock, on
    // which the windows and delays are worked out.
    return {LocalFromUtc(DateTime(event->reJcDoubleBoosterCore.ActivationTime, engine::DateTimeKind::Utc))};
}

// Adds no texts: each derived kind builds its own keys through Key.
ShNotification::ShNotification(NotificationTargets targets) : Notification(std::move(targets)) {}
std::string ShNotification::Tag() {
    // Any skin other than the Halloween one falls to the second tag, so a new skin for this event
    // needs a case here and texts under its tag.
    return KGameSettings::Skin == KSpecialSkinEdition::SkinType::HALLOWEEN ? "halloween" : "mardigras";
}
// Under the Halloween skin, _end_event becomes sh_halloween_end_event. The derived constructors
// call this, so the skin must be set before the kinds are created; a later change does not reach
// the stored keys.
std::string ShNotification::Key(std::string_view suffix) { return "sh_" + Tag() + std::string(suffix); }
// Holds only with an event of this type that is active. The other checks and StartDatePlus build
// on it, since it is where the pointer is tested.
bool ShNotification::HuntRuns() {
    const KReCore* event = RankingEvent();
    return event && event->Type == KReType::ScavangerHunt && event->IsActive();
}
// Narrower than HuntRuns: the event must also be in its Rankings state. HuntRuns stands first so
// that the state is read only when an event exists.
bool ShNotification::HuntRanks() { return HuntRuns() && RankingEvent()->State == KReCore::KReState::Rankings; }
bool ShNotification::HasActiveQuest() { return QuestManager::Instance().ScavengerHuntActiveQuest() != nullptr; }
DateTime ShNotification::StartDatePlus(int days) {
    // The conversion comes before the cut to the date. A start on Thursday at 22:30 UTC is Friday
    // 00:30 two hours east, so two days on is Sunday and not Saturday. The result is a midnight,
    // which the default window lifts to 08:00 or 10:00.
    return LocalFromUtc(RankingEvent()->DateStart).Date().AddDays(days);
}

ShNotificationFillerWithoutTask::ShNotificationFillerWithoutTask(NotificationTargets targets)
    : ShNotification(std::move(targets)) {
    AddLocalization({LocalizationText(Key("_filler_no_task_1")), LocalizationText(Key("_filler_no_task_2"))});
}
// The mirror of the kind with a task: while the hunt ranks, the active quest decides which of the
// two applies.
bool ShNotificationFillerWithoutTask::CheckConditions() { return HuntRanks() && !HasActiveQuest(); }
// Local midnights two and three days after the start date; if the third day has begun at a later
// pass, the window decides whether its reminder is still ahead.
Times ShNotificationFillerWithoutTask::GetTriggerTimes() { return {StartDatePlus(2), StartDatePlus(3)}; }

ShNotificationFillerWithTask::ShNotificationFillerWithTask(NotificationTargets targets)
    : ShNotification(std::move(targets)) {
    AddLocalization({LocalizationText(Key("_filler_with_task_1")), LocalizationText(Key("_filler_with_task_2"))});
}
bool ShNotificationFillerWithTask::CheckConditions() { return HuntRanks() && HasActiveQuest(); }
Times ShNotificationFillerWithTask::GetTriggerTimes() { return {StartDatePlus(2), StartDatePlus(3)}; }

ShNotificationNearEndWithoutTask::ShNotificationNearEndWithoutTask(NotificationTargets targets)
    : ShNotification(std::move(targets)) {
    AddLocalization({LocalizationText(Key("_nearEnd_no_task"))});
}
bool ShNotificationNearEndWithoutTask::CheckConditions() { return HuntRanks() && !HasActiveQuest(); }
// The with-task and grind-mode kinds use this same moment, so a change of the day here should be
// weighed against theirs.
Times ShNotificationNearEndWithoutTask::GetTriggerTimes() { return {StartDatePlus(4)}; }

ShNotificationNearEndWithTask::ShNotificationNearEndWithTask(NotificationTargets targets)
    : ShNotification(std::move(targets)) {
    AddLocalization({LocalizationText(Key("_nearEnd_with_task"))});
}
bool ShNotificationNearEndWithTask::CheckConditions() { return HuntRanks() && HasActiveQuest(); }
Times ShNotificationNearEndWithTask::GetTriggerTimes() { return {StartDatePlus(4)}; }

ShNotificationNearEndGrindMode::ShNotificationNearEndGrindMode(NotificationTargets targets)
    : ShNotification(std::move(targets)) {
    AddLocalization({LocalizationText(Key("_nearEnd_grind_mode"))});
}
// Does not look at the active quest, so it can apply together with one of the two other near-end
// kinds.
bool ShNotificationNearEndGrindMode::CheckConditions() { return HuntRanks() && RankingEvent()->CantProgressAnyMore(); }
Times ShNotificationNearEndGrindMode::GetTriggerTimes() { return {StartDatePlus(4)}; }

ShNotificationEnd::ShNotificationEnd(NotificationTargets targets) : ShNotification(std::move(targets)) {
    AddLocalization({LocalizationText(Key("_end_event"))});
}
bool ShNotificationEnd::CheckConditions() {
    // The limit is the midnight that begins the local end date, not the end itself. For an end on
    // Sunday at 18:00 the kind applies until Saturday is over, and the reminder arrives on Sunday
    // at 10:00 through the weekend window. HuntRuns is enough here; the Rankings state is not
    // required.
    return HuntRuns() && Now() < LocalFromUtc(RankingEvent()->DateEnd).Date();
}
Times ShNotificationEnd::GetTriggerTimes() { return {LocalFromUtc(RankingEvent()->DateEnd).Date()}; }

RankingNotificationStart::RankingNotificationStart(NotificationTargets targets) : Notification(std::move(targets)) {
    const KSpecialSkinEdition::SkinType skin = KGameSettings::Skin;
    // The skin picks the text family once, at construction. The Easter skin gives notif_eggs_1_1
    // to notif_eggs_1_8, and any skin but these two takes the last prefix.
    const std::string prefix = skin == KSpecialSkinEdition::SkinType::HALLOWEEN ? "notif_hw"
                               : skin == KSpecialSkinEdition::SkinType::EASTER  ? "notif_eggs"
                                                                                : "notif_jewel_carnival";
    for (int i = 1; i <= 8; ++i) AddLocalization({LocalizationText(prefix + "_1_" + std::to_string(i))});
}
bool RankingNotificationStart::CheckConditions() {
    const KReCore* event = RankingEvent();
    // Start and clock are compared in UTC; only the trigger time is converted. An event that has
    // left the Unavailable state no longer gets a start reminder.
    return event && UtcNow() < event->DateStart && event->State == KReCore::KReState::Unavailable;
}
Times RankingNotificationStart::GetTriggerTimes() { return {LocalFromUtc(RankingEvent()->DateStart)}; }

RankingNotificationEnd::RankingNotificationEnd(NotificationTargets targets) : Notification(std::move(targets)) {
    AddLocalization(Keys({"notif_daily_prize_available_1", "notif_daily_prize_available_1"}));
}
bool RankingNotificationEnd::CheckConditions() {
    return KPlayer::GetLevelScoresCount() >= 6 && KDailyPrizeData::GetCurrentDayIndex() >= 2;
}
Times RankingNotificationEnd::GetTriggerTimes() { return {TomorrowAt(0, 1)}; }

// ---- Out of content, one-time

OutOfContentNotification::OutOfContentNotification(NotificationTargets targets) : Notification(std::move(targets)) {}
bool OutOfContentNotification::CheckConditions() {
    return KPlayer::GetLevelScoresCount() == KMetaData::GetNumberOfAllLevels();
}
Times OutOfContentNotification::GetTriggerTimes() { return {DateTime::MinValue}; }

OneTimeNotification::OneTimeNotification(DateTime triggerTime, std::string localizationKey, NotificationTargets targets)
    : Notification(std::move(targets)), triggerTime(triggerTime) {
    AddLocalization({LocalizationText(std::move(localizationKey))});
}
// Compares the time before the window has touched it. Without this a moment gone at 03:00 could be
// lifted to 08:00 the same day and count as ahead again.
bool OneTimeNotification::CheckConditions() { return triggerTime > Now(); }
Times OneTimeNotification::GetTriggerTimes() { return {triggerTime}; }

// ---- The start-up list

std::vector<std::unique_ptr<Notification>> CreateStartupList() {
    // The order is part of the result: the controller appends the entries as they come and uses
    // each one's position as its id, so an entry put in the middle shifts the ids of all after it.
    std::vector<std::unique_ptr<Notification>> list;
    auto add = [&list](std::unique_ptr<Notification> n) { list.push_back(std::move(n)); };
    add(std::make_unique<FixedTimeNotification>(8, 0, 0, 3, Keys({"notif_commuteMorning6"}), NotificationTargets{S::Active}));
    // Three evenings at 20:00, each drawing one of the four texts.
    add(std::make_unique<FixedTimeNotification>(
        20, 0, 0, 3, Keys({"notif_commuteEvening3", "notif_commuteEvening5", "notif_commuteEvening7", "notif_commuteEvening8"}),
        NotificationTargets{S::Active}));
    // Several groups in one list must all hold, so this entry is for players who are in both.
    add(std::make_unique<LivesAdFirstNotification>(NotificationTargets{S::NonPayer, S::NeverWatchedAnAd}));
    add(std::make_unique<LivesAdRechargeNotification>(NotificationTargets{S::Active, S::AdWatched}));
    add(std::make_unique<GoldAdFirstNotification>(NotificationTargets{S::NonPayer, S::NeverWatchedAnAd}));
    add(std::make_unique<GoldAdRechargeNotification>(NotificationTargets{S::Active, S::AdWatched}));
    add(std::make_unique<RewindAdRechargeNotification>(NotificationTargets{S::Active, S::AdWatched}));
    add(std::make_unique<LivesRechargedNotification>(NotificationTargets{S::Active}));
    add(std::make_unique<GardenUpgradedNotification>(NotificationTargets{S::Active, S::GardenBuilder}));
    add(std::make_unique<DailyPrizeAvailableNotification>(NotificationTargets{S::Active}));
    add(std::make_unique<DailyPrizeBeforeExpiryNotification>(NotificationTargets{S::Active}));
    add(std::make_unique<NewQuestNotification>(NotificationTargets{S::Active, S::QuestPlayer}));
    add(std::make_unique<FirstHardLevelNotification>(NotificationTargets{S::Active}));
    add(std::make_unique<SecondHardLevelNotification>(NotificationTargets{S::Active}));
    add(std::make_unique<GoldVaultReminderNotification>(NotificationTargets{S::Active, S::NonPayer}));
    add(std::make_unique<SuperSale2BeforeExpiryNotification>(NotificationTargets{S::Active, S::NonPayer}));
    add(std::make_unique<StuckForgotNotification>(NotificationTargets{S::None}));
    add(std::make_unique<GardenBuildersReminderNotification>(NotificationTargets{S::Active, S::Active}));
    add(std::make_unique<GardenGameRechargedNotification>(NotificationTargets{S::Active, S::GardenBuilder}));
    add(std::make_unique<ChainOfferNotClaimedNotification>(NotificationTargets{S::Active, S::ChainOfferNotClaimed}));
    // The season-ticket constructors read the live-ops service right here, so the list has to be
    // built after the service holds its ticket; otherwise these entries stay silent for as long as
    // they live.
    add(std::make_unique<SeasonalTicketNotificationEndBought>(NotificationTargets{S::Active}));
    add(std::make_unique<SeasonalTicketNotificationEndNotBought>(NotificationTargets{S::Active}));
    add(std::make_unique<SeasonalTicketNotificationStart2>(NotificationTargets{S::Active}));
    add(std::make_unique<SeasonalTicketNotificationStart7>(NotificationTargets{S::Active}));
    add(std::make_unique<SeasonalTicketNotificationStart10>(NotificationTargets{S::Active}));
    add(std::make_unique<CelebrationLastChanceEvening>(NotificationTargets{S::Active}));
    add(std::make_unique<CelebrationLastChanceMorning>(NotificationTargets{S::Active}));
    add(std::make_unique<CelebrationLevelNotCompleted>(NotificationTargets{S::Active}));
    add(std::make_unique<CelebrationLevelNotCompletedEvening>(NotificationTargets{S::Active}));
    add(std::make_unique<ReJcDoubleBoosterNotification>(NotificationTargets{S::Active}));
    // The hunt entries are added whether or not a hunt is on; their conditions sort that out at
    // each scheduling pass, so an event that starts later needs no new entry.
    add(std::make_unique<ShNotificationFillerWithoutTask>(NotificationTargets{S::Active}));
    add(std::make_unique<ShNotificationFillerWithTask>(NotificationTargets{S::Active}));
    add(std::make_unique<ShNotificationNearEndWithoutTask>(NotificationTargets{S::Active}));
    add(std::make_unique<ShNotificationNearEndWithTask>(NotificationTargets{S::Active}));
    add(std::make_unique<ShNotificationNearEndGrindMode>(NotificationTargets{S::Active}));
    add(std::make_unique<ShNotificationEnd>(NotificationTargets{S::Active}));
    add(std::make_unique<WelcomeBackNotifications>(NotificationTargets{S::Active}));
    return list;
}

}  // namespace Fernhollow::Notifications
