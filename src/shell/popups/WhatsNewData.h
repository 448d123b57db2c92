#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/JsonRecord.h"

// The what's-new editions a player has been shown by themselves, kept on the device
// ("WHATS_NEW_VERSION") and on the backend.
struct WhatsNewData {
    std::optional<std::vector<int32_t>> collectedVersions;

    // A record from an object, or from a text holding one; none for anything else.
    static std::optional<WhatsNewData> FromJson(const engine::Json& json);
    std::string ToJsonText() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("collectedVersions", collectedVersions);
    }
};
