/*
 * Draws triangles through SDL, in one of two ways chosen by Attach. Without batching, each call
 * goes out at once, as a plain copy for upright textured rectangles and as geometry for the rest.
 * With batching, small pictures are packed into shared atlas pages and calls gather in one vertex
 * and index list until the texture or clip changes, the list is long enough, or the pixels are
 * needed. Anything that alters a texture, the clip or the atlas layout must therefore call Flush
 * first, since gathered triangles still rely on the old state. Device copies are keyed by texture
 * id and refreshed when the version differs.
 */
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
    // The stream keeps a bare pointer to the vector, so the vector must outlive it. The close
    // callback frees the stream.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<char>*>(self->hidden.unknown.data1)->size());
    };
    // Only questions about the position are answered, ignoring the offset: after 100 bytes, both
    // the current position and the end are 100. Seeking from the start fails, because written
    // bytes cannot be revisited.
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        auto* out = static_cast<std::vector<char>*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? static_cast<Sint64>(out->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<char>*>(self->hidden.unknown.data1);
        const char* from = static_cast<const char*>(data);
        out->insert(out->end(), from, from + size * count);
        // SDL expects the number of items written, not the number of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Atlas pages: 16 MB each, enough for every marble, shape and label of a screen.
constexpr int kPageSize = 2048;
constexpr int kMaxPages = 4;
// A picture larger than this in either direction gets a texture of its own, so that it does not
// use up a page.
constexpr int kMaxAtlasPicture = 512;
// A batch is sent when it reaches this many indices, so a GPU can start on it.
constexpr size_t kBatchIndices = 3000;

// An upright rectangle of one colour: corners bottom-left, bottom-right, top-right, top-left in
// device space, with upright texture coordinates.
bool UprightQuad(const Vertex2D* v, int vertexCount, const int* indices, int indexCount) {
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    // The indices must match the order that RenderContext::DrawQuad emits. Positions are compared
    // exactly, so a quad turned by even a tiny angle is drawn as ordinary triangles.
    if (vertexCount != 4 || indexCount != 6 || std::memcmp(indices, quad, sizeof quad) != 0) return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y || v[0].position.x != v[3].position.x ||
        v[1].position.x != v[2].position.x)
        return false;
    return v[0].uv.y == v[1].uv.y && v[2].uv.y == v[3].uv.y && v[0].uv.x == v[3].uv.x && v[1].uv.x == v[2].uv.x;
}

// Places an upright textured rectangle as the software renderer's plain copy does: edges on whole
// pixels and the picture cut on whole texels, so both renderers give the same picture. False when
// nothing is left to draw.
bool SnapUpright(Vertex2D v[4], const Texture2D& texture) {
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Positions round to the nearest pixel and coordinates to the nearest texel: x from 10.4 to
    // 20.6 becomes 10 to 21, and on a picture 10 texels wide u 0.26 becomes 0.3.
    for (int i = 0; i < 4; ++i) {
        v[i].position = {static_cast<float>(std::lround(v[i].position.x)), static_cast<float>(std::lround(v[i].position.y))};
        v[i].uv = {static_cast<float>(std::lround(v[i].uv.x * tw)) / tw, static_cast<float>(std::lround(v[i].uv.y * th)) / th};
    }
    return v[0].position.x != v[1].position.x && v[0].position.y != v[3].position.y && v[0].uv.x != v[1].uv.x &&
           v[0].uv.y != v[3].uv.y;
}

// Places an upright rectangle of plain colour as the software renderer fills one: from the pixel
// each edge lies in, to the pixel before the far edge's.
bool SnapPlain(Vertex2D v[4]) {
    // Edges at 10.7 and 20.2 become 10 and 20, filling pixels 10 to 19. A rectangle whose two
    // edges lie in the same pixel column or row vanishes, and the result is false.
    for (int i = 0; i < 4; ++i) v[i].position = {std::floor(v[i].position.x), std::floor(v[i].position.y)};
    return v[0].position.x != v[1].position.x && v[0].position.y != v[3].position.y;
}

}  // namespace

bool SdlRenderer::WritePng(SDL_Surface* surface, const std::string& path) {
    std::vector<char> bytes;
    SDL_RWops* rw = AppendTo(bytes);
    // The final 1 makes SDL_image close the stream, which also frees it, so rw must not be used
    // afterwards.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        Log::Error("Cannot write the screenshot '" + path + "': " + IMG_GetError());
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters: buffered bytes may reach the disk only here, and a failure
    // then shows in the stream's state.
    file.close();
    if (!file) {
        Log::Error("Cannot write the screenshot '" + path + "': " + std::strerror(errno));
        return false;
    }
    return true;
}

SdlRenderer::~SdlRenderer() { ReleaseRenderer(); }

// Takes over the renderer, which ReleaseRenderer later destroys. A null renderer is accepted:
// frames are then counted but not drawn.
void SdlRenderer::Attach(SDL_Renderer* renderer, bool batch) {
    renderer_ = renderer;
    batch_ = batch;
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Discards gathered triangles without drawing them and destroys textures before the renderer,
// because SDL frees a renderer's textures along with it and the stored pointers would dangle.
// Clearing renderer_ makes a second call harmless, such as the one from the destructor.
void SdlRenderer::ReleaseRenderer() {
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    for (auto& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    pages_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::BeginFrame(Color clear) {
    // Counting comes before the renderer check, here and in DrawTriangles and EndFrame, so the
    // statistics are kept even with nothing attached.
    CountBegin();
    if (!renderer_) return;
    // Leftover triangles are sent before the counters restart, so they are not counted in the new
    // frame.
    Flush();
    batches_ = 0;
    sentIndices_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color32 c = Color32::From(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(const RectInt* clip) {
    if (!renderer_) return;
    // Gathered triangles belong to the old clip and must be sent while it is still in force.
    Flush();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    // An empty clip would mean "no clip" to SDL; clip to a pixel off the target instead.
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Gives the picture's own SDL texture, creating it on first use and rewriting its pixels when the
// version has changed. Returns null if the upload fails.
SDL_Texture* SdlRenderer::DeviceCopy(const Texture2D& texture) {
    auto& entry = textures_[texture.id()];
    if (entry.texture && entry.version == texture.version()) return entry.texture;
    if (entry.texture) {
        if (entry.texture == batchTexture_) Flush();  // calls gathered so far show the old pixels
        SDL_UpdateTexture(entry.texture, nullptr, texture.surface()->pixels, texture.surface()->pitch);
    } else {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, texture.surface());
        if (!entry.texture) {
            Log::Error(std::string("Cannot upload the texture '") + texture.name() + "': " + SDL_GetError());
            // Dropping the entry makes the next draw try again; the reference held in entry is
            // invalid from here on.
            textures_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.source = texture.weak_from_this();
    }
    entry.version = texture.version();
    return entry.texture;
}

// Finds where a picture can be sampled: a region of an atlas page, or its own texture with the
// full 0 to 1 range. A picture is offered to the atlas once, on its first use with batching; if it
// finds no room, it keeps its own texture from then on.
SdlRenderer::Placed SdlRenderer::Place(const Texture2D& texture) {
    auto& entry = textures_[texture.id()];
    // A new entry starts with an empty source, which would look expired to DropExpiredTextures.
    if (entry.source.expired()) entry.source = texture.weak_from_this();
    const int w = texture.width(), h = texture.height();
    if (batch_ && entry.page < 0 && !entry.atlasTried && w <= kMaxAtlasPicture && h <= kMaxAtlasPicture) {
        entry.atlasTried = true;
        bool placed = Allocate(w, h, entry.page, entry.x, entry.y);
        if (!placed) {
            // Repacking is costly, so it is done only when some page space belongs to a picture
            // that no longer exists. The picture being placed still has page -1, so RebuildAtlas
            // leaves it out and it is allocated afterwards.
            const bool anyDead = deadInPages_ || std::any_of(textures_.begin(), textures_.end(), [](const auto& t) {
                return t.second.page >= 0 && t.second.source.expired();
            });
            if (anyDead) {
                RebuildAtlas();
                placed = Allocate(w, h, entry.page, entry.x, entry.y);
            }
        }
        if (placed) {
            Upload(texture, entry);
            entry.atlasVersion = texture.version();
        } else {
            entry.page = -1;
        }
    }
    if (entry.page >= 0) {
        if (entry.atlasVersion != texture.version()) {
            // Calls gathered so far show the old pixels.
            if (pages_[static_cast<size_t>(entry.page)].texture == batchTexture_) Flush();
            Upload(texture, entry);
            entry.atlasVersion = texture.version();
        }
        // Turns page pixels into texture coordinates: a picture 64 wide at x 1 gets u0 = 1/2048
        // and du = 64/2048 = 0.03125.
        constexpr float k = 1.f / kPageSize;
        return {pages_[static_cast<size_t>(entry.page)].texture, static_cast<float>(entry.x) * k,
                static_cast<float>(entry.y) * k, static_cast<float>(w) * k, static_cast<float>(h) * k, true};
    }
    return {DeviceCopy(texture), 0, 0, 1, 1};
}

// Pages are filled in shelves, rows with a fixed height that grow to the right. A picture 40 high
// accepts shelves from 40 to 50 high, since the slack is the larger of 4 and 40 / 4. If none fits,
// a new shelf of exactly its height opens at page.top.
bool SdlRenderer::AllocateOn(AtlasPage& page, int w, int h, int& x, int& y) const {
    // A shelf a little taller than the picture takes it; wasting more would fill pages fast.
    for (auto& shelf : page.shelves) {
        if (shelf.height >= h && shelf.height - h <= std::max(4, h / 4) && shelf.used + w <= kPageSize) {
            x = shelf.used;
            y = shelf.y;
            shelf.used += w;
            return true;
        }
    }
    if (page.top + h > kPageSize || w > kPageSize) return false;
    page.shelves.push_back({page.top, h, w});
    x = 0;
    y = page.top;
    page.top += h;
    return true;
}

// Tries the existing pages in order, then adds one while fewer than kMaxPages exist. The x and y
// returned point at the picture itself, inside the border: the first picture on an empty page
// reserves its place at 0, 0 and gets 1, 1.
bool SdlRenderer::Allocate(int w, int h, int& page, int& x, int& y) {
    // The picture's place inside its border of one pixel all round.
    const int pw = w + 2, ph = h + 2;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (AllocateOn(pages_[i], pw, ph, x, y)) {
            page = static_cast<int>(i);
            ++x, ++y;
            return true;
        }
    }
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!t) {
        Log::Error(std::string("Cannot make a texture atlas page: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pages_.push_back({t, {}, 0});
    if (!AllocateOn(pages_.back(), pw, ph, x, y)) return false;
    page = static_cast<int>(pages_.size() - 1);
    ++x, ++y;
    return true;
}

// Copies a picture into its page with its edge pixels repeated in the border, so filtering at the
// rim blends with the same colour instead of a neighbouring picture. Pixels are copied as four
// bytes each, so the surface must use that size.
void SdlRenderer::Upload(const Texture2D& texture, const DeviceTexture& entry) {
    SDL_Texture* page = pages_[static_cast<size_t>(entry.page)].texture;
    const int w = texture.width(), h = texture.height(), pw = w + 2;
    padded_.resize(static_cast<size_t>(pw) * static_cast<size_t>(h + 2));
    const SDL_Surface* src = texture.surface();
    for (int y = -1; y <= h; ++y) {
        // Rows -1 and h are clamped to the first and last row, which fills the top and bottom
        // borders and the corners.
        const int sy = std::clamp(y, 0, h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        uint32_t* out = &padded_[static_cast<size_t>(y + 1) * static_cast<size_t>(pw)];
        out[0] = row[0];
        std::memcpy(out + 1, row, static_cast<size_t>(w) * 4);
        out[w + 1] = row[w - 1];
    }
    // Steps back one pixel from the stored place, because entry.x and entry.y lie inside the
    // border.
    SDL_Rect r{entry.x - 1, entry.y - 1, pw, h + 2};
    SDL_UpdateTexture(page, &r, padded_.data(), pw * 4);
}

// Packs the pictures still alive into emptied shelves, keeping the page textures themselves. The
// flush must come first: gathered triangles hold coordinates from the old layout.
void SdlRenderer::RebuildAtlas() {
    Flush();
    deadInPages_ = false;
    for (auto& page : pages_) {
        page.shelves.clear();
        page.top = 0;
    }
    std::vector<std::pair<std::shared_ptr<const Texture2D>, DeviceTexture*>> live;
    for (auto& [id, entry] : textures_) {
        if (entry.page < 0) continue;
        entry.page = -1;
        // The locked pointer keeps the picture alive until it has been uploaded. An expired one
        // keeps page -1, so it no longer counts as occupying the atlas.
        if (auto t = entry.source.lock()) live.emplace_back(std::move(t), &entry);
    }
    // Tallest first packs shelves tightest.
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first->height() > b.first->height(); });
    for (auto& [texture, entry] : live) {
        if (!Allocate(texture->width(), texture->height(), entry->page, entry->x, entry->y)) {
            // A picture that no longer fits falls back to its own texture at its next draw,
            // because atlasTried stays set.
            entry->page = -1;
            continue;
        }
        Upload(*texture, *entry);
        entry->atlasVersion = texture->version();
    }
}

// Frees the device side of pictures that no longer exist. EndFrame calls it after flushing, so no
// gathered triangle still needs them. Space on a page is not reclaimed singly; deadInPages_ tells
// Place that a rebuild would gain room.
void SdlRenderer::DropExpiredTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.page >= 0) deadInPages_ = true;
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
    if (!batch_) {
        SDL_Texture* tex = texture ? DeviceCopy(*texture) : nullptr;
        if (texture && !tex) return;
        if (tex && DrawAxisAlignedQuad(*texture, tex, vertices, vertexCount, indices, indexCount)) return;
        Send(tex, vertices, vertexCount, indices, indexCount);
        return;
    }
    Vertex2D snapped[4];
    if (UprightQuad(vertices, vertexCount, indices, indexCount)) {
        std::copy(vertices, vertices + 4, snapped);
        // False means the rectangle snapped to nothing, so the call ends here, though it has
        // already been counted.
        if (texture ? !SnapUpright(snapped, *texture) : !SnapPlain(snapped)) return;
        vertices = snapped;
    }
    Placed place;
    bool plain = false;
    // Plain colour is drawn with a small white picture from the atlas, so plain and textured
    // shapes can share a batch. If that picture is not on a page, the default Placed is used
    // instead.
    if (!texture) {
        if (!white_) {
            white_ = Texture2D::Create(2, 2, "white");
            if (white_)
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x) white_->SetPixel(x, y, {255, 255, 255, 255});
        }
        if (white_) {
            place = Place(*white_);
            plain = place.atlas;
            if (!plain) place = {};
        }
    } else {
        place = Place(*texture);
        if (!place.texture) return;
    }
    if (place.atlas && !plain) {
        // SDL refuses texture coordinates outside the picture; in the atlas they would read the
        // neighbours instead, so such a call goes to the picture's own copy and is refused alike.
        constexpr float e = 1e-4f;
        for (int i = 0; i < vertexCount; ++i) {
            Vector2 uv = vertices[i].uv;
            if (uv.x < -e || uv.y < -e || uv.x > 1 + e || uv.y > 1 + e) {
                place = {DeviceCopy(*texture)};
                if (!place.texture) return;
                break;
            }
        }
    }
    // The length is tested before adding, so a batch may run past the limit by one call: at 2998
    // indices a quad still joins and makes 3004, and the next call flushes first.
    if (place.texture != batchTexture_ || batchIndices_.size() >= kBatchIndices) Flush();
    batchTexture_ = place.texture;
    // Indices are shifted past the vertices already gathered: after one quad, the next quad's 0,
    // 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(batchVertices_.size());
    if (!place.atlas) {
        batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
    } else {
        for (int i = 0; i < vertexCount; ++i) {
            Vertex2D v = vertices[i];
            // The middle of the white picture is used whatever coordinates the caller gave, as
            // they have no meaning without a texture.
            if (plain) v.uv = {0.5f, 0.5f};
            v.uv = {place.u0 + Mathf::Clamp01(v.uv.x) * place.du, place.v0 + Mathf::Clamp01(v.uv.y) * place.dv};
            batchVertices_.push_back(v);
        }
    }
    for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
}

// Sends the gathered triangles as one draw and empties the lists; with nothing gathered it does
// nothing, so extra calls cost little. Sent receives the frame's running index total, not the size
// of this batch.
void SdlRenderer::Flush() const {
    if (batchIndices_.empty()) return;
    Send(batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()), batchIndices_.data(),
         static_cast<int>(batchIndices_.size()));
    sentIndices_ += static_cast<int>(batchIndices_.size());
    batchVertices_.clear();
    batchIndices_.clear();
    Sent(sentIndices_);
}

void SdlRenderer::Send(SDL_Texture* tex, const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount) const {
    ++batches_;
    scratch_.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const auto& v = vertices[i];
        out[i].position = SDL_FPoint{v.position.x, v.position.y};
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    if (SDL_RenderGeometry(renderer_, tex, out, vertexCount, indices, indexCount) != 0) {
        // Being static, the flag limits the log to one message per run, shared by all renderers,
        // instead of one for each failing draw.
        static bool reported = false;
        if (!reported) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
        reported = true;
    }
}

// An upright textured rectangle of one colour is a plain copy, much faster than triangles on
// the software renderer.
bool SdlRenderer::DrawAxisAlignedQuad(const Texture2D& texture, SDL_Texture* tex, const Vertex2D* v, int vertexCount,
                                      const int* indices, int indexCount) {
    // False means the shape is unsuitable and the caller must send triangles. True means it has
    // been dealt with, including when it rounds to nothing.
    if (!UprightQuad(v, vertexCount, indices, indexCount)) return false;
    float x0 = v[0].position.x, x1 = v[1].position.x, yBottom = v[0].position.y, yTop = v[3].position.y;
    float u0 = v[0].uv.x, u1 = v[1].uv.x, vBottom = v[0].uv.y, vTop = v[3].uv.y;
    int flip = SDL_FLIP_NONE;
    // A mirror is needed when position and coordinate run in opposite directions; if both are
    // reversed they cancel out. With yTop 10, yBottom 50, vTop 1 and vBottom 0, the picture is
    // flipped vertically.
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
    // The tint is stored on the cached texture, so it is set back to white after the copy and does
    // not carry over to later draws.
    SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(tex, v[0].color.a);
    ++batches_;
    SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

void SdlRenderer::EndFrame() {
    CountEnd();
    if (!renderer_) return;
    Flush();
    lastBatches_ = batches_;
    Present();
    // Looking for dead pictures walks the whole map, so it is done once every 120 frames.
    if (++frame_ % 120 == 0) DropExpiredTextures();
}

// Empties this class's batch and then SDL's own command queue, without presenting.
void SdlRenderer::Finish() {
    if (!renderer_) return;
    Flush();
    SDL_RenderFlush(renderer_);
}

// Returns a new surface that the caller must free, or null on failure. Gathered triangles are
// flushed first so that the pixels include them.
SDL_Surface* SdlRenderer::ReadTarget() const {
    if (!renderer_) return nullptr;
    Flush();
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
