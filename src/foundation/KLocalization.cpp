#include "foundation/KLocalization.h"

#include <cstdint>

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Number of characters (code points) of UTF-8 text.
size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Upper case of the lower-case letters of the scripts the game ships (Latin, Greek, Cyrillic);
// anything else is returned unchanged.
char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;  // Latin Extended-A pairs
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Decodes the first code point; `length` is its byte count (0 when the text does not start with
// well-formed UTF-8).
char32_t FirstCodePoint(std::string_view text, size_t& length) {
    length = 0;
    if (text.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = b(0);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > text.size()) return 0;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    length = n;
    return cp;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void UpperFirst(std::string& text) {
    size_t length = 0;
    char32_t cp = FirstCodePoint(text, length);
    if (length == 0) return;
    text.replace(0, length, Encode(ToUpper(cp)));
}

}  // namespace

KLocalization::Table& KLocalization::table() {
    static Table t;
    return t;
}

std::string KLocalization::Get(std::string_view key, bool firstCharUpper) {
    const auto& keys = table().languageKeys;
    auto found = keys.find(std::string(key));
    std::string result;
    if (found == keys.end() || found->second.empty()) {
        result = std::string(key);
    } else if (testReplaceString) {
        result = std::string(CharacterCount(found->second), '*');
    } else {
        result = found->second;
    }
    ReplaceAll(result, "\\\\", "\\");
    ReplaceAll(result, "\\N", "\n");
    ReplaceAll(result, "\\n", "\n");
    ReplaceAll(result, "\\'", "'");
    if (firstCharUpper && CharacterCount(result) > 1) UpperFirst(result);
    return result;
}

void KLocalization::SetTexts(std::string language, std::unordered_map<std::string, std::string> texts) {
    table().activeLanguage = std::move(language);
    table().languageKeys = std::move(texts);
}

const std::string& KLocalization::activeLanguage() {
    return table().activeLanguage;
}
