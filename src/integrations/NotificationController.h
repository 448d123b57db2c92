#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Singleton.h"
#include "integrations/Notification.h"
#include "player/LevelFailData.h"

namespace engine {
class App;
}

// The newer local-notification scheduler: at every focus loss it schedules each entry of its list
// (the id is the entry's position); at every focus gain it cancels everything.
//
// It takes focus changes through the App's focus handlers, which run after every component's
// OnApplicationFocus: the older scheduler (a component) cancels everything at a focus loss before
// scheduling its own, so it must go first for both sets to stay pending.
class NotificationController : public Singleton<NotificationController> {
public:
    using Notification = Fernhollow::Notifications::Notification;

    // Every notification, in the order added; entries are never removed.
    std::vector<std::unique_ptr<Notification>> allNotifications;
    // Read once by LoadData: the player has watched a rewarded ad for lives, for gold.
    bool moreLivesAdWatched = false;
    bool moreGoldAdWatched = false;
    // None until LoadData; the level-failed popup adds to this very record.
    std::optional<LevelFailData> levelsFailed;

    void AddNotification(std::unique_ptr<Notification> notification);
    // Once, from the start-up: the stored data, then the start-up list; and the focus changes
    // of the running App from now on.
    void CreateAllNotifications();
    void LoadData();
    // Schedules every entry; an entry that fails is logged and the pass goes on.
    void SetAllNotifications();
    void ClearAllNotifications();
    void OnApplicationFocus(bool focused);

    // Takes the App's focus changes and, for the desktop's stand-in service, delivers what falls
    // due while the game runs. Once per App.
    void HookFocus(engine::App& app);

    // A fresh controller state for tests: no entries, no record, unhooked.
    void ResetForTests();

private:
    engine::App* hookedApp_ = nullptr;
    uint64_t focusToken_ = 0;
    uint64_t quitToken_ = 0;
};
