#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The drawn look the chest popups share: a panel with a title, text lines, a chest in the middle
// (its own animator under `chestRoot`), a column for reward rows and one button. The popup's
// animator is "ChestPopup", the chest's "ChestPopupChest".
class ChestPopupArt {
public:
    struct Parts {
        engine::GameObject* panel = nullptr;
        std::vector<engine::Handle<engine::Text>> lines;
        engine::Handle<engine::Button> button;
        engine::Handle<engine::GameObject> chestRoot, timerRoot, rewardsRoot;
        engine::Handle<engine::Animator> chestAnimator;
    };
    struct Look {
        std::string title;
        std::vector<std::string> lines;
        std::string buttonLabel;
        bool timer = false;
        bool rewards = false;
        engine::Color chest = engine::Color::FromRGBA8(200, 90, 200);
    };

    // Builds under a root that already carries the popup's component.
    static Parts Build(engine::GameObject& root, const Look& look);
    // Plays `state` on the map's HUD animator, when the map has one.
    static bool PlayOnMapHUD(const std::string& state);
    // A plain coloured block of chest art, centred at `at`, that takes no presses.
    static engine::GameObject* Block(engine::GameObject* parent, const char* name, engine::Vector2 size,
                                     engine::Vector2 at, engine::Color colour);
    // A closed chest (body, lid, an open lid kept hidden, lock) of `size`, centred at `at`.
    static engine::GameObject* Chest(engine::GameObject* parent, const char* name, engine::Vector2 size,
                                     engine::Vector2 at, engine::Color body);
    // Replaces every "20" of a task text with `replacement`.
    static std::string ReplaceTwenty(std::string text, const std::string& replacement);
};
