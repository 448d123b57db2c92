#include "engine/JsonRecord.h"

#include <charconv>

namespace engine {

namespace {

constexpr int kMaxDepth = 512;

// The deepest nesting of arrays and objects, counted outside strings; stops counting past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool JsonReadContext::Fail(std::string_view message) {
    if (failed_) return false;
    failed_ = true;
    std::string path;
    for (const auto& segment : path_) {
        if (!path.empty() && segment.front() != '[') path += '.';
        path += segment;
    }
    error_ = path.empty() ? std::string(message) : path + ": " + std::string(message);
    return false;
}

void JsonReadContext::PushMember(std::string_view name) { path_.emplace_back(name.empty() ? "\"\"" : name); }

void JsonReadContext::PushIndex(size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }

Result<Json> JsonRecord::ParseText(std::string_view text) {
    // The parser itself is not recursive, but copying and destroying values is.
    if (NestingDepth(text) > kMaxDepth) return Failure{"JSON is nested deeper than " + std::to_string(kMaxDepth)};
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& ex) {
        return Failure{std::string("JSON does not parse: ") + ex.what()};
    }
}

std::string JsonRecord::Dump(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json JsonRecord::FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

}  // namespace engine
