/*
 * Records the text and keyboard type of each Open call in order, without showing anything, for a
 * test to read back.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/OnScreenKeyboard.h"

namespace platform {

// Keeps every opening, for tests.
class FakeOnScreenKeyboard : public IOnScreenKeyboard {
public:
    struct Opened {
        std::string text;
        KeyboardType type;
    };
    std::vector<Opened> opened;

    void Open(const std::string& text, KeyboardType type) override { opened.push_back({text, type}); }
};

}  // namespace platform
