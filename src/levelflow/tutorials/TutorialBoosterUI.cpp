/*
 * Puts a mask and a click catcher over one booster button of the HUD and turns a click there into
 * that booster's first use. Build creates both parts hidden; an activation finds the booster by
 * index, moves both parts onto it and binds the click to that index. The click then runs outward:
 * HUD, global message, and last OnBoosterClicked, on which the popup closes.
 */
#include "levelflow/tutorials/TutorialBoosterUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/BoosterActivatedTutorialMessage.h"
#include "gameplay/Booster.h"
#include "gameplay/KHUD.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

constexpr engine::Vector2 kButtonHole{130, 130};

}  // namespace

TutorialBoosterUI& TutorialBoosterUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialBoosterUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialBoosterUI>();
    widget->boosterMask =
        TutorialWidgetParts::Mask(object, "BoosterMask", kButtonHole, engine::MaskCutout::Shape::Rectangle)
            ->handle();
    widget->boosterButton =
        TutorialWidgetParts::Catcher(object, "BoosterButton", kButtonHole)->handle<engine::Button>();
    // Called once both handles are filled; right after AddComponent there was nothing yet to hide.
    widget->Awake();
    return *widget;
}

void TutorialBoosterUI::Awake() {
    TutorialWidgetParts::Hide(boosterMask.get());
    TutorialWidgetParts::Hide(boosterButton.get());
}

void TutorialBoosterUI::IndexOfBoosterToActivate(int32_t boosterIndex) {
    KHUD* hud = KHUD::Instance();
    Booster* booster = hud ? hud->GetBoosterFromIndex(boosterIndex) : nullptr;
    // A hidden button gets no mask where it is not.
    if (!booster || !booster->gameObject().activeInHierarchy()) return;
    target_ = booster->gameObject().handle();
    if (engine::GameObject* mask = boosterMask.get()) {
        mask->SetActive(true);
        TutorialWidgetParts::PlaceOverUI(*mask, booster->gameObject());
    }
    engine::Button* button = boosterButton.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    TutorialWidgetParts::PlaceOverUI(button->gameObject(), booster->gameObject());
    button->SetInteractable(true);
    // The same catcher serves every booster. Without this, activating 3 and then 1 would make one
    // click use both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = handle<TutorialBoosterUI>(), boosterIndex] {
        if (KHUD* h = KHUD::Instance()) h->BoosterFirstUse(boosterIndex);
        CustomEventSystem::Notifier::Instance().Notify(BoosterActivatedTutorialMessage{});
        if (TutorialBoosterUI* widget = self.get()) widget->OnBoosterClicked.Invoke();
    });
}
