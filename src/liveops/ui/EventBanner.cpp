/*
 * Fills a banner's title, picture, countdown and tap in one call, passing over any part whose
 * handle is empty.
 */
#include "liveops/ui/EventBanner.h"

#include "foundation/Extensions.h"

void EventBanner::Initialize(const std::string& titleText, engine::SpritePtr sprite, engine::DateTime end,
                             std::function<void()> clickCallback) {
    if (auto* label = title.get()) label->SetText(titleText);
    if (auto* picture = image.get(); picture && sprite) picture->SetSprite(std::move(sprite));
    // Live ops run on the device's local clock.
    if (auto* countdown = timer.get()) countdown->Initialize(end, 0, false);
    if (auto* tap = button.get()) Extensions::SetListener<>(tap->onClick, std::move(clickCallback));
}
