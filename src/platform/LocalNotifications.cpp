/*
 * Keeps scheduled notifications in memory and moves them to the displayed list once their time has
 * come. Nothing here runs on a timer: entries move only when DeliverDue is called with the current
 * time. The desktop and fake services share TakeDue, so both deliver in the same order.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::unique_ptr<ILocalNotificationService> MakeDesktop() {
    return std::make_unique<DesktopLocalNotificationService>();
}
using Slot = ServiceSlot<ILocalNotificationService, &MakeDesktop>;

// Moves the entries due by `now` from `from` to the end of `to`, in firing order.
std::vector<ScheduledLocalNotification> TakeDue(std::vector<ScheduledLocalNotification>& from,
                                                engine::DateTime now) {
    std::vector<ScheduledLocalNotification> due;
    std::erase_if(from, [&](const ScheduledLocalNotification& n) {
        // A fire time equal to `now` counts as due.
        if (n.request.fireTime > now) return false;
        due.push_back(n);
        return true;
    });
    // Stability keeps scheduling order for equal times: ids 1 at 10:00, 2 at 09:00 and 3 at 10:00
    // come out as 2, 1, 3.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.request.fireTime < b.request.fireTime;
    });
    return due;
}
}  // namespace

ILocalNotificationService& LocalNotifications() { return Slot::Get(); }
void InstallLocalNotifications(std::unique_ptr<ILocalNotificationService> service) {
    Slot::Install(std::move(service));
}

void DesktopLocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // Registering a known id again replaces the old channel, so ids stay unique in the list.
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels_.push_back(channel);
}

int DesktopLocalNotificationService::SendNotification(const LocalNotificationRequest& request) {
    // Ids start at 1 and keep rising; cancelling does not reset the counter, so a cancelled id is
    // not handed out again.
    scheduled_.push_back({++lastId_, request});
    return lastId_;
}

void DesktopLocalNotificationService::DeliverDue(engine::DateTime now) {
    for (auto& n : TakeDue(scheduled_, now)) {
        // Logged before the move below, which empties the entry's strings.
        engine::Log::Info("Local notification: " + n.request.title + ": " + n.request.text);
        displayed_.push_back(std::move(n));
    }
}

void FakeLocalNotificationService::DeliverDue(engine::DateTime now) {
    for (auto& n : TakeDue(scheduled, now)) displayed.push_back(std::move(n));
}

std::vector<std::string> FakeLocalNotificationService::ScheduledTexts() const {
    std::vector<std::string> texts;
    for (const auto& n : scheduled) texts.push_back(n.request.text);
    return texts;
}

}  // namespace platform
