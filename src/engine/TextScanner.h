#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A cursor over text for the small hand-written readers of dates, times and patterns.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    size_t position() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }
    char Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    std::string_view Rest() const { return text_.substr(pos_ < text_.size() ? pos_ : text_.size()); }

    bool Skip(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++pos_;
        return true;
    }
    // Skips one character of `set`; returns it, or '\0' when none matches.
    char SkipAny(std::string_view set) {
        if (AtEnd() || set.find(Peek()) == std::string_view::npos) return '\0';
        return text_[pos_++];
    }
    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++pos_;
    }
    // Case-insensitive match of an ASCII word.
    bool SkipWord(std::string_view word) {
        if (text_.size() - pos_ < word.size() || pos_ > text_.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (Lower(text_[pos_ + i]) != Lower(word[i])) return false;
        }
        pos_ += word.size();
        return true;
    }

    // Reads `min`..`max` decimal digits; returns how many were read (0 when fewer than `min`,
    // leaving the cursor where it was). Stops before overflow of 18 digits.
    int ReadDigits(int64_t& value, int min = 1, int max = 18) {
        size_t start = pos_;
        int64_t v = 0;
        int n = 0;
        while (n < max && !AtEnd() && Peek() >= '0' && Peek() <= '9') {
            v = v * 10 + (Peek() - '0');
            ++pos_;
            ++n;
        }
        if (n < min) {
            pos_ = start;
            return 0;
        }
        value = v;
        return n;
    }

    // A fraction of a second after its separator: up to 7 digits become ticks, more are read and
    // dropped. Returns false when there is no digit.
    bool ReadFractionTicks(int64_t& ticks) {
        int64_t v = 0;
        int n = ReadDigits(v, 1, 7);
        if (n == 0) return false;
        for (int i = n; i < 7; ++i) v *= 10;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
        ticks = v;
        return true;
    }

    // Quoted text ('...' or "...") or one backslash-escaped character of a format pattern: appends
    // it to `out` and returns true; false (and nothing read) for anything else.
    bool TakeLiteral(std::string& out) {
        if (AtEnd()) return false;
        char c = Peek();
        if (c == '\\') {
            ++pos_;
            if (!AtEnd()) out += text_[pos_++];
            return true;
        }
        if (c != '\'' && c != '"') return false;
        ++pos_;
        while (!AtEnd() && Peek() != c) out += text_[pos_++];
        Skip(c);
        return true;
    }

    // The number of times the current character repeats from the cursor.
    int RunLength() const {
        int n = 0;
        while (pos_ + n < text_.size() && text_[pos_ + n] == text_[pos_]) ++n;
        return n;
    }

    static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Appends `value` in decimal with at least `width` digits (a minus sign in front when negative).
inline void AppendPadded(std::string& out, int64_t value, int width) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace engine
