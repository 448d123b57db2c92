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

    SDL_Renderer* sdl() const { return renderer_; }
    size_t cachedTextureCount() const { return textures_.size(); }

protected:
    // Takes ownership of `renderer`.
    void Attach(SDL_Renderer* renderer);
    void ReleaseRenderer();
    // Copies the current target into a new RGBA surface (caller frees); nullptr on failure.
    SDL_Surface* ReadTarget() const;
    // Writes `surface` as a PNG file; false, with the reason logged, when any byte of it is not
    // written (a full disk, a missing folder).
    static bool WritePng(SDL_Surface* surface, const std::string& path);
    virtual void Present() = 0;

private:
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        std::weak_ptr<const Texture2D> source;
    };
    SDL_Texture* DeviceCopy(const Texture2D& texture);
    bool DrawAxisAlignedQuad(const Texture2D& texture, SDL_Texture* tex, const Vertex2D* vertices, int vertexCount,
                             const int* indices, int indexCount);
    void DropExpiredTextures();

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<uint64_t, DeviceTexture> textures_;
    std::vector<char> scratch_;  // SDL vertices of one call
    int frame_ = 0;
};

}  // namespace engine
