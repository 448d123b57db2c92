#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct TextSettings {
    std::string family = Font::kDefaultFamily;
    float fontSize = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float width = 0;  // the box's width: wrapping and horizontal alignment
};

// A piece of one line with one look, placed in the text block (origin top-left, y down).
struct TextRun {
    std::string text;
    FontStyle style = FontStyle::Normal;
    int size = 14;
    std::optional<Color> color;
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    std::vector<float> lineTops;  // top of each line
    std::vector<float> lineHeights;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

// Breaks styled text into lines (at spaces when wrapping, always at line breaks) and places
// each run. Measurements come from the fonts, never from a renderer.
class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextSpan>& spans, const TextSettings& settings);
};

}  // namespace engine
