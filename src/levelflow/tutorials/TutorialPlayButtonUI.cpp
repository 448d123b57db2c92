/*
 * Builds a stretched widget for the play button and passes the live button to the inherited
 * Activate, with a callback that announces the press through the Notifier.
 */
#include "levelflow/tutorials/TutorialPlayButtonUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PlayButtonPressedMessage.h"

TutorialPlayButtonUI& TutorialPlayButtonUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialPlayButtonUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialPlayButtonUI>();
    // The parts have to exist before ActivatePlayButton is called, so Build makes them at once.
    BuildParts(*widget, {290, 100});
    return *widget;
}

void TutorialPlayButtonUI::ActivatePlayButton() {
    Activate(LivePlayButton(), {-10, -305, 0},
             [] { CustomEventSystem::Notifier::Instance().Notify(PlayButtonPressedMessage{}); });
}
