/*
 * Points the player at one scene object by darkening the screen around it and laying a hand and an
 * invisible button over it. The template creates the parts; OnShow unpacks the positional
 * parameters into them, and LateUpdate keeps hand and button on the object as it moves. The button
 * passes its click to the action supplied by the caller.
 */
#include "shell/popups/PopupTutorialSpotlight.h"

#include <any>
#include <functional>
#include <stdexcept>

#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightOverlay.h"

void PopupTutorialSpotlight::RegisterTemplate() {
    engine::Templates::Register("PopupTutorialSpotlight", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        auto* popup = root.AddComponent<PopupTutorialSpotlight>();
        engine::GameObject* dark = engine::GameObject::Create("Spotlight", &root);
        dark->AddComponent<engine::RectTransform>()->Stretch();
        auto* overlay = dark->AddComponent<engine::SpotlightOverlay>();
        overlay->sharedMaterial()->SetFloat(engine::SpotlightOverlay::kFade, 0.2f);
        auto* controller = dark->AddComponent<ScreenSpotlightController>();
        // The controller gets the same material the overlay uses, so the two work on one set of
        // values.
        controller->spotlightMaterial = overlay->sharedMaterial();
        popup->spotlight = controller->handle<ScreenSpotlightController>();
        engine::GameObject* button = engine::DefaultControls::CreateButton(&root, "ActionButton", "", {160, 160});
        // Fully transparent, so the player sees the object beneath while the button lies over it.
        button->GetComponent<engine::Image>()->SetColor(engine::Color{1, 1, 1, 0});
        popup->actionButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* hand = engine::DefaultControls::CreateImage(&root, "Hand", {70, 90}, engine::Color::FromRGBA8(255, 224, 189));
        hand->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(20));
        // The hand is created after the button and follows the same point, so it must let clicks
        // through or it would block the button.
        hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
        popup->hand = hand->handle();
    });
}

void PopupTutorialSpotlight::OnShow(const Parameters& params) {
    // With fewer than two parameters all of this is skipped, and focus, action and scale stay as
    // they were.
    if (params.size() >= 2) {
        // The focus may come as a plain pointer or a handle. A null pointer clears it, an empty
        // value keeps the earlier one, and any other type throws before the base class is called.
        const std::any& first = params[0];
        if (const auto* object = std::any_cast<engine::GameObject*>(&first))
            focus = *object ? (*object)->handle() : engine::Handle<engine::GameObject>();
        else if (const auto* held = std::any_cast<engine::Handle<engine::GameObject>>(&first))
            focus = *held;
        else if (first.has_value())
            throw std::invalid_argument("the spotlight's focus is not a scene object");

        std::function<void()> action;
        Extensions::TryGetElementAtIndex(params, 1, action);
        if (auto* b = actionButton.get()) {
            // The previous action is dropped, so a click runs the latest one alone.
            b->onClick.RemoveAllListeners();
            auto self = handle<PopupTutorialSpotlight>();
            b->onClick.AddListener([self, action] {
                if (PopupTutorialSpotlight* popup = self.get()) popup->ActionButtonClicked(action);
            });
        }
        float scale = 0;
        if (Extensions::TryGetElementAtIndex(params, 2, scale)) handScale = scale;
        int32_t order = 0;
        // A positive order gives the popup its own sorted canvas. Such a canvas needs its own
        // raycaster for the button to receive clicks; both are reused if already there.
        if (Extensions::TryGetElementAtIndex(params, 3, order) && order > 0) {
            auto* canvas = gameObject().GetOrAddComponent<engine::Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayerName("Popup");
            canvas->SetSortingOrder(order);
            gameObject().GetOrAddComponent<engine::GraphicRaycaster>();
        }
        bool closable = false;
        if (Extensions::TryGetElementAtIndex(params, 4, closable)) canBeClosed = closable;
        float spotSize = 0;
        if (Extensions::TryGetElementAtIndex(params, 5, spotSize) && spotSize > 0)
            if (auto* s = spotlight.get()) s->currentSpotSize = spotSize;
        engine::Vector3 orientation;
        if (Extensions::TryGetElementAtIndex(params, 6, orientation)) handOrientation = orientation;
        // The factors multiply per axis: scale 1.5 with the default orientation (-1, 1, 1) gives
        // (-1.5, 1.5, 1.5), a larger hand mirrored left to right.
        if (auto* h = hand.get())
            h->transform().SetLocalScale(
                {handScale * handOrientation.x, handScale * handOrientation.y, handScale * handOrientation.z});
        if (auto* s = spotlight.get()) s->spotPoint = focus;
    }
    PopupBase::OnShow(params);
}

void PopupTutorialSpotlight::ActionButtonClicked(const std::function<void()>& callback) {
    if (callback) callback();
}

// Runs after the frame's ordinary updates, so it sees where the object ended up. If the object is
// gone, hand and button stay at their last position.
void PopupTutorialSpotlight::LateUpdate() {
    engine::GameObject* target = focus.get();
    if (!target) return;
    const engine::Vector3 at = target->transform().position();
    if (auto* h = hand.get()) h->transform().SetPosition(at);
    if (auto* b = actionButton.get()) b->transform().SetPosition(at);
}
