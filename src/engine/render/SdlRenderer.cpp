#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// An SDL stream that only appends to a byte vector: the PNG is made in memory first, so a
// failed write of the file is seen, which SDL's own file stream does not report.
SDL_RWops* AppendTo(std::vector<char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<char>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        auto* out = static_cast<std::vector<char>*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(out->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<char>*>(self->hidden.unknown.data1);
        const char* from = static_cast<const char*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool SdlRenderer::WritePng(SDL_Surface* surface, const std::string& path) {
    std::vector<char> bytes;
    SDL_RWops* rw = AppendTo(bytes);
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        Log::Error("Cannot write the screenshot '" + path + "': " + IMG_GetError());
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        Log::Error("Cannot write the screenshot '" + path + "': " + std::strerror(errno));
        return false;
    }
    return true;
}

SdlRenderer::~SdlRenderer() { ReleaseRenderer(); }

void SdlRenderer::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::ReleaseRenderer() {
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::BeginFrame(Color clear) {
    CountBegin();
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color32 c = Color32::From(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(const RectInt* clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    // An empty clip would mean "no clip" to SDL; clip to a pixel off the target instead.
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRenderer::DeviceCopy(const Texture2D& texture) {
    auto& entry = textures_[texture.id()];
    if (entry.texture && entry.version == texture.version()) return entry.texture;
    if (entry.texture) {
        SDL_UpdateTexture(entry.texture, nullptr, texture.surface()->pixels, texture.surface()->pitch);
    } else {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, texture.surface());
        if (!entry.texture) {
            Log::Error(std::string("Cannot upload the texture '") + texture.name() + "': " + SDL_GetError());
            textures_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.source = texture.weak_from_this();
    }
    entry.version = texture.version();
    return entry.texture;
}

void SdlRenderer::DropExpiredTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::DrawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    CountDraw(indexCount);
    if (!renderer_ || vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* tex = texture ? DeviceCopy(*texture) : nullptr;
    if (texture && !tex) return;
    if (tex && DrawAxisAlignedQuad(*texture, tex, vertices, vertexCount, indices, indexCount)) return;
    scratch_.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const auto& v = vertices[i];
        out[i].position = SDL_FPoint{v.position.x, v.position.y};
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(renderer_, tex, out, vertexCount, indices, indexCount) != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
        reported = true;
    }
}

// An upright textured rectangle of one colour is a plain copy, much faster than triangles on
// the software renderer.
bool SdlRenderer::DrawAxisAlignedQuad(const Texture2D& texture, SDL_Texture* tex, const Vertex2D* v, int vertexCount,
                                      const int* indices, int indexCount) {
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || indexCount != 6 || std::memcmp(indices, quad, sizeof quad) != 0) return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    // Corners bottom-left, bottom-right, top-right, top-left, upright in device space.
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y || v[0].position.x != v[3].position.x ||
        v[1].position.x != v[2].position.x)
        return false;
    if (v[0].uv.y != v[1].uv.y || v[2].uv.y != v[3].uv.y || v[0].uv.x != v[3].uv.x || v[1].uv.x != v[2].uv.x) return false;
    float x0 = v[0].position.x, x1 = v[1].position.x, yBottom = v[0].position.y, yTop = v[3].position.y;
    float u0 = v[0].uv.x, u1 = v[1].uv.x, vBottom = v[0].uv.y, vTop = v[3].uv.y;
    int flip = SDL_FLIP_NONE;
    if ((x1 < x0) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((yTop < yBottom) != (vTop < vBottom)) flip |= SDL_FLIP_VERTICAL;
    float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * tw)), static_cast<int>(std::lround(std::min(vTop, vBottom) * th)),
                 static_cast<int>(std::lround(std::fabs(u1 - u0) * tw)), static_cast<int>(std::lround(std::fabs(vBottom - vTop) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    // Edges snap to whole pixels, so pieces that share an edge (a sliced box) leave no seam.
    int left = static_cast<int>(std::lround(std::min(x0, x1))), right = static_cast<int>(std::lround(std::max(x0, x1)));
    int top = static_cast<int>(std::lround(std::min(yTop, yBottom))), bottom = static_cast<int>(std::lround(std::max(yTop, yBottom)));
    if (right <= left || bottom <= top) return true;
    SDL_Rect dst{left, top, right - left, bottom - top};
    SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(tex, v[0].color.a);
    SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void SdlRenderer::EndFrame() {
    CountEnd();
    if (!renderer_) return;
    Present();
    if (++frame_ % 120 == 0) DropExpiredTextures();
}

SDL_Surface* SdlRenderer::ReadTarget() const {
    if (!renderer_) return nullptr;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace engine
