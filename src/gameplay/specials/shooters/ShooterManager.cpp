#include "gameplay/specials/shooters/ShooterManager.h"

ShooterManager& ShooterManager::Instance() {
    static ShooterManager instance;
    return instance;
}
