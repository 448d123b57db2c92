/*
 * Puts the shared mask and catcher, with a 150 by 150 hole, over the addon's bomb toggle, and
 * posts RainbowRushActivatedInTutorialMessage when the catcher is clicked.
 */
#include "levelflow/tutorials/TutorialRainbowRushUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/RainbowRushActivatedInTutorialMessage.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"

TutorialRainbowRushUI& TutorialRainbowRushUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialRainbowRushUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialRainbowRushUI>();
    BuildParts(*widget, {150, 150});
    return *widget;
}

void TutorialRainbowRushUI::ActivateRainbowRushBooster() {
    // The spot (-10, -80) is used only when the toggle is null, inactive or can't be placed over.
    Activate(LiveToggle(&PreLevelBoosterAddon::bomb), {-10, -80, 0},
             [] { CustomEventSystem::Notifier::Instance().Notify(RainbowRushActivatedInTutorialMessage{}); });
}
