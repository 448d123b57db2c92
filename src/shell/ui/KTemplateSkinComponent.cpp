/*
 * Instantiates the template that the skin names for the key; without a skin or a name nothing is
 * removed or made.
 */
#include "shell/ui/KTemplateSkinComponent.h"

#include "engine/Templates.h"
#include "player/KPlayer.h"

void KTemplateSkinComponent::Awake() {
    auto skin = KPlayer::GetSkin(eventType);
    if (!skin) return;
    std::string name = skin->GetTemplate(templateKey);
    if (name.empty()) return;
    if (auto* old = alreadyCreated.get()) engine::GameObject::Destroy(old);
    // Cleared first, so a failed instantiation leaves no handle to the old copy.
    alreadyCreated = {};
    engine::GameObject* created = engine::Templates::Instantiate(name, &gameObject());
    if (!created) return;
    alreadyCreated = created->handle();
    created->SetAsFirstSibling();
}
