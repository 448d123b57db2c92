/*
 * Splits marked-up text into spans of one style each. Parse walks the text once, adding characters
 * to the current span. A recognised start tag saves the style on a stack and changes it, and the
 * matching end tag restores it. Strip joins the text of those spans, and Escape wraps characters
 * so that Parse gives them back unchanged.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <map>

namespace engine {

namespace {

// The digit's value from 0 to 15 in either case, or -1 for any other character.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Tag {
    std::string name;   // "b", "i", "color", "size"
    std::string value;  // after '='
    bool closing = false;
};

// Reads a tag starting at text[pos] == '<'; returns its length or 0 when it is not one.
size_t ReadTag(const std::string& text, size_t pos, Tag& tag) {
    // The tag runs to the next '>' whatever lies between. In "a < b <i>c</i>" the first '<' yields
    // the body " b <i", which is no known name, so only that one character becomes text and the i
    // tag is still found.
    size_t end = text.find('>', pos);
    if (end == std::string::npos) return 0;
    std::string body = text.substr(pos + 1, end - pos - 1);
    if (body.empty()) return 0;
    tag = {};
    if (body[0] == '/') {
        tag.closing = true;
        body.erase(0, 1);
    }
    auto eq = body.find('=');
    tag.name = body.substr(0, eq);
    if (eq != std::string::npos) tag.value = body.substr(eq + 1);
    for (auto& c : tag.name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // One pair of matching quotes is dropped, so "red" in quotes and bare red mean the same. The
    // size check keeps a lone quote from counting as both ends.
    if (!tag.value.empty() && (tag.value.front() == '"' || tag.value.front() == '\'') && tag.value.size() >= 2 &&
        tag.value.back() == tag.value.front())
        tag.value = tag.value.substr(1, tag.value.size() - 2);
    bool known = tag.name == "b" || tag.name == "i" || tag.name == "color" || tag.name == "size";
    if (!known) return 0;
    // A colour or size start tag needs a value, and an end tag must not have one.
    if (!tag.closing && (tag.name == "color" || tag.name == "size") && tag.value.empty()) return 0;
    if (tag.closing && !tag.value.empty()) return 0;
    return end - pos + 1;
}

// A start tag waiting for its end, with the style to go back to. The saved style's text is empty,
// so restoring it repeats nothing.
struct Open {
    Tag tag;
    TextSpan styleBefore;
};

}  // namespace

std::optional<Color> RichText::ParseColor(const std::string& value) {
    static const std::map<std::string, Color> names{
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},         {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},       {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') {
        std::string lower;
        for (char c : value) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto it = names.find(lower); it != names.end()) return it->second;
        return std::nullopt;
    }
    std::string hex = value.substr(1);
    // Every digit is checked before any is combined, so `byte` below never works with -1.
    for (char c : hex)
        if (Hex(c) < 0) return std::nullopt;
    // Each short digit is doubled: #F80 becomes FF8800. Without an alpha pair the colour is
    // opaque.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(Hex(hex[i]) * 16 + Hex(hex[i + 1])); };
    return Color::FromRGBA8(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
}

std::vector<TextSpan> RichText::Parse(const std::string& text) {
    std::vector<TextSpan> spans;
    std::vector<Open> open;
    TextSpan current;
    // Ends the current span but keeps its style. Empty text makes no span, so a start tag followed
    // at once by its end tag leaves nothing behind.
    auto flush = [&] {
        if (current.text.empty()) return;
        spans.push_back(current);
        current.text.clear();
    };
    size_t i = 0;
    static const std::string kNoParse = "<noparse>", kNoParseEnd = "</noparse>";
    while (i < text.size()) {
        // Tested before ordinary tags, and only in lower case. The inner text joins the current
        // span in its present style, and without an end marker the rest of the text is taken as
        // plain.
        if (text.compare(i, kNoParse.size(), kNoParse) == 0) {
            const size_t start = i + kNoParse.size();
            const size_t end = text.find(kNoParseEnd, start);
            current.text += text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            i = end == std::string::npos ? text.size() : end + kNoParseEnd.size();
            continue;
        }
        Tag tag;
        size_t len = text[i] == '<' ? ReadTag(text, i, tag) : 0;
        bool applied = false;
        if (len) {
            if (!tag.closing) {
                // The new style starts as a copy of the current one, so nested tags add up: an i
                // tag inside b gives bold italic.
                TextSpan next = current;
                next.text.clear();
                bool ok = true;
                if (tag.name == "b") next.bold = true;
                if (tag.name == "i") next.italic = true;
                if (tag.name == "color") {
                    auto c = ParseColor(tag.value);
                    ok = c.has_value();
                    next.color = c;
                }
                if (tag.name == "size") {
                    try {
                        size_t used = 0;
                        float v = std::stof(tag.value, &used);
                        // The whole value must be a positive number: "12px" stops after two
                        // characters and is refused. stof throws on text that is no number or out
                        // of range, and the tag then stays as text.
                        ok = used == tag.value.size() && v > 0;
                        next.size = v;
                    } catch (const std::exception&) {
                        ok = false;
                    }
                }
                if (ok) {
                    flush();
                    TextSpan before = current;
                    before.text.clear();
                    open.push_back({tag, before});
                    current = next;
                    applied = true;
                }
            } else if (!open.empty() && open.back().tag.name == tag.name) {
                flush();
                current = open.back().styleBefore;
                open.pop_back();
                applied = true;
            }
        }
        if (applied) {
            i += len;
        } else {
            current.text += text[i++];
        }
    }
    flush();
    return spans;
}

std::string RichText::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Only '<' can begin a tag, so wrapping that character alone is enough, and the rest is
        // copied as it is.
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (const auto& s : Parse(text)) out += s.text;
    return out;
}

}  // namespace engine
