#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names of keys that are read by name, as the window reports them. A script cannot write a name
// with a blank in it, so a held key is also found under its name without blanks ("LeftShift").
class KeyNames {
public:
    static constexpr std::string_view LeftShift = "Left Shift";
    static constexpr std::string_view KeypadPlus = "Keypad +";
    static constexpr std::string_view KeypadMinus = "Keypad -";
    static constexpr std::string_view Equals = "=";
    static constexpr std::string_view Minus = "-";

    // Whether the key is held in this frame, under either spelling.
    static bool Held(std::string_view name);
    // The name without its blanks: "LeftShift" for "Left Shift".
    static std::string Compact(std::string_view name);
};

}  // namespace engine
