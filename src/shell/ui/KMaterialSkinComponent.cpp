/*
 * Passes the skin's material name on as it is, an empty one included; without an image or a skin
 * nothing changes.
 */
#include "shell/ui/KMaterialSkinComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "player/KPlayer.h"

void KMaterialSkinComponent::OnEnable() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) return;
    image->SetMaterial(skin->Material());
}
