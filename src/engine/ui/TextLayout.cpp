/*
 * Breaks styled spans into lines and places the pieces as runs, using font measurements alone.
 * Build resolves a font face per span, cuts the text into words, spaces and breaks, measures them,
 * and gathers them greedily into lines. A second pass aligns each line and joins neighbouring
 * tokens of one span into a run. Tokens refer to their span by index, and the list of faces
 * follows the same order.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

enum class Kind { Word, Space, Break };

struct Token {
    std::string text;
    size_t span;
    Kind kind;
    float width = 0;
};

struct Face {
    FontStyle style;
    int size;
    Font::Metrics metrics;
};

// Bold is bit 1 and italic bit 2, added to the base style: an italic span in bold text gives 3. A
// span can add to the base style but not remove from it.
FontStyle StyleOf(const TextSpan& s, FontStyle base) {
    int bits = static_cast<int>(base);
    if (s.bold) bits |= 1;
    if (s.italic) bits |= 2;
    return static_cast<FontStyle>(bits);
}

// Each span is cut separately, so a token never mixes two looks. "a  b" followed by a line break
// gives a word, one space token holding both spaces, a word and a break.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans) {
    std::vector<Token> out;
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& t = spans[si].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                out.push_back({"\n", si, Kind::Break});
                ++i;
                continue;
            }
            bool space = t[i] == ' ' || t[i] == '\t';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
            out.push_back({t.substr(i, j - i), si, space ? Kind::Space : Kind::Word});
            i = j;
        }
    }
    return out;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextSpan>& spans, const TextSettings& settings) {
    TextLayoutResult result;
    std::vector<Face> faces;
    for (const auto& s : spans) {
        Face f;
        f.style = StyleOf(s, settings.style);
        // Sizes are rounded to whole numbers of at least 1, so 14.6 is measured as 15.
        f.size = std::max(1, static_cast<int>(std::lround(s.size.value_or(settings.fontSize))));
        f.metrics = Font::MetricsOf(settings.family, f.style, f.size);
        faces.push_back(f);
    }
    int baseSize = std::max(1, static_cast<int>(std::lround(settings.fontSize)));
    Font::Metrics baseMetrics = Font::MetricsOf(settings.family, settings.style, baseSize);

    auto tokens = Tokenize(spans);
    for (auto& t : tokens)
        if (t.kind != Kind::Break) t.width = Font::Width(settings.family, faces[t.span].style, faces[t.span].size, t.text);

    // Lines as ranges of tokens.
    std::vector<std::vector<const Token*>> lines(1);
    float x = 0;
    // A width of 0 means the box is unbounded, so nothing wraps.
    bool wrap = settings.wrap && settings.width > 0;
    for (const auto& t : tokens) {
        auto& line = lines.back();
        if (t.kind == Kind::Break) {
            lines.emplace_back();
            x = 0;
            continue;
        }
        // In a box 100 wide, words of 60 and 50 with a space of 5 between them come to 115, so the
        // second word moves down. The line must already hold a word: one that is too wide by
        // itself stays and overflows rather than leaving an empty line above it. Trailing spaces
        // are removed so they do not shift centred or right-aligned text.
        if (t.kind == Kind::Word && wrap && x + t.width > settings.width + 0.01f) {
            bool hasWord = std::any_of(line.begin(), line.end(), [](const Token* p) { return p->kind == Kind::Word; });
            if (hasWord) {
                while (!line.empty() && line.back()->kind == Kind::Space) line.pop_back();
                lines.emplace_back();
                x = 0;
            }
        }
        // Fetched again because emplace_back above may have moved the lines, leaving the earlier
        // reference dangling.
        auto& target = lines.back();
        // The size test lets the first line keep its indentation.
        if (t.kind == Kind::Space && wrap && target.empty() && lines.size() > 1) continue;  // no leading space after a wrap
        target.push_back(&t);
        x += t.width;
    }

    float top = 0;
    float ax = AnchorX(settings.alignment);
    for (const auto& line : lines) {
        float lineHeight = 0, ascent = 0, lineWidth = 0;
        for (const Token* t : line) {
            lineHeight = std::max(lineHeight, faces[t->span].metrics.lineHeight);
            ascent = std::max(ascent, faces[t->span].metrics.ascent);
            lineWidth += t->width;
        }
        // An empty line has no face to measure, so it takes the height of the base font.
        if (line.empty()) lineHeight = baseMetrics.lineHeight, ascent = baseMetrics.ascent;
        lineHeight *= settings.lineSpacing;
        // A line wider than the box gives a negative offset: 120 in a box of 100 starts at -10
        // when centred and at -20 when right-aligned.
        float offset = settings.width > 0 ? (settings.width - lineWidth) * ax : 0;
        float cursor = offset;
        for (size_t i = 0; i < line.size();) {
            size_t span = line[i]->span;
            TextRun run;
            run.style = faces[span].style;
            run.size = faces[span].size;
            run.color = spans[span].color;
            run.x = cursor;
            // Lines up the baselines: with a line ascent of 20, a smaller run with ascent 12 moves
            // down by 8.
            run.y = top + (ascent - faces[span].metrics.ascent);
            run.height = faces[span].metrics.lineHeight;
            while (i < line.size() && line[i]->span == span) {
                run.text += line[i]->text;
                run.width += line[i]->width;
                ++i;
            }
            cursor += run.width;
            bool blank = run.text.find_first_not_of(" \t") == std::string::npos;
            // Blank runs are not emitted, but the cursor has already moved past them, so the gap
            // stays.
            if (!blank) result.runs.push_back(std::move(run));
        }
        result.lineTops.push_back(top);
        result.lineHeights.push_back(lineHeight);
        result.width = std::max(result.width, lineWidth);
        top += lineHeight;
    }
    result.height = top;
    return result;
}

}  // namespace engine
