#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"

// The static player state. So far the player's own social id and the install date with the
// retention days it is computed from; the rest of the state joins it with the player-state work.
class KPlayer {
public:
    // The signed-in social id of the player; "0" while signed out.
    static const std::string& GetPlayerFBID();
    // Does nothing on the web build, where the social-network wrapper owns the id.
    static void SetPlayerFBID(const std::string& id);

    // Whole days from the account's creation to the backend's clock; -1 while not known.
    static inline int32_t retensionDay = -1;
    // Set from the key-value store during loading.
    static inline engine::DateTime installDate = engine::DateTime::MinValue;

    static void ResetForTests();

private:
    static inline std::string fbID = "0";
};
