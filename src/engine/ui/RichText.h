#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A stretch of text with one look.
struct TextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the component's colour
    std::optional<float> size;   // none: the component's size
};

// The markup subset of UI text: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N>, each
// closed by its end tag (a tag left open lasts to the end). A malformed tag, or an end tag that
// closes nothing, stays as plain text. Everything between <noparse> and </noparse> is plain text.
class RichText {
public:
    static std::vector<TextSpan> Parse(const std::string& text);
    // Text that shows as written inside markup: a name or message that others typed.
    static std::string Escape(const std::string& text);
    // The text with every recognised tag removed.
    static std::string Strip(const std::string& text);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    static std::optional<Color> ParseColor(const std::string& value);
};

}  // namespace engine
