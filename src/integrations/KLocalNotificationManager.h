#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/LocalNotifications.h"

namespace LocalNotification {

// A platform's way of scheduling the game's local notifications.
class INotificationManager {
public:
    virtual ~INotificationManager() = default;
    // Schedules one notification `delay` seconds from now.
    virtual void SetNotification(const std::string& body, int delay, const std::string& title, int id) = 0;
    // Cancels every scheduled notification of the application and removes the ones on display.
    virtual void CancelAllNotification() = 0;
};

// Over the operating system's service (platform::LocalNotifications(): the desktop one here, a
// fake in tests). Creating it clears the tray and registers the channel.
class AndroidNotificationManager : public INotificationManager {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kSmallIcon = "app_icon_small";
    static constexpr const char* kLargeIcon = "app_icon_large";

    AndroidNotificationManager();
    // The id is not passed on: the service assigns its own, so none replaces another.
    void SetNotification(const std::string& body, int delay, const std::string& title, int id) override;
    void CancelAllNotification() override;

    static platform::NotificationChannel Channel();
};

// Does nothing; the facade never makes one.
class EditorNotificationManager : public INotificationManager {
public:
    void SetNotification(const std::string&, int, const std::string&, int) override {}
    void CancelAllNotification() override {}
};

// The one way the game schedules or cancels a local notification.
class KLocalNotificationManager {
public:
    // Dropped silently unless `delay` is above 0.
    static void SetNotification(const std::string& message, int delay, const std::string& title, int id);
    static void CancelAllNotification();
    // Created on first use.
    static INotificationManager& manager();

    // A delay computed in 64 bits as the wrapper takes it: none when it is not ahead or does not
    // fit an int (a far-off or earliest-representable trigger).
    static std::optional<int> ToWrapperDelay(int64_t seconds);

    // Forgets the manager, so the next use creates one over the service installed then.
    static void ResetForTests();
    // Puts a recording manager behind the facade (ResetForTests drops it).
    static void SetManagerForTests(std::unique_ptr<INotificationManager> manager);

private:
    static std::unique_ptr<INotificationManager>& Slot();
};

}  // namespace LocalNotification
