#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace platform {

// A notification channel as the phones register it; every flag stays off.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // The platform's default level.
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    // Private: the platform's zero value.
    int lockScreenVisibility = 0;
};

// One notification handed to the operating system. Everything it does not carry stays at the
// platform's zero or off value.
struct LocalNotificationRequest {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // On the local clock.
    engine::DateTime fireTime;
};

struct ScheduledLocalNotification {
    // Assigned by the service, never by the game.
    int id = 0;
    LocalNotificationRequest request;
};

// The operating system's local-notification service.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Removes the application's notifications that are on display.
    virtual void CancelAllDisplayed() = 0;
    // Cancels every scheduled notification of the application.
    virtual void CancelAllScheduled() = 0;
    // Returns the id the service gave it.
    virtual int SendNotification(const LocalNotificationRequest& request) = 0;
    // Delivers what has fallen due by `now` (local clock). The phones do this themselves; the
    // desktop stands in for the operating system here.
    virtual void DeliverDue(engine::DateTime /*now*/) {}
};

// The desktop keeps what is scheduled and, when one falls due while the game still runs (it is
// only ever scheduled while the window is unfocused), writes a line to the game's log.
class DesktopLocalNotificationService : public ILocalNotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllDisplayed() override { displayed_.clear(); }
    void CancelAllScheduled() override { scheduled_.clear(); }
    int SendNotification(const LocalNotificationRequest& request) override;
    void DeliverDue(engine::DateTime now) override;

    const std::vector<ScheduledLocalNotification>& scheduled() const { return scheduled_; }
    const std::vector<ScheduledLocalNotification>& displayed() const { return displayed_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledLocalNotification> scheduled_;
    std::vector<ScheduledLocalNotification> displayed_;
    int lastId_ = 0;
};

// Records every call; DeliverDue moves what has fallen due to the displayed list.
class FakeLocalNotificationService : public ILocalNotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override {
        channels.push_back(channel);
        calls.push_back("RegisterChannel");
    }
    void CancelAllDisplayed() override {
        displayed.clear();
        calls.push_back("CancelAllDisplayed");
    }
    void CancelAllScheduled() override {
        scheduled.clear();
        calls.push_back("CancelAllScheduled");
    }
    int SendNotification(const LocalNotificationRequest& request) override {
        scheduled.push_back({++lastId, request});
        calls.push_back("SendNotification");
        return lastId;
    }
    void DeliverDue(engine::DateTime now) override;

    // Scheduled texts in order, for compact assertions.
    std::vector<std::string> ScheduledTexts() const;

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledLocalNotification> scheduled;
    std::vector<ScheduledLocalNotification> displayed;
    std::vector<std::string> calls;
    int lastId = 0;
};

ILocalNotificationService& LocalNotifications();
// Tests install fakes; nullptr puts the desktop one back.
void InstallLocalNotifications(std::unique_ptr<ILocalNotificationService> service);

}  // namespace platform
