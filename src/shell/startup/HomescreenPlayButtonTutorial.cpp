/*
 * Builds a dark overlay with a hole and a nearly transparent button on top, then shows both at a
 * given world position. Build creates the objects, stores their handles and hides them;
 * ActivatePlayButtonTutorial later moves mask and button to the same point and connects the click.
 * From there a click goes first to the notifier and then to the PlayButtonClicked listeners, which
 * must therefore be added before activation.
 */
#include "shell/startup/HomescreenPlayButtonTutorial.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenPlayButtonClickedInTutorialMessage.h"

namespace {

// The play button's size on the home screen, with a little room around it.
constexpr engine::Vector2 kHole{340, 150};
// Far enough to cover any screen from wherever the hole sits.
constexpr float kReach = 4000;

// The position is the band's centre, measured from the centre of the hole.
void Dark(engine::GameObject* mask, const char* name, engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* part = engine::DefaultControls::CreateImage(mask, name, size, engine::Color{0, 0, 0, 0.72f});
    part->GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
}

}  // namespace

HomescreenPlayButtonTutorial& HomescreenPlayButtonTutorial::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("HomescreenPlayButtonTutorial", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();

    // Four dark bands frame the hole; moving the mask moves the hole. They catch every click
    // that misses the copy.
    engine::GameObject* mask = engine::GameObject::Create("PlayButtonMask", object);
    mask->AddComponent<engine::RectTransform>()->SetSizeDelta(kHole);
    // 170 + 2000 = 2170, so the right band runs from x = 170, the hole's edge, to 4170. The bands
    // above and below are 8000 wide and cover the corners, which is why the side bands need only
    // the hole's height.
    const float side = kHole.x / 2 + kReach / 2;
    Dark(mask, "Above", {2 * kReach, kReach}, {0, kHole.y / 2 + kReach / 2});
    Dark(mask, "Below", {2 * kReach, kReach}, {0, -kHole.y / 2 - kReach / 2});
    Dark(mask, "Left", {kReach, kHole.y}, {-side, 0});
    Dark(mask, "Right", {kReach, kHole.y}, {side, 0});

    engine::GameObject* copy = engine::DefaultControls::CreateButton(object, "PlayButtonButton", "", kHole);
    // Almost invisible, so the real play button shows through the hole.
    copy->GetComponent<engine::Image>()->SetColor(engine::Color{1, 1, 1, 0.02f});
    if (engine::GameObject* label = copy->FindChild("Text")) engine::GameObject::Destroy(label);
    engine::GameObject* ring = engine::DefaultControls::CreateImage(copy, "Glow", kHole + engine::Vector2{16, 16},
                                                                    engine::Color::FromRGBA8(255, 220, 90, 150));
    ring->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Ring(0.08f));
    // The ring is 8 units larger than the copy on each side and must not take clicks itself.
    ring->GetComponent<engine::Image>()->SetRaycastTarget(false);

    auto* widget = object->AddComponent<HomescreenPlayButtonTutorial>();
    widget->playButtonMask = mask->handle();
    widget->playButtonButton = copy->GetComponent<engine::Button>()->handle<engine::Button>();
    // Called once the handles are set: an earlier Awake would find nothing to hide.
    widget->Awake();
    return *widget;
}

void HomescreenPlayButtonTutorial::Awake() {
    if (engine::GameObject* mask = playButtonMask.get()) mask->SetActive(false);
    if (engine::Button* button = playButtonButton.get()) button->gameObject().SetActive(false);
}

// Meant to run once per widget, since each call adds both click listeners again.
void HomescreenPlayButtonTutorial::ActivatePlayButtonTutorial(engine::Vector3 position) {
    if (engine::GameObject* mask = playButtonMask.get()) {
        mask->SetActive(true);
        mask->transform().SetPosition(position);
    }
    engine::Button* button = playButtonButton.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    button->transform().SetPosition(position);
    button->onClick.AddListener(
        [] { CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::HomescreenPlayButtonClickedInTutorialMessage{}); });
    button->onClick.AddListener([listeners = PlayButtonClicked] { listeners.Invoke(); });
}
