#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"

namespace platform {

// One configuration of the remote settings service: values by key, read by type. A read names
// its default, which comes back when the key is absent or its value does not read as the type.
//
// Int and Long take whole JSON numbers in range, or text holding one; Bool takes true/false, or
// the texts "true"/"false" in any case; Text takes strings as they stand and any other value
// (an array, an object, a number) as its JSON text.
class RemoteSettingsValues {
public:
    RemoteSettingsValues() = default;
    // Anything other than an object gives an empty configuration.
    explicit RemoteSettingsValues(engine::Json values);

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    int64_t GetLong(std::string_view key, int64_t defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, const std::string& defaultValue) const;

    const engine::Json& json() const { return values_; }

private:
    const engine::Json* Find(std::string_view key) const;

    engine::Json values_ = engine::Json::object();
};

}  // namespace platform
