/*
 * Fetches one sprite from the event's skin and hands it to the first matching component, tried in
 * a fixed order, so an object with two of them has only the first changed. Without a skin nothing
 * is touched, visibility included.
 */
#include "shell/ui/KImageSkinComponent.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"

void KImageSkinComponent::OnEnable() {
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) return;
    engine::SpritePtr sprite = skin->GetImage(ImageKey);
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        // Set both ways, so an image hidden for want of a sprite shows again once a later enabling
        // finds one.
        image->SetEnabled(sprite != nullptr);
        if (sprite) image->SetSprite(sprite);
    } else if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
        renderer->SetEnabled(sprite != nullptr);
        if (sprite) renderer->SetSprite(sprite);
    } else if (auto* emitter = gameObject().GetComponent<engine::ParticleSystem>()) {
        // The emitter's particles are single pictures: the skin's image is their one frame.
        if (sprite) emitter->sprite = sprite;
        gameObject().SetActive(sprite != nullptr);
    } else {
        KDebug::LogError("Failed to get Image component: " + gameObject().name());
    }
}
