#pragma once

#include <string>
#include <string_view>

// The system clipboard.
class Clipboard {
public:
    // Empty text, with one log line, when the clipboard cannot be read.
    static std::string Text();
    // A failure is logged (without the text, which may be private).
    static void SetText(std::string_view text);
    static void Copy(std::string_view text) { SetText(text); }
};
