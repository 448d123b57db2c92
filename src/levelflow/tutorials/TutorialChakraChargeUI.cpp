/*
 * Introduces the chakra charge toggle by handing the shared pre-level button base the toggle, an
 * offset and the action that announces its activation.
 */
#include "levelflow/tutorials/TutorialChakraChargeUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraChargeActivatedInTutorialMessage.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"

TutorialChakraChargeUI& TutorialChakraChargeUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialChakraChargeUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialChakraChargeUI>();
    BuildParts(*widget, {150, 150});
    return *widget;
}

void TutorialChakraChargeUI::ActivateChakraChargeBooster() {
    // The toggle is looked up on each activation, not in Build. The callback captures nothing, so
    // it doesn't depend on this widget still existing.
    Activate(LiveToggle(&PreLevelBoosterAddon::chakra), {170, -80, 0}, [] {
        CustomEventSystem::Notifier::Instance().Notify(
            CustomEventSystem::ChakraChargeActivatedInTutorialMessage{});
    });
}
