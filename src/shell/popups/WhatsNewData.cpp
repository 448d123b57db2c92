/*
 * Converts the record of shown editions to and from JSON, rejecting malformed input with an empty
 * result.
 */
#include "shell/popups/WhatsNewData.h"

std::optional<WhatsNewData> WhatsNewData::FromJson(const engine::Json& json) {
    if (json.is_string()) {
        auto inner = engine::JsonRecord::ParseText(json.get<std::string>());
        if (!inner) return std::nullopt;
        // The text inside a JSON string goes through the same checks, so a record quoted more than
        // once is unwrapped too.
        return FromJson(*inner);
    }
    if (!json.is_object()) return std::nullopt;
    auto record = engine::JsonRecord::FromJson<WhatsNewData>(json);
    if (!record) return std::nullopt;
    return *record;
}

std::string WhatsNewData::ToJsonText() const {
    return engine::JsonRecord::ToText(*this);
}
