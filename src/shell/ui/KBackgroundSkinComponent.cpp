/*
 * Swaps in the popup background that the event's skin names; without a skin or a name, a
 * background made earlier stays.
 */
#include "shell/ui/KBackgroundSkinComponent.h"

#include "engine/Templates.h"
#include "player/KPlayer.h"

void KBackgroundSkinComponent::OnEnable() {
    auto skin = KPlayer::GetSkin(Event);
    if (!skin || skin->PopupBackground().empty()) return;
    if (auto* old = _background.get()) engine::GameObject::Destroy(old);
    // Cleared before the new copy is made, so a failed instantiation leaves the handle empty.
    _background = {};
    engine::GameObject* background = engine::Templates::Instantiate(skin->PopupBackground(), &gameObject());
    if (!background) return;
    _background = background->handle();
    background->SetAsFirstSibling();
}
