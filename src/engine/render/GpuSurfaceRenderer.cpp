#include "engine/render/GpuSurfaceRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace {

// The system's OpenGL keeps allocations to the end of the process, which the address
// sanitizer's leak check counts against the program: sanitized builds draw in software.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

std::unique_ptr<GpuSurfaceRenderer> GpuSurfaceRenderer::Create(int width, int height) {
    if (kSanitized) return nullptr;
    std::unique_ptr<GpuSurfaceRenderer> r(new GpuSurfaceRenderer(width, height));
    if (!r->Open()) return nullptr;
    return r;
}

GpuSurfaceRenderer::GpuSurfaceRenderer(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

bool GpuSurfaceRenderer::Open() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // No display is needed: the off-screen video driver gives a context on a pixel buffer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Nobody reads SDL's events off the screen: its handlers would turn Ctrl-C and SIGTERM
        // into a quit event that never comes, and the run would not stop.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
        if (failed != 0) {
            Log::Info(std::string("No off-screen OpenGL: ") + SDL_GetError());
            return false;
        }
        videoInit_ = true;
    }
    window_ = SDL_CreateWindow("offscreen", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        Log::Info(std::string("No off-screen OpenGL window: ") + SDL_GetError());
        return false;
    }
    // Naming the driver would turn SDL's own command batching off; it is asked for again.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
    if (!r) {
        Log::Info(std::string("No off-screen OpenGL renderer: ") + SDL_GetError());
        return false;
    }
    Attach(r, true);
    glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_ || SDL_SetRenderTarget(r, target_) != 0) {
        Log::Info(std::string("No off-screen OpenGL target: ") + SDL_GetError());
        return false;
    }
    return true;
}

GpuSurfaceRenderer::~GpuSurfaceRenderer() {
    if (pixels_) SDL_FreeSurface(pixels_);
    if (target_) SDL_DestroyTexture(target_);
    ReleaseRenderer();
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GpuSurfaceRenderer::Present() {
    SDL_RenderFlush(sdl());
    pixelsStale_ = true;
}

void GpuSurfaceRenderer::BeginFrame(Color clear) {
    flushedAt_ = 0;
    SdlRenderer::BeginFrame(clear);
}

void GpuSurfaceRenderer::Sent(int indicesThisFrame) const {
    // Mesa's software OpenGL draws on its worker threads once the commands are flushed, so the
    // frame's first batches are drawn while the rest is still being gathered. Small batches (a
    // clip change every few calls) wait for more: each flush has a cost of its own.
    if (indicesThisFrame - flushedAt_ < kFlushIndices) return;
    flushedAt_ = indicesThisFrame;
    SDL_RenderFlush(sdl());
    if (glFlush_) glFlush_();
}

void GpuSurfaceRenderer::Finish() {
    if (!sdl()) return;
    SdlRenderer::Finish();
    // Reading a pixel back waits for the drawing.
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
}

const SDL_Surface* GpuSurfaceRenderer::Pixels() const {
    if (pixelsStale_) {
        if (pixels_) SDL_FreeSurface(pixels_);
        pixels_ = ReadTarget();
        pixelsStale_ = false;
    }
    return pixels_;
}

bool GpuSurfaceRenderer::SavePng(const std::string& path) {
    const SDL_Surface* s = Pixels();
    if (!s) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return WritePng(const_cast<SDL_Surface*>(s), path);
}

std::optional<Color32> GpuSurfaceRenderer::ReadPixel(int x, int y) const {
    const SDL_Surface* s = Pixels();
    if (!s || x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

}  // namespace engine
