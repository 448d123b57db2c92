/*
 * Schedules and cancels the game's local notifications through a single manager held in a static
 * slot. The static calls drop delays that are not ahead, then go through manager(), which builds
 * the Android manager when the slot is empty. That manager turns each call into a request with an
 * absolute fire time and hands it to the platform service.
 */
#include "integrations/KLocalNotificationManager.h"

#include <limits>

#include "foundation/TimeProvider.h"

namespace LocalNotification {

AndroidNotificationManager::AndroidNotificationManager() {
    platform::ILocalNotificationService& service = platform::LocalNotifications();
    // What an earlier run left in the tray is stale once the game runs again.
    service.CancelAllDisplayed();
    // Requests name this channel by its id, so it is registered in the constructor, before the
    // manager can send one.
    service.RegisterChannel(Channel());
}

platform::NotificationChannel AndroidNotificationManager::Channel() {
    platform::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Liora Channel";
    channel.description = "Liora Local notifications";
    return channel;
}

void AndroidNotificationManager::SetNotification(const std::string& body, int delay, const std::string& title,
                                                 int /*id*/) {
    platform::LocalNotificationRequest request;
    request.channelId = kChannelId;
    request.title = title;
    request.text = body;
    request.smallIcon = kSmallIcon;
    request.largeIcon = kLargeIcon;
    // The service takes a moment, not a delay: 90 becomes the provider's current time plus 90
    // seconds.
    request.fireTime = TimeProvider::Current().Now().AddSeconds(delay);
    platform::LocalNotifications().SendNotification(request);
}

void AndroidNotificationManager::CancelAllNotification() {
    platform::ILocalNotificationService& service = platform::LocalNotifications();
    service.CancelAllScheduled();
    service.CancelAllDisplayed();
}

std::unique_ptr<INotificationManager>& KLocalNotificationManager::Slot() {
    // Built on the first call and returned by reference, so the test hooks can empty or replace
    // what manager() uses.
    static std::unique_ptr<INotificationManager> slot;
    return slot;
}

INotificationManager& KLocalNotificationManager::manager() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<AndroidNotificationManager>();
    return *slot;
}

void KLocalNotificationManager::SetNotification(const std::string& message, int delay, const std::string& title,
                                                int id) {
    // Tested before manager() is called, so a dropped request does not create the manager or clear
    // the tray.
    if (delay <= 0) return;
    manager().SetNotification(message, delay, title, id);
}

// With an empty slot this first creates the manager, whose constructor also clears the tray.
void KLocalNotificationManager::CancelAllNotification() { manager().CancelAllNotification(); }

std::optional<int> KLocalNotificationManager::ToWrapperDelay(int64_t seconds) {
    // The range is tested in 64 bits before the cast: 2147483647 passes, while 2147483648 gives no
    // delay instead of a wrapped one.
    if (seconds <= 0 || seconds > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(seconds);
}

void KLocalNotificationManager::ResetForTests() { Slot().reset(); }

void KLocalNotificationManager::SetManagerForTests(std::unique_ptr<INotificationManager> manager) {
    // The previous manager is destroyed here. A null argument leaves the slot empty, so the next
    // use creates the Android manager.
    Slot() = std::move(manager);
}

}  // namespace LocalNotification
