/*
 * Passes the atlas name on from the skin; an unlisted key gives an empty name, a missing skin
 * leaves the text untouched.
 */
#include "shell/ui/KTextSpriteSkinComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "player/KPlayer.h"

void KTextSpriteSkinComponent::OnEnable() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) return;
    text->SetSpriteAsset(skin->GetSpriteAsset(assetKey));
}
