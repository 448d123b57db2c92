/*
 * Turns a notification kind into pending deliveries. Schedule asks the kind's conditions and its
 * target groups, fits each trigger time into the weekday or weekend hours as a delay in seconds,
 * and hands that delay with a drawn text to the wrapper. The order matters: a kind may read data
 * in GetTriggerTimes that only CheckConditions has found to exist.
 */
#include "integrations/Notification.h"

#include "engine/Random.h"
#include "engine/TimeSpan.h"
#include "foundation/TimeProvider.h"
#include "integrations/KLocalNotificationManager.h"

namespace Fernhollow::Notifications {

using engine::DateTime;
using engine::TimeSpan;

void Notification::AddLocalization(const std::vector<LocalizationText>& texts) {
    localizationKeys.insert(localizationKeys.end(), texts.begin(), texts.end());
}

void Notification::SetDefaultTimeframes() {
    weekdayTimeframeStart = 8;
    weekdayTimeframeEnd = 24;
    weekendTimeframeStart = 10;
    weekendTimeframeEnd = 24;
}

void Notification::Schedule(int id) {
    if (!CheckConditions() || !CheckTargetStatuses()) return;
    for (int64_t seconds : GetSecondsToNotif()) TriggerNotification(GetText(), seconds, id);
}

// The groups are joined by and: one status that does not hold rejects the kind, and an empty list
// lets it through.
bool Notification::CheckTargetStatuses() const {
    for (NotificationTargetStatus status : targets)
        if (!NotificationTarget::Check(status)) return false;
    return true;
}

std::vector<int64_t> Notification::GetSecondsToNotif() {
    std::vector<int64_t> seconds;
    for (const DateTime& time : GetTriggerTimes()) {
        // The window follows the day of the unmoved time, so a time pushed into the next day keeps
        // the hours of the day it came from.
        const engine::Weekday day = time.DayOfWeek();
        const bool weekend = day == engine::Weekday::Saturday || day == engine::Weekday::Sunday;
        seconds.push_back(weekend ? ModifyTimeIfNeeded(time, weekendTimeframeStart, weekendTimeframeEnd)
                                  : ModifyTimeIfNeeded(time, weekdayTimeframeStart, weekdayTimeframeEnd));
    }
    return seconds;
}

int64_t Notification::ModifyTimeIfNeeded(DateTime time, int timeframeStart, int timeframeEnd) {
    const int64_t startTicks = int64_t{timeframeStart} * TimeSpan::TicksPerHour;
    const int64_t endTicks = int64_t{timeframeEnd} * TimeSpan::TicksPerHour;
    const int64_t ofDay = time.TimeOfDay().Ticks();
    // With a window of 8 to 22, 00:01 becomes 08:00 the same day, 23:30 becomes 08:00 the next
    // day, and exactly 22:00 stays. With an end of 24 the second branch is not taken, as a time of
    // day stays below 24 hours.
    if (ofDay < startTicks) {
        time = time.Date().AddTicks(startTicks);
    } else if (ofDay > endTicks) {
        time = time.Date().AddDays(1).AddTicks(startTicks);
    }
    // Ticks to seconds truncates toward zero, as the delay always has.
    return (time - TimeProvider::Current().Now()).Ticks() / TimeSpan::TicksPerSecond;
}

std::string Notification::GetText() const {
    if (localizationKeys.empty()) return {};
    engine::Random generator;
    return localizationKeys[static_cast<size_t>(generator.Next(static_cast<int32_t>(localizationKeys.size())))]
        .GetText();
}

void Notification::TriggerNotification(const std::string& text, int64_t secondsToWait, int id) {
    const auto delay = LocalNotification::KLocalNotificationManager::ToWrapperDelay(secondsToWait);
    if (!delay) return;
    LocalNotification::KLocalNotificationManager::SetNotification(text, *delay, kTitle, id);
}

}  // namespace Fernhollow::Notifications
