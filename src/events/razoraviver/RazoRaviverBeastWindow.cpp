/*
 * Fills one tile of the beast collection and turns a click on it into an event that carries the
 * tile itself. Each part is looked up through its handle at the moment of use, so a tile that has
 * no picture, border or button skips that step.
 */
#include "events/razoraviver/RazoRaviverBeastWindow.h"

#include "engine/GameObject.h"

void RazoRaviverBeastWindow::Start() {
    // The listener holds a handle instead of `this`, so a click that comes after the tile is gone
    // finds null and raises nothing.
    if (auto* button = windowButton.get())
        button->onClick.AddListener([self = handle<RazoRaviverBeastWindow>()] {
            if (auto* window = self.get()) window->windowClicked.Invoke(window);
        });
}

void RazoRaviverBeastWindow::Init(const RazoRaviverBeast& shown) {
    beast = shown;
    if (auto* image = beastImage.get()) {
        image->SetSprite(Beastiary::GetBeastSpriteFromResources(shown));
        image->gameObject().SetActive(true);
    }
    if (auto* image = rarityImage.get()) image->gameObject().SetActive(true);
}

void RazoRaviverBeastWindow::AddWindowClickedListener(std::function<void(RazoRaviverBeastWindow*)> handler) {
    windowClicked.AddListener(std::move(handler));
}

void RazoRaviverBeastWindow::SetBackground(bool isSpecial) {
    special_ = isSpecial;
    if (auto* image = background.get()) {
        image->SetSprite(isSpecial ? specialBackground : regularBackground);
        image->SetColor(isSpecial ? specialColour : regularColour);
    }
}

void RazoRaviverBeastWindow::Activate() {
    if (auto* border = selectedBorder.get()) border->SetActive(true);
}

void RazoRaviverBeastWindow::Deactivate() {
    if (auto* border = selectedBorder.get()) border->SetActive(false);
}
