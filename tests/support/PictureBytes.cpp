/*
 * Fills an SDL surface with one colour and encodes it in memory as PNG or JPEG, throwing when SDL
 * or the encoder fails.
 */
#include "support/PictureBytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace testsupport {

namespace {

std::string Encode(int width, int height, engine::Color32 colour, bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    // The memory stream can't grow, so 1 MiB is the upper limit for an encoded picture.
    std::string bytes(1 << 20, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 after the stream keeps it open, since its position is read next.
    const int result = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    // The write position is the encoded length, used below to cut off the unused zeros.
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (result != 0 || size <= 0) throw std::runtime_error(IMG_GetError());
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

}  // namespace

std::string PngBytes(int width, int height, engine::Color32 colour) { return Encode(width, height, colour, false); }
std::string JpegBytes(int width, int height, engine::Color32 colour) { return Encode(width, height, colour, true); }

}  // namespace testsupport
