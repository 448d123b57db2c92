#include "integrations/NotificationController.h"

void NotificationController::CreateAllNotifications() {
    LoadData();
    ++creations;
}
