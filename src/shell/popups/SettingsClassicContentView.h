#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

// A shortcut to the player's own garden, once the garden is open and upgraded; never in a level.
class SettingsClassicContentView : public engine::Component {
public:
    engine::Handle<engine::GameObject> classicContentRoot;
    engine::Handle<engine::Button> wildWonderButton, gardenButton;

    void Start() override;
    // More levels scored than the garden's unlock index and at least one upgrade made.
    static bool GardenShortcutAvailable();
};
