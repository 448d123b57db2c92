/*
 * The skin is asked for anew on each enabling, so re-enabling the object picks up a skin that has
 * changed since.
 */
#include "shell/ui/TextColorSkinComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "player/KPlayer.h"

void TextColorSkinComponent::OnEnable() {
    auto* target = gameObject().GetComponent<engine::Text>();
    if (!target) return;
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) return;
    if (auto color = skin->GetColor(ColorKey)) target->SetColor(*color);
}
