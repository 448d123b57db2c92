/*
 * Reads and writes text through SDL, or through a string in the process when that mode is on. Both
 * directions check the in-process text first, so that mode never touches SDL.
 */
#include "foundation/Clipboard.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/Log.h"

namespace {

// Set while the in-process clipboard is used.
std::optional<std::string>& InProcess() {
    // Having a value, even an empty one, is what marks the in-process mode; nullopt means the
    // system clipboard.
    static std::optional<std::string> text;
    return text;
}

}  // namespace

void Clipboard::UseInProcessClipboard(bool on) {
    InProcess() = on ? std::optional<std::string>(std::string()) : std::nullopt;
}

std::string Clipboard::Text() {
    if (InProcess()) return *InProcess();
    // The clipboard belongs to the video subsystem: without a display there is none.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::Log::Warning("Clipboard.get failed");
        return {};
    }
    char* text = SDL_GetClipboardText();
    if (!text) {
        engine::Log::Warning("Clipboard.get failed");
        return {};
    }
    // SDL's buffer must be released with SDL_free, so the text is copied out first.
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void Clipboard::SetText(std::string_view text) {
    if (InProcess()) {
        *InProcess() = std::string(text);
        return;
    }
    // SDL needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(std::string(text).c_str()) != 0)
        engine::Log::Warning("Clipboard.set failed");
}
