#pragma once

#include <string>

#include "player/StoredBackendId.h"

// The backend's id of the player's current identity, kept under "PLAYER_UID" and shared by
// everyone who plays on the device.
class UserUniqueId : public StoredBackendId<UserUniqueId> {
public:
    static constexpr const char* kKey = KPlayerPrefs::PLAYER_UID;
    static constexpr bool kPerUser = false;
    static constexpr bool kUseFirstDeviceId = false;

    // The stored id, else the device's id (which is not stored): never empty.
    static std::string Get();
};
