/*
 * Looks the key up in the event's skin and changes nothing when the image, the skin or the colour
 * is missing.
 */
#include "shell/ui/KImageColorSkinComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "player/KPlayer.h"

void KImageColorSkinComponent::OnEnable() {
    auto* target = gameObject().GetComponent<engine::Image>();
    if (!target) return;
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) return;
    if (auto color = skin->GetColor(ColorKey)) target->SetColor(*color);
}
