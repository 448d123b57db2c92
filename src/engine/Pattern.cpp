/*
 * Wraps PCRE2: the constructor compiles the text once, and matching and replacing reuse the
 * result. A failed compile leaves compiled_ null and the reason in error_, which the other methods
 * check for before calling the library. Matches and Finds share Run and differ only in anchoring.
 */
#include "engine/Pattern.h"

// Must come before the include, as it selects the 8-bit functions behind the generic names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine {

// Owns the compiled code; freeing a null code does nothing.
struct Pattern::Compiled {
    pcre2_code* code = nullptr;
    ~Compiled() { pcre2_code_free(code); }
};

Pattern::Pattern(std::string text) : text_(std::move(text)) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), PCRE2_UTF,
                                     &errorCode, &errorOffset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        error_ = "bad pattern \"" + text_ + "\" at " + std::to_string(errorOffset) + ": " +
                 reinterpret_cast<const char*>(message);
        return;
    }
    compiled_ = std::make_unique<Compiled>();
    compiled_->code = code;
}

// Defaulted here because unique_ptr needs the complete Compiled type to delete it.
Pattern::~Pattern() = default;
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;

bool Pattern::Matches(std::string_view subject) const {
    return Run(subject, true);
}
bool Pattern::Finds(std::string_view subject) const {
    return Run(subject, false);
}

std::string Pattern::Replace(std::string_view subject, std::string_view replacement) const {
    if (!compiled_) return std::string(subject);
    // The overflow option makes a short buffer report the needed length instead of just failing.
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    // An empty view may hold no pointer at all, which the library refuses.
    const char* text = subject.empty() ? "" : subject.data();
    const char* with = replacement.empty() ? "" : replacement.data();
    // A guess that often avoids a second pass: 100 bytes of subject get 166.
    std::string out(subject.size() + subject.size() / 2 + 16, '\0');
    // A first try too short reports the length it needs; the second has room for it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int result =
            pcre2_substitute(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text), subject.size(), 0, options,
                             nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(with), replacement.size(),
                             reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (result >= 0) {
            // On success length excludes the terminating zero, so this trims the unused rest.
            out.resize(length);
            return out;
        }
        if (result != PCRE2_ERROR_NOMEMORY) break;
        out.assign(length, '\0');
    }
    return std::string(subject);
}

// For "b+", the subject "abbc" passes with whole false and fails with it true; "bb" passes both.
bool Pattern::Run(std::string_view subject, bool whole) const {
    if (!compiled_) return false;
    // Created per call, so calls on the same pattern share no match results.
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
    if (!data) return false;
    // Invalid UTF-8 in the subject is a failed match (a negative result), never a crash.
    const int result =
        pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                    whole ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0, data, nullptr);
    pcre2_match_data_free(data);
    return result >= 0;
}

}  // namespace engine
