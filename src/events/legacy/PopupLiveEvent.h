#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "events/legacy/EventService.h"
#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"

// A popup of one configured event: it finds the event's running controller (of exactly class T)
// when it becomes active, and opens and closes with the default animations.
template <class T>
class PopupLiveEvent : public KPopup {
public:
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Animator> animator;
    // None while no controller of class T runs.
    std::shared_ptr<T> eventController;

    void OnShow(const Parameters&) override {
        if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
        if (auto* button = closeButton.get()) {
            auto self = handle<PopupLiveEvent<T>>();
            button->onClick.AddListener([self] {
                if (auto* popup = self.get())
                    if (auto* a = popup->animator.get()) a->Play("PopupDefault_out", -1, 0);
            });
        }
    }
    void Hide() override {
        if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("PopupClose");
    }
    void OnEndAnimation() override = 0;
    void AfterHidden() override = 0;

    void OnEnable() override { eventController = EventService::Instance().GetEventController<T>(); }
};
