/*
 * Builds a stretched widget for the mine toggle and passes that toggle to the inherited Activate;
 * the parts and the activation itself come from TutorialPreLevelButtonUI.
 */
#include "levelflow/tutorials/TutorialMineUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MineFieldActivatedInTutorialMessage.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"

TutorialMineUI& TutorialMineUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialMineUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialMineUI>();
    BuildParts(*widget, {150, 150});
    return *widget;
}

void TutorialMineUI::ActivateMineBooster() {
    // The callback only sends the message; what follows is up to the Notifier's subscribers.
    Activate(LiveToggle(&PreLevelBoosterAddon::mines), {-190, -80, 0},
             [] { CustomEventSystem::Notifier::Instance().Notify(MineFieldActivatedInTutorialMessage{}); });
}
