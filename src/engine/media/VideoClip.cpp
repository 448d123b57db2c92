/*
 * Builds video clips either from a JSON description with numbered picture files or from textures
 * already in memory. Load checks the description and tries the first picture; FromFrames takes
 * over a list of textures. Frame serves both kinds and refuses a picture whose size differs from
 * the clip's.
 */
#include "engine/media/VideoClip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// A positive whole number of a description, or nullopt.
std::optional<int64_t> PositiveInteger(const Json& json, const char* key) {
    auto it = json.find(key);
    // A value written with a fraction, such as 2.5, is refused rather than rounded.
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    const int64_t value = it->get<int64_t>();
    if (value < 1) return std::nullopt;
    return value;
}

std::shared_ptr<Texture2D> Decode(const std::string& file) {
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) {
        Log::Error("Video picture: " + bytes.error());
        return nullptr;
    }
    // The stream reads straight from the bytes without copying them, so they must stay alive until
    // the picture is decoded. The 1 passed to IMG_Load_RW makes it close the stream, even when
    // decoding fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        Log::Error("Video picture '" + file + "' cannot be read: " + IMG_GetError());
        return nullptr;
    }
    return Texture2D::FromSurface(surface, file);
}

}  // namespace

std::string VideoClip::FrameName(int64_t index) {
    char name[24];
    // Four digits are a minimum, not a limit: 7 gives "0007" and 12345 gives "12345". The buffer
    // has room for the longest 64-bit number, 20 characters and the terminator.
    std::snprintf(name, sizeof name, "%04lld", static_cast<long long>(index));
    return name;
}

Result<std::shared_ptr<VideoClip>> VideoClip::Load(const std::string& path) {
    auto description = Resources::LoadJson(path + "/clip");
    if (!description) return Failure{"Video clip '" + path + "': " + description.error()};
    const Json& json = *description;
    if (!json.is_object()) return Failure{"Video clip '" + path + "': the description is not an object"};
    auto rate = json.find("frameRate");
    const auto count = PositiveInteger(json, "frameCount");
    const auto width = PositiveInteger(json, "width");
    const auto height = PositiveInteger(json, "height");
    // The test for a missing rate must come first, as the ones after it read through the iterator.
    // The limit of 8192 also makes the later casts to int lossless.
    if (rate == json.end() || !rate->is_number() || !std::isfinite(rate->get<double>()) || rate->get<double>() <= 0 ||
        !count || !width || !height || *width > 8192 || *height > 8192)
        return Failure{"Video clip '" + path +
                       "': needs a positive frameRate and whole positive frameCount, width and height"};
    auto clip = std::shared_ptr<VideoClip>(new VideoClip());
    clip->name_ = path;
    clip->frameRate_ = rate->get<double>();
    clip->frameCount_ = *count;
    clip->width_ = static_cast<int>(*width);
    clip->height_ = static_cast<int>(*height);
    // Decoded only as a trial, so a missing or wrongly sized first picture fails the load. Later
    // pictures are not checked until they are asked for.
    if (!clip->Frame(0)) return Failure{"Video clip '" + path + "': its first picture cannot be shown"};
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromFrames(std::string name, std::vector<std::shared_ptr<Texture2D>> frames,
                                                 double frameRate) {
    // Written as !(frameRate > 0) so that NaN is refused too; a test for <= 0 would let it
    // through. Only the first frame is checked for null here.
    if (frames.empty() || !frames.front() || !(frameRate > 0) || !std::isfinite(frameRate)) return nullptr;
    auto clip = std::shared_ptr<VideoClip>(new VideoClip());
    clip->name_ = std::move(name);
    clip->frameRate_ = frameRate;
    // Count and size are read before the list is moved into the clip.
    clip->frameCount_ = static_cast<int64_t>(frames.size());
    clip->width_ = frames.front()->width();
    clip->height_ = frames.front()->height();
    clip->frames_ = std::move(frames);
    return clip;
}

std::shared_ptr<Texture2D> VideoClip::Frame(int64_t index) const {
    if (index < 0 || index >= frameCount_) return nullptr;
    // An empty list means a clip on disk, which is unambiguous because FromFrames refuses empty
    // lists. Such a picture is loaded and decoded anew on each call and not kept, so asking twice
    // for the same index costs twice.
    std::shared_ptr<Texture2D> picture =
        frames_.empty() ? Decode(name_ + "/" + FrameName(index)) : frames_[static_cast<size_t>(index)];
    if (picture && (picture->width() != width_ || picture->height() != height_)) {
        Log::Error("Video clip '" + name_ + "': picture " + std::to_string(index) + " is not " +
                   std::to_string(width_) + " x " + std::to_string(height_));
        return nullptr;
    }
    return picture;
}

}  // namespace engine
