/*
 * Hides its object at start below the minimum level; nothing here shows it again.
 */
#include "gameplay/specials/shooters/ShooterSelectionRoot.h"

#include "engine/GameObject.h"
#include "gameplay/specials/shooters/ShooterManager.h"

void ShooterSelectionRoot::Start() {
    if (!ShooterManager::Instance().GotMinimumLevelForShooters()) gameObject().SetActive(false);
}
