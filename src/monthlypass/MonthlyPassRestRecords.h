#pragma once

#include <optional>
#include <string>

#include "engine/JsonRecord.h"

// The two records the pass store speaks; the player data travels inside them as one JSON text.
namespace MonthlyPass::Logic {

// The reply to a fetch: {"Data": the record's text, "HasData": true} or {"HasData": false}.
struct MonthlyPassPlayerDataQueryResult {
    static constexpr bool JsonMemberNamesAnyCase = true;
    std::optional<std::string> Data;
    bool HasData = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("Data", Data);
        f.field("HasData", HasData);
    }
};

// The body of a save, and the store's reply to it (whose content is not used).
struct MonthlyPassPlayerDataEntry {
    static constexpr bool JsonMemberNamesAnyCase = true;
    std::string PlayerId;
    std::string Data;

    template <class F>
    void JsonFields(F& f) {
        f.field("PlayerId", PlayerId);
        f.field("Data", Data);
    }
};

}  // namespace MonthlyPass::Logic
