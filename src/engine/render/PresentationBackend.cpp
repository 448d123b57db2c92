/*
 * Connects the frame loop to one renderer chosen at construction. PollEvents passes window events
 * to the App and sends the rest through Translate, which turns them into input in screen pixels
 * with y pointing up. Render either draws the scene or only runs the layout, and records which in
 * lastFrameDrawn_. SaveScreenshot uses that record to tell whether the renderer already holds a
 * current picture. Screen's size follows the renderer, so input and layout share the same
 * coordinates.
 */
#include "engine/render/PresentationBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/GpuSurfaceRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

PresentationBackend::PresentationBackend(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
    // Without a renderer a null one takes the current screen size, so renderer_ is never empty
    // afterwards and the other methods use it unchecked.
    if (!renderer_) renderer_ = std::make_unique<NullRenderer>(Screen::width(), Screen::height());
    // PollEvents relies on this flag for its static_cast, so it must be true only for a
    // WindowRenderer.
    window_ = dynamic_cast<WindowRenderer*>(renderer_.get()) != nullptr;
    Screen::SetSize(renderer_->width(), renderer_->height());
}

PresentationBackend::~PresentationBackend() = default;

std::unique_ptr<PresentationBackend> PresentationBackend::Window(const std::string& title, int width, int height) {
    auto window = std::make_unique<WindowRenderer>(title, width, height);
    if (!window->ok()) return nullptr;
    return std::make_unique<PresentationBackend>(std::move(window));
}

std::unique_ptr<PresentationBackend> PresentationBackend::Offscreen(int width, int height, Drawing drawing) {
    return std::make_unique<PresentationBackend>(MakeOffscreenRenderer(width, height, drawing));
}

std::unique_ptr<Renderer> PresentationBackend::MakeOffscreenRenderer(int width, int height, Drawing drawing) {
    const char* env = std::getenv("MARBLE_OFFSCREEN");
    const std::string_view choice = env ? env : "";
    // The variable wins over the argument: "software" rules OpenGL out even for EveryFrame, and
    // "gl" asks for it even for FewFrames. Another value, or none, leaves the choice to drawing.
    const bool gl = choice == "gl" || (choice != "software" && drawing == Drawing::EveryFrame);
    // A failed creation falls through to the software surface, even when the variable asked for
    // OpenGL.
    if (gl)
        if (auto gpu = GpuSurfaceRenderer::Create(width, height)) return gpu;
    return std::make_unique<SurfaceRenderer>(width, height);
}

std::unique_ptr<PresentationBackend> PresentationBackend::Null(int width, int height) {
    return std::make_unique<PresentationBackend>(std::make_unique<NullRenderer>(width, height));
}

bool PresentationBackend::PacesFrames() const {
    auto* w = dynamic_cast<WindowRenderer*>(renderer_.get());
    // Without a window the cast gives null and the answer is false, so this backend claims no
    // pacing of its own.
    return w && w->vsync();
}

void PresentationBackend::Translate(const SDL_Event& e, InputState& input, bool& quit, float scale, int screenHeight) {
    // SDL counts y down from the top, the input state up from the bottom. With scale 2 and height
    // 1200, window point (100, 50) becomes (200, 1100).
    auto screen = [&](float x, float y) { return Vector2{x * scale, static_cast<float>(screenHeight) - y * scale}; };
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; taking both would press the pointer
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vector2 p = screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down) {
                    input.PointerDown(p);
                } else {
                    input.PointerUp(p);
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                // Right is passed as 1 and middle as 2, which differs from SDL's own numbering.
                // The left button goes through the pointer calls instead, as touches do.
                input.MouseButton(1, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                input.MouseButton(2, down);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PointerMove(screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            float y = static_cast<float>(e.wheel.y);
            // SDL reports a flipped wheel with its sign reversed, so this brings both settings to
            // the same direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            input.Scroll(y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions are fractions of the window.
            float h = static_cast<float>(screenHeight);
            // Being fractions, these need no scale: (0.25, 0.1) on an 800 by 600 screen is (200,
            // 540).
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()), h - e.tfinger.y * h};
            if (e.type == SDL_FINGERDOWN) input.PointerDown(p);
            if (e.type == SDL_FINGERUP) input.PointerUp(p);
            if (e.type == SDL_FINGERMOTION) input.PointerMove(p);
            break;
        }
        case SDL_KEYDOWN:
            // A held key sends repeated down events; only the first counts as a press.
            if (!e.key.repeat) input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input.KeyUp(SDL_GetKeyName(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: input.AddText(e.text.text); break;
        default: break;
    }
}

void PresentationBackend::PollEvents(InputState& input, bool& quit) {
    // Without a window no SDL events are taken from the queue, and input and quit stay unchanged.
    if (!window_) return;
    auto* w = static_cast<WindowRenderer*>(renderer_.get());
    Screen::SetSize(w->width(), w->height());
    int ww = 0, wh = 0;
    SDL_Window* sdlWindow = SDL_GetWindowFromID(w->windowId());
    if (sdlWindow) SDL_GetWindowSize(sdlWindow, &ww, &wh);
    // On a high-density display a window 800 wide may be drawn 1600 wide, giving a scale of 2. A
    // missing window or zero width falls back to 1.
    float scale = ww > 0 ? static_cast<float>(w->width()) / static_cast<float>(ww) : 1.f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && App::HasCurrent()) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: App::Current().SetFocused(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: App::Current().SetFocused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: App::Current().SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: App::Current().SetPaused(false); break;
                // Updating at once matters within this loop, as later events read Screen::height()
                // to turn y round.
                case SDL_WINDOWEVENT_SIZE_CHANGED: Screen::SetSize(w->width(), w->height()); break;
                default: break;
            }
            continue;
        }
        Translate(e, input, quit, scale, Screen::height());
    }
}

void PresentationBackend::Render() {
    // Nothing to see: only the layout runs, since game code reads the rectangles it places.
    // Drawing on request (SceneRenderer::Render, a screenshot) still walks the whole scene.
    const bool draw = renderer_->DrawsPixels() && (window_ || drawEveryFrame_ || drawNext_);
    // The request lasts for one Render call, whether or not that call draws.
    drawNext_ = false;
    lastFrameDrawn_ = draw;
    if (!draw) {
        // Skipping this along with the drawing would leave game code with outdated rectangles.
        Canvas::ForceUpdateCanvases();
        return;
    }
    SceneRenderer::Render(*renderer_);
}

bool PresentationBackend::SaveScreenshot(const std::string& path) {
    if (!renderer_->CapturesBeforePresent()) {
        // After a frame that was only laid out the renderer holds no current picture, so the scene
        // is drawn now.
        if (!lastFrameDrawn_) SceneRenderer::Render(*renderer_);
        bool ok = renderer_->SavePng(path);
        // The warning is limited to renderers without pixels; another failure, such as a path that
        // cannot be written, is told by the result alone.
        if (!ok && !renderer_->DrawsPixels())
            Log::Warning(std::string("No screenshot: the ") + renderer_->kind() +
                         " renderer keeps no pixels");
        return ok;
    }
    // The window's back buffer is gone after presenting: draw the frame again and read it first.
    SceneRenderer::DrawFrame(*renderer_);
    bool ok = renderer_->SavePng(path);
    // The frame stays open until the pixels are read, so this must come after SavePng, and it runs
    // even if saving failed.
    renderer_->EndFrame();
    return ok;
}

}  // namespace engine
