#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

// The local-notification scheduler of the newer framework. For now its start-up list, which
// stays empty until the notification kinds are built.
class NotificationController : public Singleton<NotificationController> {
public:
    // One kind of local notification.
    class Notification {
    public:
        virtual ~Notification() = default;
    };

    // Once, from the start-up: reads the stored data, then builds the list.
    void CreateAllNotifications();
    void LoadData() { dataLoaded = true; }

    bool dataLoaded = false;
    int creations = 0;
    std::vector<std::unique_ptr<Notification>> notifications;
};
