#include "integrations/KSingletoneNotifications.h"

void KSingletoneNotifications::RegisterForPushNotification(bool initialized, bool shouldPrompt) {
    if (initialized) initialized_ = true;
    if (shouldPrompt) shouldPrompt_ = true;
}
