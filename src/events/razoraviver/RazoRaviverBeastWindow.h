/*
 * Declares a collection tile that shows a beast or stays empty and reports clicks with a pointer
 * to itself. The background is chosen apart from the beast: SetBackground decides what special()
 * returns, while Init fills `beast`.
 */
#pragma once

#include <functional>
#include <optional>

#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"
#include "events/razoraviver/BeastData.h"

// Declared ahead because the event type names the tile, and the tile in turn holds such an event.
class RazoRaviverBeastWindow;
// Raised by a tile of the collection with itself.
class BeastiaryWindowClickedEvent : public engine::UIEvent<RazoRaviverBeastWindow*> {};

// One tile of the collection: a beast's picture, or an empty place.
class RazoRaviverBeastWindow : public engine::Component {
public:
    static constexpr const char* TemplateName = "Events/RazoRaviver/Prefabs/BeastWindow";

    engine::Handle<engine::Image> beastImage, rarityImage, background;
    engine::Handle<engine::GameObject> selectedBorder;
    engine::Handle<engine::Button> windowButton;
    engine::SpritePtr specialBackground, regularBackground;
    engine::Color specialColour, regularColour;
    BeastiaryWindowClickedEvent windowClicked;
    // Stays empty until Init, which tells an empty place from a filled one.
    std::optional<RazoRaviverBeast> beast;

    void Start() override;
    void Init(const RazoRaviverBeast& shown);
    void AddWindowClickedListener(std::function<void(RazoRaviverBeastWindow*)> handler);
    void SetBackground(bool isSpecial);
    bool special() const { return special_; }
    void Activate();
    void Deactivate();

private:
    bool special_ = false;
};
