#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A regular expression kept with its text (Perl-compatible syntax, case-sensitive, UTF-8). A
// text that does not compile makes a pattern that matches nothing and says why in Error().
class Pattern {
public:
    explicit Pattern(std::string text);
    ~Pattern();
    Pattern(Pattern&&) noexcept;
    Pattern& operator=(Pattern&&) noexcept;
    Pattern(const Pattern& other) : Pattern(other.text_) {}
    Pattern& operator=(const Pattern& other) { return *this = Pattern(other.text_); }

    const std::string& Text() const { return text_; }
    bool IsValid() const { return compiled_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The whole subject matches.
    bool Matches(std::string_view subject) const;
    // Some part of the subject matches; "^" and "$" anchor at its ends.
    bool Finds(std::string_view subject) const;
    // Every match replaced by `replacement`, in which "$1" (or "${1}") stands for a group; the
    // subject unchanged when the pattern is broken or the replacement names a missing group.
    std::string Replace(std::string_view subject, std::string_view replacement) const;

private:
    struct Compiled;
    bool Run(std::string_view subject, bool whole) const;

    std::string text_;
    std::string error_;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace engine
