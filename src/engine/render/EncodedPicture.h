#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Task.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Pictures that arrive as file bytes (a download, a blob) rather than from assets.
class EncodedPicture {
public:
    // Larger answers are refused before they are decoded.
    static constexpr size_t kMaxBytes = 8u << 20;

    // PNG or JPEG bytes as a texture; nullptr, with the reason logged, for anything else or for
    // bytes that do not decode. Other formats are refused because the bytes come from outside.
    static std::shared_ptr<Texture2D> Decode(std::string_view bytes, std::string name = {});
    // Whether the bytes start like a PNG or a JPEG file.
    static bool LooksLikePngOrJpeg(std::string_view bytes);

    // Fetches `url` and decodes the answer; the task ends with nullptr on any failure (no answer,
    // an error status, bytes that are no picture), which is logged. It never faults.
    static Task<std::shared_ptr<Texture2D>> Download(std::string url, double timeoutSeconds = 30);
};

}  // namespace engine
