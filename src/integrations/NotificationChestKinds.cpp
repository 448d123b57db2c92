/*
 * Decides when the star chest and charmed chest events send their start and end reminders. Each
 * event has a pair of kinds reading the same event record: the start kind applies while the start
 * lies ahead and the player already meets the entry need, the end kind while the event is active
 * and its goal is still open. The conditions look the record up and check it; the trigger times
 * look it up again and use it unchecked, so they rely on being asked second.
 */
#include "integrations/NotificationKinds.h"

#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "foundation/TimeProvider.h"

namespace Fernhollow::Notifications {

using engine::DateTime;
using Times = std::vector<DateTime>;

namespace {
DateTime Now() { return TimeProvider::Current().Now(); }
}  // namespace

// ---- Chests

StarChestNotificationStart::StarChestNotificationStart(NotificationTargets targets)
    : Notification(std::move(targets)) {
    // Gives the keys notif_star_chest_start_1 to notif_star_chest_start_4, one of which is drawn
    // per delivery.
    for (int i = 1; i <= 4; ++i) AddLocalization({LocalizationText("notif_star_chest_start_" + std::to_string(i))});
}
bool StarChestNotificationStart::CheckConditions() {
    const auto record = StarChest::Instance().GetEventData();
    return record && record->startTime > Now() && !StarChest::NotEnoughStarsToStartEvent(record->numberOfStarsNeeded);
}
Times StarChestNotificationStart::GetTriggerTimes() { return {StarChest::Instance().GetEventData()->startTime}; }

StarChestNotificationEnd::StarChestNotificationEnd(NotificationTargets targets) : Notification(std::move(targets)) {
    for (int i = 1; i <= 4; ++i) AddLocalization({LocalizationText("notif_star_chest_end_" + std::to_string(i))});
}
bool StarChestNotificationEnd::CheckConditions() {
    const auto record = StarChest::Instance().GetEventData();
    return record && StarChest::Instance().IsActive() && record->starsCollected < record->numberOfStarsNeeded;
}
Times StarChestNotificationEnd::GetTriggerTimes() {
    const auto record = StarChest::Instance().GetEventData();
    // With an end at 20:00 and a lead of 3 hours this is 17:00; the window of allowed hours is
    // applied afterwards.
    return {record->endTime - record->timeBeforeEndNotification};
}

CharmedChestNotificationStart::CharmedChestNotificationStart(NotificationTargets targets)
    : Notification(std::move(targets)) {
    for (int i = 1; i <= 4; ++i) AddLocalization({LocalizationText("notif_charmed_chest_start_" + std::to_string(i))});
}
bool CharmedChestNotificationStart::CheckConditions() {
    const auto record = CharmedChest::Instance().GetEventData();
    return record && record->startTime > Now() &&
           !CharmedChest::NotEnoughLevelsToStartEvent(record->numberOfPassedLevelsNeeded);
}
Times CharmedChestNotificationStart::GetTriggerTimes() { return {CharmedChest::Instance().GetEventData()->startTime}; }

CharmedChestNotificationEnd::CharmedChestNotificationEnd(NotificationTargets targets)
    : Notification(std::move(targets)) {
    for (int i = 1; i <= 4; ++i) AddLocalization({LocalizationText("notif_charmed_chest_end_" + std::to_string(i))});
}
bool CharmedChestNotificationEnd::CheckConditions() {
    const auto record = CharmedChest::Instance().GetEventData();
    // Strictly fewer levels than needed: a player who has just reached the goal gets no end
    // reminder.
    return record && CharmedChest::Instance().IsActive() && record->levelsPassed < record->numberOfPassedLevelsNeeded;
}
Times CharmedChestNotificationEnd::GetTriggerTimes() {
    const auto record = CharmedChest::Instance().GetEventData();
    return {record->endTime - record->timeBeforeEndNotification};
}

}  // namespace Fernhollow::Notifications
