#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The look the rune race's own popups share: pages laid out in the phones' 1080 x 1920 units
// (the popup canvas is half that), on the event's rune or jewel background.
class RuneRacePopupArt {
public:
    static constexpr float DesignToCanvas = 0.5f;
    static constexpr const char* RuneBack = "Resources/Ranking/Sprites/RuneRaceBack";
    static constexpr const char* JewelBack = "Resources/Ranking/Sprites/JewelCarnivalBack";

    struct Page {
        engine::GameObject* page = nullptr;
        // What the page scales to fit the screen: the background and everything on it.
        engine::GameObject* scaler = nullptr;
        engine::Handle<engine::Button> button;
    };

    // Under `root`, a popup canvas: the fader, the animated "Panel", the design frame and a page
    // named `name` whose button (labelled `buttonLabel`) sits under its background.
    static Page BuildPage(engine::GameObject& root, const std::string& name, const std::string& buttonLabel);
    // A text line on a page, in design units from the page's middle.
    static engine::Handle<engine::Text> Line(engine::GameObject& parent, const std::string& name, const std::string& text,
                                             float y, float fontSize, float height = 0);
};
