#pragma once

#include <string>

#include "player/KPlayerPrefs.h"

namespace PlayerPrefVariables {

// One text of the signed-in player; a variable made without a default reads empty until set.
class PlayerPrefString {
public:
    explicit PlayerPrefString(std::string key, std::string defaultValue = "")
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}

    std::string Get() const { return KPlayerPrefs::GetString(_key, _defaultValue); }
    void Set(const std::string& value) const { KPlayerPrefs::SetString(_key, value); }
    void Delete() const { KPlayerPrefs::DeleteKey(_key); }

private:
    const std::string _key;
    const std::string _defaultValue;
};

}  // namespace PlayerPrefVariables
