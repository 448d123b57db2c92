#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

// The map an analytics report carries to the sinks: text keys (case-sensitive) in the order they
// were first written; writing a key again replaces its value in place.
class AnalyticsParameters {
public:
    // `None` is an entry without a value (conversion data may hold such entries).
    using None = std::monostate;
    using Value =
        std::variant<int32_t, bool, float, double, engine::DateTime, engine::TimeSpan, std::string, None>;
    using Entry = std::pair<std::string, Value>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries);

    AnalyticsParameters& Set(std::string_view key, Value value);
    // Keeps "abc" a text rather than a boolean.
    AnalyticsParameters& Set(std::string_view key, const char* text) { return Set(key, std::string(text)); }
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The others keep their order; false when the key was not there.
    bool Remove(std::string_view key);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Keys() const;

    // One line for a log: {"lvl": 3, "passed": "True"}.
    std::string ToText() const;
    static std::string ValueText(const Value& value);

    // The one text form the services that take texts get, the same on every machine: whole
    // numbers in decimal, "True"/"False", fractions in the shortest form that reads back as the
    // same number ("4.99", "0.1", "1e+20"), dates as ISO 8601 ("2026-12-28T10:05:00"), time
    // spans as "[-][d.]hh:mm:ss[.fffffff]", the empty text for no value.
    static std::string TextForm(const Value& value);
    static std::string TextForm(double value);
    static std::string TextForm(float value);

    // The text forms some events carry numbers and booleans in.
    static std::string BoolText(bool value) { return value ? "True" : "False"; }

private:
    std::vector<Entry> entries_;
};
