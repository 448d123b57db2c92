/*
 * Turns a press into a change of state and then an event carrying the object's name.
 */
#include "shell/ui/UITabButton.h"

#include "engine/GameObject.h"

void UITabButton::Start() {
    if (auto* b = buttonObject.get())
        b->onClick.AddListener([self = handle<UITabButton>()] {
            if (auto* t = self.get()) t->TabClicked();
        });
}

void UITabButton::TabClicked() {
    // The group list includes the button itself, so a size of 1 still means a lone button, which
    // toggles.
    if (allTabGroupButtons.size() > 1)
        ToggleGroup();
    else
        SetActiveState(!isActive);
    // Listeners are told on every click, even when the clicked tab was already the active one.
    tabClickedEvent.Invoke(gameObject().name());
}

void UITabButton::AddOnClickListener(std::function<void(std::string)> action) {
    tabClickedEvent.AddListener(std::move(action));
}

void UITabButton::ToggleGroup() {
    if (isActive) return;
    isActive = true;
    SetIcons();
    const std::string& name = gameObject().name();
    // The loop also reaches this button, which switches its own objects on. Names must differ
    // within a group, or two buttons would become active together.
    for (auto& h : allTabGroupButtons)
        if (auto* other = h.get()) other->SetActiveState(other->gameObject().name() == name);
}

void UITabButton::SetActiveState(bool active) {
    isActive = active;
    for (auto& h : objectsToToggle)
        if (auto* o = h.get()) o->SetActive(active);
    SetIcons();
}

void UITabButton::SetIcons() {
    if (auto* icon = activeTabIcon.get()) icon->SetActive(isActive);
    if (auto* icon = inactiveTabIcon.get()) icon->SetActive(!isActive);
    if (auto* card = tabCardImage.get()) {
        const engine::SpritePtr& sprite = isActive ? tabCardActiveSprite : tabCardInactiveSprite;
        if (sprite) card->SetSprite(sprite);
    }
}
