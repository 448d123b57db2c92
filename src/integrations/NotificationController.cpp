/*
 * Keeps the list of notification kinds and ties it to the App's focus. At start-up the stored ad
 * and level-fail data are read, the list is filled and the focus handler is hooked; from then on
 * losing focus runs a scheduling pass over the list and gaining it cancels what is pending. Some
 * kinds read the controller's flags and fail record in their conditions, so LoadData has to come
 * before the first focus loss.
 */
#include "integrations/NotificationController.h"

#include <exception>
#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/TimeProvider.h"
#include "integrations/KLocalNotificationManager.h"
#include "integrations/NotificationKinds.h"
#include "player/KPlayerPrefs.h"
#include "platform/LocalNotifications.h"

namespace {
// The phones deliver by themselves; on the desktop the game stands in for the system.
engine::Routine DeliverDueLoop() {
    // Each pass suspends for one real second, so the endless loop does not hold up the game.
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        platform::LocalNotifications().DeliverDue(TimeProvider::Current().Now());
    }
}
}  // namespace

void NotificationController::AddNotification(std::unique_ptr<Notification> notification) {
    // Null is ignored here, which is what lets the scheduling pass dereference each entry
    // unchecked.
    if (notification) allNotifications.push_back(std::move(notification));
}

void NotificationController::CreateAllNotifications() {
    LoadData();
    for (auto& notification : Fernhollow::Notifications::CreateStartupList()) AddNotification(std::move(notification));
    if (engine::App::HasCurrent()) HookFocus(engine::App::Current());
}

void NotificationController::LoadData() {
    levelsFailed = LevelFailData::Load();
    moreLivesAdWatched = KPlayerPrefs::GetAdRefillWatchedCount() + KPlayerPrefs::GetArenaRefillWatchedCount() != 0;
    moreGoldAdWatched = KPlayerPrefs::GetAdGoldWatchedCount() != 0;
}

void NotificationController::SetAllNotifications() {
    for (size_t position = 0; position < allNotifications.size(); ++position) {
        Notification& entry = *allNotifications[position];
        try {
            entry.Schedule(static_cast<int>(position));
        } catch (const std::exception& error) {
            engine::Log::Error("Notification " + std::to_string(position) + " (" + std::string(entry.Name()) +
                               ") was not scheduled: " + error.what());
        }
    }
}

void NotificationController::ClearAllNotifications() {
    LocalNotification::KLocalNotificationManager::CancelAllNotification();
}

void NotificationController::OnApplicationFocus(bool focused) {
    if (focused) {
        ClearAllNotifications();
    } else {
        SetAllNotifications();
    }
}

void NotificationController::HookFocus(engine::App& app) {
    if (hookedApp_ == &app) return;
    hookedApp_ = &app;
    focusToken_ = app.AddFocusHandler([this](bool focused) { OnApplicationFocus(focused); });
    // Forgetting the App at its quit lets HookFocus accept a later App, even one at the same
    // address, which the guard above would otherwise refuse.
    quitToken_ = app.AddQuitHandler([this] { hookedApp_ = nullptr; });
    if (Util::CoroutineRunner* runner = Util::CoroutineRunner::Instance()) runner->StartCoroutine(DeliverDueLoop());
}

void NotificationController::ResetForTests() {
    // The tokens are handed back only while the hooked App is still the current one; otherwise the
    // pointer may refer to an App that is gone.
    if (hookedApp_ && engine::App::HasCurrent() && &engine::App::Current() == hookedApp_) {
        hookedApp_->RemoveHandler(focusToken_);
        hookedApp_->RemoveHandler(quitToken_);
    }
    hookedApp_ = nullptr;
    allNotifications.clear();
    levelsFailed.reset();
    moreLivesAdWatched = false;
    moreGoldAdWatched = false;
}
