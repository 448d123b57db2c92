#pragma once

#include <string>
#include <string_view>

// The system clipboard, or, once asked for, one kept inside the process, which works without a
// display (tests read what the game copied through it).
class Clipboard {
public:
    // Empty text, with one log line, when the clipboard cannot be read.
    static std::string Text();
    // A failure is logged (without the text, which may be private).
    static void SetText(std::string_view text);
    static void Copy(std::string_view text) { SetText(text); }
    // Switches to the in-process clipboard (emptied) or back to the system's.
    static void UseInProcessClipboard(bool on);
};
