/*
 * Writes quest enumerations as JSON numbers and reads them back from a number or a name. Read
 * branches on the JSON type, and both branches set the output only on success, so a failed read
 * leaves the caller's value as it was.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/JsonRecord.h"

namespace MonthlyPass::Logic {

// The quest enumerations travel as numbers; the delivered configuration may also name them
// ("Gold", "gold"), so reading takes either. N names in value order from 0.
template <class E, size_t N>
struct QuestEnumJson {
    using Underlying = std::underlying_type_t<E>;

    static engine::Json Write(E value) { return static_cast<Underlying>(value); }

    static bool Read(const engine::Json& j, E& out, engine::JsonReadContext& c,
                     const std::array<std::string_view, N>& names) {
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            for (size_t i = 0; i < N; ++i) {
                if (SameIgnoringCase(text, names[i])) {
                    // The position in the list is the value: with "Undefined", "Bronze", "Silver",
                    // "Gold", the text "gold" matches index 3 and gives 3. Reordering the names
                    // would change what is read.
                    out = static_cast<E>(i);
                    return true;
                }
            }
            return c.Fail("'" + text + "' is not a known value");
        }
        Underlying raw{};
        if (!engine::JsonCodec<Underlying>::Read(j, raw, c)) return false;
        out = static_cast<E>(raw);
        return true;
    }

    static bool SameIgnoringCase(std::string_view a, std::string_view b) {
        // Equal lengths keep b[i] in range in the loop below.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) return false;
        }
        return true;
    }
    // Folds A to Z only, independent of the locale; other characters must match exactly.
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

}  // namespace MonthlyPass::Logic
