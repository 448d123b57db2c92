/*
 * Finds, opens and caches font faces, and measures text with them. Get starts SDL_ttf on first
 * use, turns family and style into a path through FileOf, and keeps open faces in a list ordered
 * by recent use. MetricsOf and Width go through Get and fall back to estimates when it returns
 * null. All of them share one State.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <list>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {

struct Open {
    std::string key;
    TTF_Font* font;
};

struct State {
    bool ttfReady = false;
    // Remembers a failed start, so it is logged once and not tried again for each text.
    bool ttfFailed = false;
    std::list<Open> fonts;  // most recently used first
    // Family and style to path. An empty path records a failed search, so the disk is not searched
    // again.
    std::map<std::pair<std::string, int>, std::string> files;
    std::set<std::string> reported;
    // Fonts stay open for the whole run; they close at exit.
    ~State() {
        // Faces have to be closed before TTF_Quit. After CloseAll the list is empty and ttfReady
        // is false, so nothing is closed twice.
        for (auto& f : fonts) TTF_CloseFont(f.font);
        if (ttfReady) TTF_Quit();
    }
};
State& S() {
    static State s;
    return s;
}

constexpr size_t kMaxOpenFonts = 48;
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu";

bool EnsureTtf() {
    auto& s = S();
    if (s.ttfReady) return true;
    if (s.ttfFailed) return false;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        s.ttfFailed = true;
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        return false;
    }
    s.ttfReady = true;
    return true;
}

std::vector<std::string> Suffixes(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return {"-Bold"};
        case FontStyle::Italic: return {"-Oblique", "-Italic"};
        case FontStyle::BoldAndItalic: return {"-BoldOblique", "-BoldItalic"};
        case FontStyle::Normal: break;
    }
    return {""};
}

}  // namespace

std::string Font::FileOf(const std::string& family, FontStyle style) {
    auto& s = S();
    auto key = std::make_pair(family, static_cast<int>(style));
    if (auto it = s.files.find(key); it != s.files.end()) return it->second;
    std::string found;
    // A family is a bare file name; one with a slash or ".." is not searched for and counts as not
    // found.
    if (family.find('/') == std::string::npos && family.find("..") == std::string::npos) {
        std::vector<std::filesystem::path> folders{std::filesystem::path(Paths::AssetsFolder()) / "Fonts", kSystemFolder};
        std::error_code ec;
        for (const auto& folder : folders) {
            for (const auto& suffix : Suffixes(style)) {
                auto candidate = folder / (family + suffix + ".ttf");
                if (std::filesystem::is_regular_file(candidate, ec)) {
                    found = candidate.string();
                    break;
                }
            }
            if (!found.empty()) break;
        }
    }
    // A missing bold or italic face falls back to the normal one, and that path is cached under
    // the styled key. The recursion is one level deep, since the inner call asks for Normal.
    if (found.empty() && style != FontStyle::Normal) found = FileOf(family, FontStyle::Normal);
    s.files[key] = found;
    return found;
}

TTF_Font* Font::Get(const std::string& family, FontStyle style, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::string file = FileOf(family, style);
    auto& s = S();
    if (file.empty()) {
        if (s.reported.insert(family).second) Log::Error("Font '" + family + "' not found; text is not drawn");
        return nullptr;
    }
    std::string key = file + "@" + std::to_string(pixelSize);
    for (auto it = s.fonts.begin(); it != s.fonts.end(); ++it) {
        if (it->key != key) continue;
        // Splicing moves the node to the front without copying it, which keeps the least recently
        // used face at the back.
        if (it != s.fonts.begin()) s.fonts.splice(s.fonts.begin(), s.fonts, it);
        return s.fonts.front().font;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (s.reported.insert(file).second) Log::Error("Cannot open the font '" + file + "': " + TTF_GetError());
        return nullptr;
    }
    s.fonts.push_front({key, font});
    // The 49th face closes the one unused for longest, so a pointer from Get should be asked for
    // again rather than kept.
    if (s.fonts.size() > kMaxOpenFonts) {
        TTF_CloseFont(s.fonts.back().font);
        s.fonts.pop_back();
    }
    return font;
}

Font::Metrics Font::MetricsOf(const std::string& family, FontStyle style, int pixelSize) {
    if (TTF_Font* f = Get(family, style, pixelSize))
        return {static_cast<float>(TTF_FontLineSkip(f)), static_cast<float>(TTF_FontAscent(f))};
    return {pixelSize * 1.17f, pixelSize * 0.93f};
}

float Font::Width(const std::string& family, FontStyle style, int pixelSize, const std::string& text) {
    if (text.empty()) return 0;
    if (TTF_Font* f = Get(family, style, pixelSize)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    size_t chars = 0;
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so "né" is three bytes
    // but two characters; at 20 pixels it is estimated at 2 * 20 * 0.55 = 22.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return static_cast<float>(chars) * pixelSize * 0.55f;
}

void Font::CloseAll() {
    auto& s = S();
    for (auto& f : s.fonts) TTF_CloseFont(f.font);
    s.fonts.clear();
    if (s.ttfReady) TTF_Quit();
    s.ttfReady = false;
}

}  // namespace engine
