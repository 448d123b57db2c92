/*
 * Ties an integer entry in KPlayerPrefs to its key and fallback; no current value is cached here,
 * so each read asks the store.
 */
#pragma once

#include <cstdint>
#include <string>

#include "player/KPlayerPrefs.h"

namespace PlayerPrefVariables {

// One integer of the signed-in player.
class PlayerPrefInt {
public:
    PlayerPrefInt(std::string key, int32_t defaultValue)
        : _key(std::move(key)), _defaultValue(defaultValue) {}

    int32_t Get() const { return KPlayerPrefs::GetInt(_key, _defaultValue); }
    // Can be const because the object's own members stay unchanged.
    void Set(int32_t value) const { KPlayerPrefs::SetInt(_key, value); }
    void Delete() const { KPlayerPrefs::DeleteKey(_key); }

private:
    const std::string _key;
    const int32_t _defaultValue;
};

}  // namespace PlayerPrefVariables
