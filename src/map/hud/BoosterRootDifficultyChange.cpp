/*
 * Switches four images between their normal and hard sprites in one call; an image whose handle
 * has gone empty is skipped and the others still change.
 */
#include "map/hud/BoosterRootDifficultyChange.h"

namespace {

void Show(const engine::Handle<engine::Image>& image, const engine::SpritePtr& sprite) {
    if (engine::Image* i = image.get()) i->SetSprite(sprite);
}

}  // namespace

void BoosterRootDifficultyChange::SetHard(bool isHard) {
    Show(titleImage, isHard ? titleHard : title);
    Show(backgroundImage, isHard ? backgroundHard : background);
    Show(xCornerImage, isHard ? xCornerHard : xCorner);
    Show(lightsImage, isHard ? lightsHard : lights);
}
