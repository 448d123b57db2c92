#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

WindowRenderer::WindowRenderer(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("No video: ") + SDL_GetError());
        return;
    }
    videoInit_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        Log::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r) {
        vsync_ = true;
    } else {
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Warning(std::string("Cannot create a renderer for the window: ") + SDL_GetError());
        return;
    }
    Attach(r);
    SDL_StartTextInput();
}

WindowRenderer::~WindowRenderer() {
    ReleaseRenderer();
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int WindowRenderer::width() const {
    int w = 0, h = 0;
    if (sdl()) SDL_GetRendererOutputSize(sdl(), &w, &h);
    return w;
}

int WindowRenderer::height() const {
    int w = 0, h = 0;
    if (sdl()) SDL_GetRendererOutputSize(sdl(), &w, &h);
    return h;
}

uint32_t WindowRenderer::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void WindowRenderer::Present() { SDL_RenderPresent(sdl()); }

bool WindowRenderer::SavePng(const std::string& path) {
    SDL_Surface* s = ReadTarget();
    if (!s) return false;
    const bool ok = WritePng(s, path);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
