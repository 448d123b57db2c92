/*
 * Reads typed values out of one JSON object of settings. Each getter looks its key up through
 * Find, then converts what it found or falls back to the caller's default, so a badly typed
 * setting gives the default just as an absent one does. The integer getters share WholeNumber,
 * which refuses a value rather than rounding or clamping it.
 */
#include "platform/RemoteSettingsValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

template <class T>
std::optional<T> WholeNumber(const engine::Json& value) {
    using Limits = std::numeric_limits<T>;
    // Must come before the integer test, which is also true for unsigned values: reading a large
    // unsigned number as int64_t would wrap it to a negative.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
        // The upper bound is an exact power of two because the int64_t maximum has no exact
        // double. For int32_t, digits is 31, so 2147483647.0 passes and 2147483648.0 is refused.
        if (v < static_cast<double>(Limits::min()) || v >= std::ldexp(1.0, Limits::digits))
            return std::nullopt;
        return static_cast<T>(v);
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        T out{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The parse must use up the whole text: "12" gives 12, while "12px" stops at the p and is
        // refused.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

}  // namespace

RemoteSettingsValues::RemoteSettingsValues(engine::Json values) {
    if (values.is_object()) values_ = std::move(values);
}

const engine::Json* RemoteSettingsValues::Find(std::string_view key) const {
    auto it = values_.find(key);
    // A JSON null counts as absent, so HasKey is false for it and the getters return their
    // defaults.
    if (it == values_.end() || it->is_null()) return nullptr;
    return &*it;
}

bool RemoteSettingsValues::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int32_t RemoteSettingsValues::GetInt(std::string_view key, int32_t defaultValue) const {
    const engine::Json* value = Find(key);
    return value ? WholeNumber<int32_t>(*value).value_or(defaultValue) : defaultValue;
}

int64_t RemoteSettingsValues::GetLong(std::string_view key, int64_t defaultValue) const {
    const engine::Json* value = Find(key);
    return value ? WholeNumber<int64_t>(*value).value_or(defaultValue) : defaultValue;
}

bool RemoteSettingsValues::GetBool(std::string_view key, bool defaultValue) const {
    const engine::Json* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_boolean()) return value->get<bool>();
    if (!value->is_string()) return defaultValue;
    std::string text = value->get<std::string>();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

std::string RemoteSettingsValues::GetString(std::string_view key, const std::string& defaultValue) const {
    const engine::Json* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_string()) return value->get<std::string>();
    return engine::JsonRecord::Dump(*value);
}

}  // namespace platform
