/*
 * Keeps report parameters in a vector searched from the front, which preserves their order and
 * suits small maps. All writes go through Set, so a key occurs at most once, and the lookups rely
 * on that. Values are turned into text in two ways: ValueText quotes them as JSON for the log
 * line, TextForm gives the bare text.
 */
#include "analytics/AnalyticsParameters.h"

#include <algorithm>
#include <charconv>

#include "engine/JsonRecord.h"

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries) {
    // A key repeated in the list keeps its first place and its last value: a=1, b=2, a=3 gives
    // a=3, b=2.
    for (const Entry& entry : entries) Set(entry.first, entry.second);
}

AnalyticsParameters& AnalyticsParameters::Set(std::string_view key, Value value) {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (found != entries_.end())
        found->second = std::move(value);
    else
        entries_.emplace_back(std::string(key), std::move(value));
    return *this;
}

const AnalyticsParameters::Value* AnalyticsParameters::Find(std::string_view key) const {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    // The pointer leads into the vector, so a later Set or Remove may invalidate it.
    return found == entries_.end() ? nullptr : &found->second;
}

bool AnalyticsParameters::Remove(std::string_view key) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
}

std::vector<std::string> AnalyticsParameters::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
}

std::string AnalyticsParameters::ValueText(const Value& value) {
    struct Visitor {
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(float v) const {
            return engine::JsonRecord::Dump(engine::JsonRecord::FloatValue(v));
        }
        std::string operator()(double v) const { return engine::JsonRecord::Dump(engine::Json(v)); }
        std::string operator()(const engine::DateTime& v) const {
            return engine::JsonRecord::Dump(engine::Json(v.ToString()));
        }
        std::string operator()(const engine::TimeSpan& v) const {
            return engine::JsonRecord::Dump(engine::Json(v.ToString()));
        }
        std::string operator()(const std::string& v) const {
            return engine::JsonRecord::Dump(engine::Json(v));
        }
        std::string operator()(None) const { return "null"; }
    };
    return std::visit(Visitor{}, value);
}

std::string AnalyticsParameters::ToText() const {
    std::string text = "{";
    for (const Entry& entry : entries_) {
        // A length above 1 means an entry already follows the brace, so the first gets no comma.
        if (text.size() > 1) text += ", ";
        text += engine::JsonRecord::Dump(engine::Json(entry.first)) + ": " + ValueText(entry.second);
    }
    return text + "}";
}

namespace {
template <class T>
std::string ShortestText(T value) {
    char text[64];
    // The shortest form of a double fits easily in 64 characters. No terminating zero is written,
    // so the end comes from written.ptr.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}
}  // namespace

std::string AnalyticsParameters::TextForm(double value) {
    return ShortestText(value);
}

std::string AnalyticsParameters::TextForm(float value) {
    return ShortestText(value);
}

std::string AnalyticsParameters::TextForm(const Value& value) {
    struct Visitor {
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return BoolText(v); }
        // Stays in the float overload: 0.1f gives "0.1", whereas widened to double it would give
        // "0.10000000149011612".
        std::string operator()(float v) const { return TextForm(v); }
        std::string operator()(double v) const { return TextForm(v); }
        std::string operator()(const engine::DateTime& v) const { return v.ToIsoString(); }
        std::string operator()(const engine::TimeSpan& v) const { return v.ToString(); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(None) const { return {}; }
    };
    return std::visit(Visitor{}, value);
}
