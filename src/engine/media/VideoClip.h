#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A video shipped with the game: numbered pictures played at a frame rate. On disk a clip is a
// folder under assets/Resources holding "clip.json" ({"frameRate": 10, "frameCount": 120,
// "width": 384, "height": 216}) and the pictures "0000.png", "0001.png", ... of that size.
// Pictures are read when they are shown, so a long clip costs one picture of memory.
class VideoClip {
public:
    // Reads the clip's description and checks its first picture. A missing folder, a broken
    // description or an unreadable first picture is a failure naming the clip.
    static Result<std::shared_ptr<VideoClip>> Load(const std::string& path);
    // A clip of pictures already in memory (made in code); the first picture gives the size.
    static std::shared_ptr<VideoClip> FromFrames(std::string name, std::vector<std::shared_ptr<Texture2D>> frames,
                                                 double frameRate);

    const std::string& name() const { return name_; }
    double frameRate() const { return frameRate_; }
    int64_t frameCount() const { return frameCount_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Seconds: the frame count over the frame rate.
    double length() const { return static_cast<double>(frameCount_) / frameRate_; }

    // The pixels of picture `index` (0-based), or nullptr (logged) when it cannot be read or
    // is not of the clip's size.
    std::shared_ptr<Texture2D> Frame(int64_t index) const;
    // The file name of picture `index` inside the clip's folder, without extension.
    static std::string FrameName(int64_t index);

private:
    VideoClip() = default;
    std::string name_;
    double frameRate_ = 0;
    int64_t frameCount_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::shared_ptr<Texture2D>> frames_;  // in-memory clips only
};

}  // namespace engine
