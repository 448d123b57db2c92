/*
 * Renders text runs to white textures and keeps the latest 1024. Get looks up a key in the index,
 * and a hit moves its entry to the front of the list. A miss renders the run, adds it at the front
 * and drops the entry at the back when the list is over capacity. List and index must change
 * together.
 */
#include "engine/ui/TextTextureCache.h"

#include <SDL_ttf.h>

#include <list>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr size_t kCapacity = 1024;

struct Entry {
    // Repeated here so that eviction can find the matching index entry.
    std::string key;
    std::shared_ptr<Texture2D> texture;
};
struct State {
    std::list<Entry> order;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::shared_ptr<Texture2D> TextTextureCache::Get(const std::string& family, FontStyle style, int pixelSize,
                                                 const std::string& text) {
    if (text.empty()) return nullptr;
    auto& s = S();
    // The separators keep fields apart: without them style 1 with size 12 and style 11 with size 2
    // would both read 112.
    std::string key = family + '\x1f' + std::to_string(static_cast<int>(style)) + '\x1f' + std::to_string(pixelSize) +
                      '\x1f' + text;
    if (auto it = s.index.find(key); it != s.index.end()) {
        // Splicing relinks the node without copying it, so the iterator held in the index stays
        // valid.
        s.order.splice(s.order.begin(), s.order, it->second);
        return it->second->texture;
    }
    TTF_Font* font = Font::Get(family, style, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    auto texture = Texture2D::FromSurface(surface, "text:" + text);
    if (!texture) return nullptr;
    s.order.push_front({key, texture});
    s.index[key] = s.order.begin();
    if (s.order.size() > kCapacity) {
        // The index entry goes first, since its key is read from the list entry.
        s.index.erase(s.order.back().key);
        s.order.pop_back();
    }
    return texture;
}

size_t TextTextureCache::size() { return S().order.size(); }

void TextTextureCache::Clear() {
    S().order.clear();
    S().index.clear();
}

}  // namespace engine
