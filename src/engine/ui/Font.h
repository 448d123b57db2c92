#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Fonts through SDL2_ttf. A family name ("DejaVuSans") is looked up in assets/Fonts, then among
// the system's DejaVu fonts; its bold and italic faces by the usual file suffixes. Sizes are
// in pixels. Without the font file, text is measured by an estimate and not drawn, so layout
// never fails.
class Font {
public:
    static constexpr const char* kDefaultFamily = "DejaVuSans";

    struct Metrics {
        float lineHeight = 0;  // distance between baselines
        float ascent = 0;
    };

    // The open font, or nullptr when its file cannot be found or opened (logged once).
    static TTF_Font* Get(const std::string& family, FontStyle style, int pixelSize);
    static Metrics MetricsOf(const std::string& family, FontStyle style, int pixelSize);
    // Width of one line of UTF-8 text.
    static float Width(const std::string& family, FontStyle style, int pixelSize, const std::string& text);
    // Path of the face's file, or empty.
    static std::string FileOf(const std::string& family, FontStyle style);
    // Closes every font (and SDL2_ttf); tests and shutdown.
    static void CloseAll();
};

}  // namespace engine
