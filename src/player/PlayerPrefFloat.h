/*
 * Binds one KPlayerPrefs key to a fallback float, so callers read, write and delete the entry
 * without repeating either.
 */
#pragma once

#include <string>

#include "player/KPlayerPrefs.h"

namespace PlayerPrefVariables {

// One float of the signed-in player.
class PlayerPrefFloat {
public:
    PlayerPrefFloat(std::string key, float defaultValue)
        : _key(std::move(key)), _defaultValue(defaultValue) {}

    float Get() const { return KPlayerPrefs::GetFloat(_key, _defaultValue); }
    void Set(float value) const { KPlayerPrefs::SetFloat(_key, value); }
    void Delete() const { KPlayerPrefs::DeleteKey(_key); }

private:
    const std::string _key;
    // Passed along on every read; constructing the object stores nothing.
    const float _defaultValue;
};

}  // namespace PlayerPrefVariables
