#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The look of a popup that has no art of its own: a popup canvas over the whole screen, a dimmed
// fader ("BlackFader") and one panel ("Panel") with lines of text hanging from its top edge and a
// row of buttons along its bottom.
class PlainPopupPanel {
public:
    struct Line {
        std::string name;
        float fontSize = 30;
        // The line's centre, down from the panel's top edge (negative).
        float y = 0;
        // Zero: room for one line of the font.
        float height = 0;
    };
    struct Action {
        std::string name;
        std::string label;
        // The button's centre, across from the panel's middle.
        float x = 0;
        float width = 170;
        std::function<void()> onClick;
    };
    // What Build made, in the order of `lines` and `buttons`.
    struct Parts {
        engine::GameObject* panel = nullptr;
        std::vector<engine::Handle<engine::Text>> lines;
        std::vector<engine::Handle<engine::Button>> buttons;
    };

    engine::Vector2 size{440, 300};
    engine::Color colour;
    std::vector<Line> lines;
    std::vector<Action> buttons;

    // Makes `root` a popup canvas drawn over the level and adds the popup's component, which the
    // buttons' callbacks usually need before the panel is built.
    template <class Popup>
    static Popup* MakeRoot(engine::GameObject& root) {
        MakeCanvas(root);
        return root.AddComponent<Popup>();
    }

    // A callback that runs `member` on the popup while it still exists.
    template <class Popup>
    static std::function<void()> Call(Popup& popup, void (Popup::*member)()) {
        return [self = popup.template handle<Popup>(), member] {
            if (Popup* p = self.get()) (p->*member)();
        };
    }

    // The fader and the panel under `root`.
    Parts Build(engine::GameObject& root) const;

private:
    static void MakeCanvas(engine::GameObject& root);
};
