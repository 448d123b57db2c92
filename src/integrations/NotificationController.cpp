#include "integrations/NotificationController.h"

void NotificationController::CreateAllNotifications() {
    LoadData();
    ++creations;
}

void NotificationController::LoadData() {
    levelsFailed = LevelFailData::Load();
    dataLoaded = true;
}
