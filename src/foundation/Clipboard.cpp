#include "foundation/Clipboard.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"

std::string Clipboard::Text() {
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
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void Clipboard::SetText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(std::string(text).c_str()) != 0)
        engine::Log::Warning("Clipboard.set failed");
}
