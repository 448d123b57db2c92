#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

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
    // Whole number in decimal, nothing else (blanks around it allowed).
    static bool ParseWhole(const std::string& text, int& value);
};
