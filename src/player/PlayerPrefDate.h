#pragma once

#include <string>

#include "player/KPlayerPrefs.h"

namespace PlayerPrefVariables {

// One date of the signed-in player; the minimum date-time until set.
class PlayerPrefDate {
public:
    explicit PlayerPrefDate(std::string key) : _key(std::move(key)) {}

    engine::DateTime Get() const { return KPlayerPrefs::GetDate(_key); }
    void Set(engine::DateTime value) const { KPlayerPrefs::SetDate(_key, value); }
    void Delete() const { KPlayerPrefs::DeleteKey(_key); }

private:
    const std::string _key;
};

}  // namespace PlayerPrefVariables
