/*
 * Start switches both looks off before it switches the chosen one on, so the result doesn't depend
 * on which of them was authored active.
 */
#include "shell/ui/SkinningComponent.h"

#include "foundation/KGameSettings.h"

void SkinningComponent::Start() {
    engine::GameObject* normal = Normal.get();
    engine::GameObject* winter = Winter.get();
    if (normal) normal->SetActive(false);
    if (winter) winter->SetActive(false);
    engine::GameObject* chosen = KGameSettings::Skin == KSpecialSkinEdition::SkinType::WINTER ? winter : normal;
    if (!chosen) chosen = normal;
    if (chosen) chosen->SetActive(true);
}
