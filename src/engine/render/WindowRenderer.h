#pragma once

#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;

namespace engine {

// A desktop window with an accelerated renderer (software when none is available), paced by
// the display's refresh.
class WindowRenderer : public SdlRenderer {
public:
    // Initialises SDL video; ok() is false when no window could be made (no display).
    WindowRenderer(const std::string& title, int width, int height);
    ~WindowRenderer() override;

    bool ok() const { return window_ != nullptr && sdl() != nullptr; }
    const char* kind() const override { return "window"; }
    int width() const override;
    int height() const override;
    bool vsync() const { return vsync_; }
    bool SavePng(const std::string& path) override;
    bool CapturesBeforePresent() const override { return true; }
    uint32_t windowId() const;

protected:
    void Present() override;

private:
    SDL_Window* window_ = nullptr;
    bool videoInit_ = false;
    bool vsync_ = false;
};

}  // namespace engine
