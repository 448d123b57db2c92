/*
 * Parses JSON text into an ordered value tree and provides the non-template helpers that the
 * record codecs rely on. ParseText lets the library's event parser drive a builder, which keeps a
 * stack of open containers and puts each value into the innermost one. A callback that returns
 * false stops the parse, and its message comes back as a Failure. The remaining functions compare
 * names, build error paths, print values and prepare floats for printing.
 */
#include "engine/JsonRecord.h"

#include <charconv>
#include <unordered_map>

namespace engine {

namespace {

constexpr size_t kMaxDepth = 512;

// Builds an insertion-ordered value in linear time. The stock builder finds each new member
// by a linear search of its object, which makes large objects (level tables, score maps)
// quadratic. Duplicate names are merged at the end of their object: the first position, the
// last value, as the stock builder does.
class OrderedBuilder {
public:
    using string_t = Json::string_t;

    explicit OrderedBuilder(Json& root) : root_(root) {}
    const std::string& error() const { return error_; }

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(Json::number_integer_t v) { return Add(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
    bool number_float(Json::number_float_t v, const string_t&) { return Add(v); }
    bool string(string_t& v) { return Add(std::move(v)); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    // The value arrives in a later callback, so the member starts as null and slot_ remembers
    // where it belongs. Nothing else is appended to this object before that value is placed, which
    // keeps the pointer valid.
    bool key(string_t& name) {
        auto& members = stack_.back()->get_ref<Json::object_t&>();
        members.emplace_back(std::move(name), nullptr);
        slot_ = &members.back().second;
        return true;
    }
    bool end_object() {
        // Merging waits until the object is complete, when no child is open and so no pointer in
        // stack_ leads into the members being moved.
        MergeDuplicates(stack_.back()->get_ref<Json::object_t&>());
        stack_.pop_back();
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error_ = ex.what();
        return false;
    }

private:
    // Stores a value in the root, the open array or the slot of the last key, and returns its
    // final address for Open to push. Only the innermost container grows, so addresses in stack_
    // stay valid: a growing array may move its finished elements, but never an open one.
    Json* Place(Json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.get_ref<Json::array_t&>().push_back(std::move(value));
            return &top.get_ref<Json::array_t&>().back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json&& container) {
        // The check precedes the push, so 512 containers may be open at once and the 513th is
        // refused.
        if (stack_.size() >= kMaxDepth) {
            error_ = "JSON is nested deeper than " + std::to_string(kMaxDepth);
            return false;
        }
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    static void MergeDuplicates(Json::object_t& members) {
        if (members.size() < 2) return;
        // ordered_map's operator[] looks up names; positions go through iterators.
        auto at = [&members](size_t i) -> Json::object_t::value_type& {
            return *(members.begin() + static_cast<ptrdiff_t>(i));
        };
        // The dropped entry is only marked, which keeps the positions of the others stable during
        // the search. For {"a":1,"b":2,"a":3} position 0 takes the 3 and position 2 is marked,
        // leaving a = 3, b = 2.
        auto merge = [&](size_t keep, size_t drop) {
            at(keep).second = std::move(at(drop).second);
            at(drop).second = Json(Json::value_t::discarded);
        };
        bool merged = false;
        // Small objects are compared pair by pair, at most 28 comparisons for 8 members, which
        // avoids building a hash table for each of them.
        if (members.size() <= 8) {
            for (size_t i = 1; i < members.size(); ++i) {
                for (size_t k = 0; k < i; ++k) {
                    if (!at(k).second.is_discarded() && at(k).first == at(i).first) {
                        merge(k, i);
                        merged = true;
                        break;
                    }
                }
            }
        } else {
            // The views point into the member names themselves. That holds because merge changes
            // only values, and the members are not rebuilt until this table is gone.
            std::unordered_map<std::string_view, size_t> first;
            first.reserve(members.size());
            for (size_t i = 0; i < members.size(); ++i) {
                auto [it, fresh] = first.emplace(at(i).first, i);
                if (!fresh) {
                    merge(it->second, i);
                    merged = true;
                }
            }
        }
        if (!merged) return;
        // One pass copies the survivors in order, so the cost stays linear however many entries
        // were dropped.
        Json::object_t kept;
        for (auto& member : members) {
            if (!member.second.is_discarded()) kept.emplace_back(member.first, std::move(member.second));
        }
        members.swap(kept);
    }

    Json& root_;
    std::vector<Json*> stack_;
    Json* slot_ = nullptr;
    std::string error_;
};

}  // namespace

namespace detail {
// Folds only A to Z, independent of the locale: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q'. Other
// bytes must match exactly, so accented letters in UTF-8 are not folded.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace detail

// Later calls change nothing, so the message names the first cause. The path is built from the
// segments pushed at this moment, so a codec must call this before they are popped. An index
// followed by a member reads "[3].id".
bool JsonReadContext::Fail(std::string_view message) {
    if (failed_) return false;
    failed_ = true;
    std::string path;
    for (const auto& segment : path_) {
        if (segment.isIndex) {
            path += '[';
            path += std::to_string(segment.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            // An empty member name is shown as a pair of quotes, since it would otherwise vanish
            // from the path.
            path += segment.name.empty() ? std::string_view("\"\"") : segment.name;
        }
    }
    error_ = path.empty() ? std::string(message) : path + ": " + std::string(message);
    return false;
}

Result<Json> JsonRecord::ParseText(std::string_view text) {
    // The parser is not recursive, but copying and destroying values is: the builder bounds the depth.
    Json root;
    OrderedBuilder builder(root);
    try {
        // The end pointer is passed explicitly, so the text needs no terminating zero. Anything
        // but whitespace after the first complete value is a parse error.
        if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
            return Failure{"JSON does not parse: " +
                           (builder.error().empty() ? std::string("incomplete") : builder.error())};
        }
    } catch (const std::exception& ex) {
        return Failure{std::string("JSON does not parse: ") + ex.what()};
    }
    return root;
}

std::string JsonRecord::Dump(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// JSON has no NaN or infinity, so these become null, which a record's field reader skips for a
// plain float member. Other values go through their shortest float text: 0.1f widened directly
// would print as 0.10000000149011612, whereas reading "0.1" back as a double prints as 0.1.
Json JsonRecord::FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

}  // namespace engine
