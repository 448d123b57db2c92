/*
 * Lays a mask and a click catcher over one button of the level start popup. BuildParts creates
 * both hidden, and Activate shows and places them and wires the click to the caller's message.
 * LiveToggle and LivePlayButton search the current world for the real button, and a null from
 * either sends Activate to its fixed spot.
 */
#include "levelflow/tutorials/TutorialPreLevelButtonUI.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/boosters/PreLevelBoosterButton.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

void TutorialPreLevelButtonUI::BuildParts(TutorialPreLevelButtonUI& widget, engine::Vector2 hole) {
    engine::GameObject* object = &widget.gameObject();
    widget.boosterMask =
        TutorialWidgetParts::Mask(object, "BoosterMask", hole, engine::MaskCutout::Shape::Rectangle)
            ->handle();
    widget.boosterButton =
        TutorialWidgetParts::Catcher(object, "BoosterButton", hole)->handle<engine::Button>();
    // Runs after both handles are set, so that it finds the two new parts and hides them.
    widget.Awake();
}

void TutorialPreLevelButtonUI::Awake() {
    TutorialWidgetParts::Hide(boosterMask.get());
    TutorialWidgetParts::Hide(boosterButton.get());
}

void TutorialPreLevelButtonUI::Activate(const engine::GameObject* button, engine::Vector3 spot,
                                        std::function<void()> post) {
    auto place = [&](engine::GameObject& part) {
        part.SetActive(true);
        // The tests short-circuit: PlaceOverUI runs only for a live, active button, and when it
        // returns false the part goes to the spot as well.
        if (!button || !button->activeInHierarchy() || !TutorialWidgetParts::PlaceOverUI(part, *button))
            part.transform().SetLocalPosition(spot);
    };
    if (engine::GameObject* mask = boosterMask.get()) place(*mask);
    engine::Button* catcher = boosterButton.get();
    if (!catcher) return;
    place(catcher->gameObject());
    // Clears the listener of an earlier Activate, which would otherwise post its message again on
    // the same click.
    catcher->onClick.RemoveAllListeners();
    catcher->onClick.AddListener([self = handle<TutorialPreLevelButtonUI>(), post = std::move(post)] {
        post();
        // The handle is resolved after post, so a widget destroyed in response to the message is
        // skipped.
        if (TutorialPreLevelButtonUI* widget = self.get()) widget->PLBActivated.Invoke();
    });
}

// The member pointer chooses which toggle to read, and the first addon with a live one wins.
// Activity isn't tested here, as Activate does that.
const engine::GameObject* TutorialPreLevelButtonUI::LiveToggle(
    engine::Handle<PreLevelBoosterButton> PreLevelBoosterAddon::*toggle) {
    if (!engine::World::HasCurrent()) return nullptr;
    for (const PreLevelBoosterAddon* addon :
         engine::World::Current().FindObjectsOfType<PreLevelBoosterAddon>())
        if (const PreLevelBoosterButton* button = (addon->*toggle).get()) return &button->gameObject();
    return nullptr;
}

const engine::GameObject* TutorialPreLevelButtonUI::LivePlayButton() {
    if (!engine::World::HasCurrent()) return nullptr;
    for (const KPopupLevelPlay* popup : engine::World::Current().FindObjectsOfType<KPopupLevelPlay>())
        if (const engine::Button* play = popup->okPopupButton.get()) return &play->gameObject();
    return nullptr;
}
