#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"

namespace engine {

class Texture2D;

// White pictures of text runs, kept while they are drawn again (least recently used go first).
// Text is tinted by vertex colour, so one picture serves every colour.
class TextTextureCache {
public:
    // nullptr when the font is missing or the text is empty.
    static std::shared_ptr<Texture2D> Get(const std::string& family, FontStyle style, int pixelSize, const std::string& text);
    static size_t size();
    static void Clear();
};

}  // namespace engine
