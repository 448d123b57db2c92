#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/JsonEnumNames.h"
#include "engine/Result.h"
#include "engine/TimeSpan.h"

namespace engine {

// The JSON value type of the records: members keep the order in which they were written.
using Json = nlohmann::ordered_json;

// Where a read is and the first thing that went wrong, as "garden.upgrades[2].price: expected
// an integer, got string".
class JsonReadContext {
public:
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // Records the first failure with the current path; returns false so codecs can `return Fail(..)`.
    bool Fail(std::string_view message);
    // The name must outlive the read (a member name of the JSON or of the record).
    void PushMember(std::string_view name) { path_.push_back({name, 0, false}); }
    void PushIndex(size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }

    // Member names matched without regard to ASCII letter case, for the record being read and
    // every record inside it.
    bool anyCaseMembers() const { return anyCaseMembers_; }
    void SetAnyCaseMembers(bool value) { anyCaseMembers_ = value; }

private:
    struct Segment {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    std::vector<Segment> path_;
    std::string error_;
    bool failed_ = false;
    bool anyCaseMembers_ = false;
};

// How one C++ type goes to and from JSON. Specialise it for a type that cannot carry a
// JsonFields member:  static Json Write(const T&);  static bool Read(const Json&, T&, JsonReadContext&).
template <class T>
struct JsonCodec;

namespace detail {
struct JsonFieldProbe {
    template <class M>
    void field(std::string_view, M&) {}
    template <class M>
    void nameField(std::string_view, M&) {}
    template <class M>
    void writeOnly(std::string_view, const M&) {}
};
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    JsonEnumNames<E>::names.begin();
};
template <class E>
requires NamedEnum<E> std::string_view EnumName(E value) {
    for (const auto& [name, v] : JsonEnumNames<E>::names)
        if (v == value) return name;
    return {};
}
template <class R>
concept AnyCaseRecord = requires {
    requires R::JsonMemberNamesAnyCase;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&!std::is_same_v<T, std::string>;
template <class T>
concept Unordered = requires {
    typename T::hasher;
};
}  // namespace detail

// A record declares its members once, for both directions:
//
//     struct LevelStats {
//         int32_t pointsCollected = 0;
//         int32_t starsCollected = 0;
//         template <class F> void JsonFields(F& f) {
//             f.field("pointsCollected", pointsCollected);
//             f.field("starsCollected", starsCollected);
//         }
//     };
//
// `f.writeOnly("name", value)` writes a derived value that reading ignores; `f.nameField` writes
// an enumeration with JsonEnumNames as its name. A record with
// `static constexpr bool JsonMemberNamesAnyCase = true;` matches member names in any letter case,
// and so do the records read inside it.
template <class T>
concept JsonRecordType = requires(T& t, detail::JsonFieldProbe& probe) {
    t.JsonFields(probe);
};

class JsonFieldWriter {
public:
    explicit JsonFieldWriter(Json& object) : object_(object) {}
    template <class M>
    void field(std::string_view name, const M& member) {
        object_[std::string(name)] = JsonCodec<M>::Write(member);
    }
    // A value without a name is written as its number, which reads back the same.
    template <class M>
    requires detail::NamedEnum<M>
    void nameField(std::string_view name, const M& member) {
        std::string_view text = detail::EnumName(member);
        if (text.empty())
            field(name, member);
        else
            object_[std::string(name)] = std::string(text);
    }
    template <class M>
    void writeOnly(std::string_view name, const M& value) {
        field(name, value);
    }

private:
    Json& object_;
};

// Missing members and null keep the member as it is (its default); unknown members are never
// looked at; the first member of the wrong type stops the read with a failure.
class JsonFieldReader {
public:
    JsonFieldReader(const Json& object, JsonReadContext& context) : object_(object), context_(context) {}
    template <class M>
    void field(std::string_view name, M& member) {
        if (context_.failed()) return;
        auto it = Find(name);
        if (it == object_.end()) return;
        if (it->is_null() && !detail::IsOptional<M>::value) return;
        context_.PushMember(name);
        JsonCodec<M>::Read(*it, member, context_);
        context_.Pop();
    }
    template <class M>
    void nameField(std::string_view name, M& member) {
        field(name, member);
    }
    template <class M>
    void writeOnly(std::string_view, const M&) {}

private:
    // The exact name first; with any-case matching, the first member that differs only in case.
    Json::const_iterator Find(std::string_view name) const {
        auto it = object_.find(name);
        if (it != object_.end() || !context_.anyCaseMembers()) return it;
        for (it = object_.begin(); it != object_.end(); ++it)
            if (detail::EqualsIgnoringCase(it.key(), name)) return it;
        return object_.end();
    }

    const Json& object_;
    JsonReadContext& context_;
};

// Mapping of records to JSON text and back. Parse failures and wrong types come back as a
// Failure with a message; nothing throws past these functions for bad input.
class JsonRecord {
public:
    template <class T>
    static Json ToJson(const T& value) {
        return JsonCodec<T>::Write(value);
    }
    template <class T>
    static std::string ToText(const T& value, int indent = -1) {
        return Dump(ToJson(value), indent);
    }

    // A fresh T (its defaults) with what the JSON has.
    template <class T>
    static Result<T> FromJson(const Json& json) {
        T out{};
        JsonReadContext context;
        if (!JsonCodec<T>::Read(json, out, context)) return Failure{context.error()};
        return out;
    }
    // Reads over `target`'s current values; `target` is left untouched when the read fails.
    template <class T>
    static Result<void> ReadInto(const Json& json, T& target) {
        T copy = target;
        JsonReadContext context;
        if (!JsonCodec<T>::Read(json, copy, context)) return Failure{context.error()};
        target = std::move(copy);
        return {};
    }
    template <class T>
    static Result<T> Parse(std::string_view text) {
        auto json = ParseText(text);
        if (!json) return Failure{json.error()};
        return FromJson<T>(*json);
    }

    // Text to a JSON value; broken text (or nesting deeper than 512) is a Failure.
    static Result<Json> ParseText(std::string_view text);
    // Never throws: text that is not UTF-8 is replaced, not refused.
    static std::string Dump(const Json& json, int indent = -1);
    // Floats are written with the fewest digits that read back to the same float ("0.1").
    static Json FloatValue(float value);
};

// --- codecs -------------------------------------------------------------------------------

template <>
struct JsonCodec<bool> {
    static Json Write(bool v) { return v; }
    static bool Read(const Json& j, bool& out, JsonReadContext& c) {
        if (!j.is_boolean()) return c.Fail(std::string("expected true or false, got ") + j.type_name());
        out = j.get<bool>();
        return true;
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static Json Write(T v) { return v; }
    static bool Read(const Json& j, T& out, JsonReadContext& c) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(Limits::max())) return OutOfRange(j, c);
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max()))
                    return OutOfRange(j, c);
            } else {
                if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max()))
                    return OutOfRange(j, c);
            }
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            double v = j.get<double>();
            if (v != std::trunc(v)) return c.Fail("expected an integer, got " + j.dump());
            if (v < static_cast<double>(Limits::min()) || v >= std::ldexp(1.0, Limits::digits))
                return OutOfRange(j, c);
            out = static_cast<T>(v);
            return true;
        }
        return c.Fail(std::string("expected an integer, got ") + j.type_name());
    }
    static bool OutOfRange(const Json& j, JsonReadContext& c) {
        return c.Fail("integer " + j.dump() + " is out of range");
    }
};

template <std::floating_point T>
struct JsonCodec<T> {
    static Json Write(T v) {
        if constexpr (std::is_same_v<T, float>) {
            return JsonRecord::FloatValue(v);
        } else {
            return v;
        }
    }
    static bool Read(const Json& j, T& out, JsonReadContext& c) {
        if (!j.is_number()) return c.Fail(std::string("expected a number, got ") + j.type_name());
        double v = j.get<double>();
        if (std::is_same_v<T, float> && std::isfinite(v) &&
            std::fabs(v) > std::numeric_limits<float>::max()) {
            return c.Fail("number " + j.dump() + " is out of range");
        }
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static Json Write(const std::string& v) { return v; }
    static bool Read(const Json& j, std::string& out, JsonReadContext& c) {
        if (!j.is_string()) return c.Fail(std::string("expected a string, got ") + j.type_name());
        out = j.get<std::string>();
        return true;
    }
};

// Enumerations travel as their numbers; one with JsonEnumNames also reads from a name.
template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static Json Write(T v) { return static_cast<Underlying>(v); }
    static bool Read(const Json& j, T& out, JsonReadContext& c) {
        if constexpr (detail::NamedEnum<T>) {
            if (j.is_string()) {
                const auto& text = j.get_ref<const std::string&>();
                for (const auto& [name, value] : JsonEnumNames<T>::names) {
                    if (detail::EqualsIgnoringCase(name, text)) {
                        out = value;
                        return true;
                    }
                }
                return c.Fail("'" + text + "' names no value of the enumeration");
            }
        }
        Underlying raw{};
        if (!JsonCodec<Underlying>::Read(j, raw, c)) return false;
        out = static_cast<T>(raw);
        return true;
    }
};

// ISO 8601 text; a text in the lenient culture forms is accepted too.
template <>
struct JsonCodec<DateTime> {
    static Json Write(const DateTime& v) { return v.ToIsoString(); }
    static bool Read(const Json& j, DateTime& out, JsonReadContext& c) {
        if (!j.is_string()) return c.Fail(std::string("expected a date text, got ") + j.type_name());
        const auto& text = j.get_ref<const std::string&>();
        auto parsed = DateTime::ParseRoundTrip(text);
        if (!parsed) parsed = DateTime::Parse(text);
        if (!parsed) return c.Fail("'" + text + "' is not a date");
        out = *parsed;
        return true;
    }
};

// "[-][d.]hh:mm:ss[.fffffff]".
template <>
struct JsonCodec<TimeSpan> {
    static Json Write(const TimeSpan& v) { return v.ToString(); }
    static bool Read(const Json& j, TimeSpan& out, JsonReadContext& c) {
        if (!j.is_string()) return c.Fail(std::string("expected a time span text, got ") + j.type_name());
        const auto& text = j.get_ref<const std::string&>();
        auto parsed = TimeSpan::Parse(text);
        if (!parsed) return c.Fail("'" + text + "' is not a time span");
        out = *parsed;
        return true;
    }
};

// A raw JSON member is kept as it is.
template <>
struct JsonCodec<Json> {
    static Json Write(const Json& v) { return v; }
    static bool Read(const Json& j, Json& out, JsonReadContext&) {
        out = j;
        return true;
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static Json Write(const std::optional<T>& v) { return v ? JsonCodec<T>::Write(*v) : Json(nullptr); }
    static bool Read(const Json& j, std::optional<T>& out, JsonReadContext& c) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!JsonCodec<T>::Read(j, value, c)) return false;
        out = std::move(value);
        return true;
    }
};

namespace detail {
template <class T, class Items>
Json WriteArray(const Items& items) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(JsonCodec<T>::Write(item));
    return out;
}
// Element i of an array; null keeps the element's default.
template <class T>
bool ReadElement(const Json& array, size_t i, T& item, JsonReadContext& c) {
    c.PushIndex(i);
    bool ok = array[i].is_null() || JsonCodec<T>::Read(array[i], item, c);
    c.Pop();
    return ok;
}
}  // namespace detail

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
    static Json Write(const std::vector<T, A>& v) { return detail::WriteArray<T>(v); }
    static bool Read(const Json& j, std::vector<T, A>& out, JsonReadContext& c) {
        if (!j.is_array()) return c.Fail(std::string("expected an array, got ") + j.type_name());
        std::vector<T, A> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T item{};
            if (!detail::ReadElement(j, i, item, c)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <class T, size_t N>
struct JsonCodec<std::array<T, N>> {
    static Json Write(const std::array<T, N>& v) { return detail::WriteArray<T>(v); }
    static bool Read(const Json& j, std::array<T, N>& out, JsonReadContext& c) {
        if (!j.is_array()) return c.Fail(std::string("expected an array, got ") + j.type_name());
        if (j.size() != N) {
            return c.Fail("expected " + std::to_string(N) + " elements, got " + std::to_string(j.size()));
        }
        std::array<T, N> items{};
        for (size_t i = 0; i < N; ++i) {
            if (!detail::ReadElement(j, i, items[i], c)) return false;
        }
        out = std::move(items);
        return true;
    }
};

// Keys of maps written as JSON member names: text as it is, integers and enumerations in decimal.
template <class K>
struct JsonKey;

template <>
struct JsonKey<std::string> {
    static std::string Write(const std::string& k) { return k; }
    static bool Read(const std::string& text, std::string& out) {
        out = text;
        return true;
    }
};

template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct JsonKey<K> {
    static std::string Write(K k) { return std::to_string(k); }
    static bool Read(const std::string& text, K& out) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }
};

template <class K>
requires std::is_enum_v<K>
struct JsonKey<K> {
    using Underlying = std::underlying_type_t<K>;
    static std::string Write(K k) { return JsonKey<Underlying>::Write(static_cast<Underlying>(k)); }
    static bool Read(const std::string& text, K& out) {
        Underlying raw{};
        if (!JsonKey<Underlying>::Read(text, raw)) return false;
        out = static_cast<K>(raw);
        return true;
    }
};

// Maps become objects. Hashed maps are written in key order so that the same contents always
// give the same text; ordered and insertion-ordered maps keep their own order.
template <detail::MapLike M>
struct JsonCodec<M> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static Json Write(const M& map) {
        Json out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(map.size());
        if constexpr (detail::Unordered<M>) {
            std::vector<const typename M::value_type*> entries;
            entries.reserve(map.size());
            for (const auto& entry : map) entries.push_back(&entry);
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (auto* entry : entries) Append(members, entry->first, entry->second);
        } else {
            for (const auto& [key, value] : map) Append(members, key, value);
        }
        return out;
    }
    // Keys of a map are distinct, so members are appended without the search operator[] does.
    static void Append(Json::object_t& members, const K& key, const V& value) {
        members.emplace_back(JsonKey<K>::Write(key), JsonCodec<V>::Write(value));
    }
    static bool Read(const Json& j, M& out, JsonReadContext& c) {
        if (!j.is_object()) return c.Fail(std::string("expected an object, got ") + j.type_name());
        M items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            c.PushMember(it.key());
            bool ok = JsonKey<K>::Read(it.key(), key) || c.Fail("'" + it.key() + "' is not a valid key");
            V value{};
            ok = ok && (it.value().is_null() || JsonCodec<V>::Read(it.value(), value, c));
            c.Pop();
            if (!ok) return false;
            items[std::move(key)] = std::move(value);
        }
        out = std::move(items);
        return true;
    }
};

template <JsonRecordType T>
struct JsonCodec<T> {
    static Json Write(const T& record) {
        Json out = Json::object();
        JsonFieldWriter writer(out);
        // Writing only reads the members; JsonFields is one non-const template for both directions.
        const_cast<T&>(record).JsonFields(writer);
        return out;
    }
    static bool Read(const Json& j, T& out, JsonReadContext& c) {
        if (!j.is_object()) return c.Fail(std::string("expected an object, got ") + j.type_name());
        const bool outerAnyCase = c.anyCaseMembers();
        if constexpr (detail::AnyCaseRecord<T>) c.SetAnyCaseMembers(true);
        JsonFieldReader reader(j, c);
        out.JsonFields(reader);
        c.SetAnyCaseMembers(outerAnyCase);
        return !c.failed();
    }
};

}  // namespace engine
