#include "integrations/KSingletoneNotifications.h"

#include "engine/Handle.h"
#include "engine/Log.h"
#include "platform/PushMessaging.h"

void KSingletoneNotifications::RegisterForPushNotification(bool initialized, bool shouldPrompt) {
    if (initialized) initialized_ = true;
    if (shouldPrompt) shouldPrompt_ = true;
    if (initialized_ && shouldPrompt_ && !subscribed_) Subscribe();
}

void KSingletoneNotifications::Subscribe() {
    subscribed_ = true;
    engine::Handle<KSingletoneNotifications> self = handle<KSingletoneNotifications>();
    platform::PushMessaging().Register().ContinueWith([self](const engine::Task<std::string>& registered) {
        KSingletoneNotifications* manager = self.get();
        if (!manager) return;
        if (registered.IsSuccessful()) {
            manager->pushToken_ = registered.Result();
        } else {
            engine::Log::Info("Push messages are not available: " + registered.ErrorMessage());
        }
    });
}
