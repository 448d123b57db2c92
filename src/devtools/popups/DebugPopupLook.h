#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

class PopupBase;

// The debug popups' shared pieces: plain fields placed on a popup's panel.
class DebugPopupLook {
public:
    // A text field centred at (x, y) from the panel's top centre.
    static engine::Handle<engine::InputField> Input(engine::GameObject& panel, const std::string& name,
                                                    const std::string& placeholder, float x, float y,
                                                    float width = 300);
    static engine::Handle<engine::Dropdown> DropdownAt(engine::GameObject& panel, const std::string& name, float y,
                                                       float width = 340);
    // A small caption left of a field row.
    static void Caption(engine::GameObject& panel, const std::string& name, const std::string& text, float x, float y);
    // Opens the on-screen keyboard the frame a field gains focus.
    static void OpenKeyboardOnFocus(engine::InputField* field, bool& wasFocused);
    // The panels' colour.
    static engine::Color PanelColour();
    // The close button at the panel's corner and the default opening and closing animations.
    static void Finish(engine::GameObject& root, engine::GameObject& panel, PopupBase& popup);
    // Whole number in decimal, nothing else (blanks around it allowed).
    static bool ParseWhole(const std::string& text, int& value);
};
