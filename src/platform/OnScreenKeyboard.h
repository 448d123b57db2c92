#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The kinds of on-screen keyboard a phone offers.
enum class KeyboardType : int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

// The platform's on-screen keyboard, opened when a text field is selected.
class IOnScreenKeyboard {
public:
    virtual ~IOnScreenKeyboard() = default;
    // Opens the keyboard over the game, starting from `text`.
    virtual void Open(const std::string& text, KeyboardType type) = 0;
};

// A desktop types on its own keyboard into the focused field: opening only notes it in the
// debug log.
class DesktopOnScreenKeyboard : public IOnScreenKeyboard {
public:
    void Open(const std::string& text, KeyboardType type) override;
};

// The keyboard the game uses; DesktopOnScreenKeyboard until another is installed.
IOnScreenKeyboard& OnScreenKeyboard();
// Replaces it (nullptr puts the desktop one back).
void InstallOnScreenKeyboard(std::unique_ptr<IOnScreenKeyboard> keyboard);

}  // namespace platform
