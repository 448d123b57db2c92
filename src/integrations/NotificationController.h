#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "player/LevelFailData.h"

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
    // Reads the stored data: the failed-levels record the notifications about failed levels
    // read.
    void LoadData();

    bool dataLoaded = false;
    // None until the stored data is read.
    std::optional<LevelFailData> levelsFailed;
    int creations = 0;
    std::vector<std::unique_ptr<Notification>> notifications;
};
