#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// The drawing shared by the window and the off-screen surface: an SDL renderer with device
// copies of the textures it has been given.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;
    void BeginFrame(Color clear) override;
    void SetClip(const RectInt* clip) override;
    void DrawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override;
    // Waits until everything sent so far is drawn (benchmarks time whole frames with it).
    virtual void Finish();

    SDL_Renderer* sdl() const { return renderer_; }
    size_t cachedTextureCount() const { return textures_.size(); }
    // Device draws of the last frame: fewer than the scene's calls when they were batched.
    int lastFrameBatches() const { return lastBatches_; }

protected:
    // Takes ownership of `renderer`. With `batch`, consecutive calls of one texture and clip
    // go to the device as one geometry call, which is what a GPU driver wants; the software
    // renderer draws each call itself (a plain copy for an upright quad), so it does not batch.
    void Attach(SDL_Renderer* renderer, bool batch = false);
    // Sends the calls batched so far.
    void Flush() const;
    void ReleaseRenderer();
    // Copies the current target into a new RGBA surface (caller frees); nullptr on failure.
    SDL_Surface* ReadTarget() const;
    // Writes `surface` as a PNG file; false, with the reason logged, when any byte of it is not
    // written (a full disk, a missing folder).
    static bool WritePng(SDL_Surface* surface, const std::string& path);
    virtual void Present() = 0;
    // Called after each batch sent with the indices sent so far this frame; a GPU target may
    // start drawing them while the rest of the frame is gathered.
    virtual void Sent(int /*indicesThisFrame*/) const {}

private:
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;  // its own device copy, made when first needed
        uint32_t version = 0;
        uint32_t atlasVersion = 0;
        int page = -1;  // its place in an atlas page, when it has one
        int x = 0, y = 0;
        bool atlasTried = false;
        std::weak_ptr<const Texture2D> source;
    };
    // Small pictures share big device textures, so that calls with different pictures still
    // go out as one batch. Each picture sits in a shelf with a border of its own edge pixels,
    // so filtering never reads a neighbour.
    struct AtlasPage {
        SDL_Texture* texture = nullptr;
        struct Shelf {
            int y = 0, height = 0, used = 0;
        };
        std::vector<Shelf> shelves;
        int top = 0;  // first row below the shelves
    };
    struct Placed {
        SDL_Texture* texture = nullptr;
        // uv of the picture's corners (0,0) and (1,1) in `texture`
        float u0 = 0, v0 = 0, du = 1, dv = 1;
        bool atlas = false;
    };
    SDL_Texture* DeviceCopy(const Texture2D& texture);
    // The atlas place of a picture (placing or refreshing it), or its own copy when it has none.
    Placed Place(const Texture2D& texture);
    bool Allocate(int w, int h, int& page, int& x, int& y);
    bool AllocateOn(AtlasPage& page, int w, int h, int& x, int& y) const;
    void Upload(const Texture2D& texture, const DeviceTexture& entry);
    void RebuildAtlas();
    bool DrawAxisAlignedQuad(const Texture2D& texture, SDL_Texture* tex, const Vertex2D* vertices, int vertexCount,
                             const int* indices, int indexCount);
    void DropExpiredTextures();
    void Send(SDL_Texture* tex, const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount) const;

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, DeviceTexture> textures_;
    std::vector<AtlasPage> pages_;
    // Plain colour drawn as this white picture joins the batches of the pictures around it.
    std::shared_ptr<Texture2D> white_;
    std::vector<uint32_t> padded_;  // a picture with its border, on its way to a page
    mutable std::vector<char> scratch_;  // SDL vertices of one call
    int frame_ = 0;
    bool batch_ = false;
    // The batch being gathered: one texture, under the clip that was set when it began.
    mutable SDL_Texture* batchTexture_ = nullptr;
    mutable std::vector<Vertex2D> batchVertices_;
    mutable std::vector<int> batchIndices_;
    mutable int batches_ = 0;
    mutable int sentIndices_ = 0;
    bool deadInPages_ = false;  // pictures let go of while placed in a page
    int lastBatches_ = 0;
};

}  // namespace engine
