#pragma once

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/render/Renderer.h"

union SDL_Event;

namespace engine {

// The frame loop's window on the world: polls the window's events into the input state and
// draws every frame through a renderer (a window, an off-screen surface, or the null one).
// Layout runs the same way with each renderer, so the game never depends on which; the null
// one is not drawn into by the frame loop, only when asked.
class PresentationBackend : public AppBackend {
public:
    explicit PresentationBackend(std::unique_ptr<Renderer> renderer);
    ~PresentationBackend() override;

    // A desktop window, or nullptr when none can be opened (no display).
    static std::unique_ptr<PresentationBackend> Window(const std::string& title, int width, int height);
    // How much an off-screen run draws: OpenGL costs about 0.2 s to start and then draws a frame
    // several times faster than the software renderer, so it pays only over many frames.
    enum class Drawing { FewFrames, EveryFrame };
    // An off-screen surface of this size; the screen takes its size.
    static std::unique_ptr<PresentationBackend> Offscreen(int width, int height, Drawing drawing = Drawing::EveryFrame);
    // What Offscreen draws with: for every frame, OpenGL into a texture where it can be had (on
    // Mesa's software OpenGL without a display), else SDL's software renderer on a surface; for a
    // few frames, the software renderer. MARBLE_OFFSCREEN=gl or =software decides instead.
    static std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, Drawing drawing = Drawing::EveryFrame);
    // Draws nothing; the screen takes this size.
    static std::unique_ptr<PresentationBackend> Null(int width, int height);

    void PollEvents(InputState& input, bool& quit) override;
    void Render() override;
    bool PacesFrames() const override;

    Renderer& renderer() { return *renderer_; }
    // Writes the current frame as a PNG: the last one drawn if the last frame was drawn, else
    // the scene as it is now (and again where the target keeps no pixels).
    bool SaveScreenshot(const std::string& path);

    // Off the screen, a run that only keeps its last picture need not draw the others: with
    // this off, frames are laid out only, unless DrawNextFrame asked for one. A window always
    // draws.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    void DrawNextFrame() { drawNext_ = true; }

    // Applies one SDL event to the input state. `scale` maps window to screen pixels and
    // `screenHeight` turns y round.
    static void Translate(const SDL_Event& event, InputState& input, bool& quit, float scale, int screenHeight);

private:
    std::unique_ptr<Renderer> renderer_;
    bool window_ = false;
    bool drawEveryFrame_ = true;
    bool drawNext_ = false;
    bool lastFrameDrawn_ = false;
};

}  // namespace engine
