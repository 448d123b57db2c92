#pragma once

#include <string>

#include "player/KPlayerPrefs.h"

namespace PlayerPrefVariables {

// One flag of the signed-in player, false until set.
class PlayerPrefBool {
public:
    explicit PlayerPrefBool(std::string key) : _key(std::move(key)) {}

    bool Get() const { return KPlayerPrefs::GetBool(_key); }
    void Set(bool value) const { KPlayerPrefs::SetBool(_key, value); }
    void Delete() const { KPlayerPrefs::DeleteKey(_key); }

private:
    const std::string _key;
};

}  // namespace PlayerPrefVariables
