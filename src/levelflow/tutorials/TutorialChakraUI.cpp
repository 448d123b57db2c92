/*
 * Shows a mask over the chakra meter. Build leaves it hidden, and the activation places it where
 * the current meter reports itself to be.
 */
#include "levelflow/tutorials/TutorialChakraUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/specials/chakra/KChakraNew.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

constexpr engine::Vector2 kMeterHole{110, 150};

}  // namespace

TutorialChakraUI& TutorialChakraUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialChakraUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialChakraUI>();
    widget->chakraMask = TutorialWidgetParts::Mask(object, "ChakraMask", kMeterHole)->handle();
    widget->Awake();
    return *widget;
}

void TutorialChakraUI::Awake() {
    TutorialWidgetParts::Hide(chakraMask.get());
}

void TutorialChakraUI::ActivateChakraTutorial() {
    engine::GameObject* mask = chakraMask.get();
    const KChakraNew* meter = KChakraNew::instance.get();
    // Tested before the mask is switched on, so a level without a meter shows no stray hole.
    if (!mask || !meter) return;
    mask->SetActive(true);
    // The position comes from the meter, but the z passed along is the mask's own.
    TutorialPooledUI::PlaceOver(*mask, meter->GetChakraPosition(), mask->transform().position().z);
}
