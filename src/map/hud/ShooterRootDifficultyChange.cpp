/*
 * Swaps the panel's background sprite between its normal and hard pictures.
 */
#include "map/hud/ShooterRootDifficultyChange.h"

void ShooterRootDifficultyChange::SetHard(bool isHard) {
    if (engine::Image* image = backgroundImage.get()) image->SetSprite(isHard ? backgroundHard : background);
}
