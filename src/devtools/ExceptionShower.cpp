/*
 * Keeps a marker's colour in step with one flag. An exception message sets the flag and the
 * warning colour; a press or the opening of the log list clears both through ButtonClicked. The
 * subscriptions last only while the component is enabled, so an error that comes while it is
 * disabled leaves no mark.
 */
#include "devtools/ExceptionShower.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"

using CustomEventSystem::Notifier;

ExceptionShower* ExceptionShower::Create(engine::GameObject& parent) {
    engine::GameObject* marker = engine::DefaultControls::CreateImage(&parent, "ExceptionMarker", {44, 44}, engine::Color::White());
    auto* image = marker->GetComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Disc());
    auto* button = marker->AddComponent<engine::Button>();
    auto* shower = marker->AddComponent<ExceptionShower>();
    shower->imageToChangeColor = image->handle<engine::Image>();
    button->onClick.AddListener([h = shower->handle<ExceptionShower>()] {
        if (ExceptionShower* s = h.get()) s->ButtonClicked();
    });
    // The component may already have been enabled when it was added, before its image handle was
    // set, and Paint does nothing without an image.
    shower->Paint(shower->defaultColor);
    return shower;
}

void ExceptionShower::OnEnable() {
    Notifier::Instance().Subscribe(this, &ExceptionShower::ExceptionHappened);
    Notifier::Instance().Subscribe(this, &ExceptionShower::SeeLogsPopupOpened);
    Paint(defaultColor);
}

void ExceptionShower::OnDisable() {
    Notifier::Instance().Unsubscribe(this, &ExceptionShower::ExceptionHappened);
    Notifier::Instance().Unsubscribe(this, &ExceptionShower::SeeLogsPopupOpened);
    // OnEnable paints the default colour, so the flag has to be down by then to match it.
    _exceptionHappened = false;
}

void ExceptionShower::Paint(const engine::Color& color) {
    if (engine::Image* image = imageToChangeColor.get()) image->SetColor(color);
}

void ExceptionShower::ExceptionHappened(const ExceptionHappenedMessage&) {
    Paint(exceptionColor);
    _exceptionHappened = true;
}

void ExceptionShower::SeeLogsPopupOpened(const SeeLogsPopupOpenedMessage&) { ButtonClicked(); }

void ExceptionShower::ButtonClicked() {
    if (!_exceptionHappened) return;
    Paint(defaultColor);
    _exceptionHappened = false;
}
