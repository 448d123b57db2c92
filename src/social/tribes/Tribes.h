#pragma once

#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "player/ListenerList.h"
#include "social/tribes/Team.h"

// The player's tribe. For now its start (the web build has none, and switching tribes off
// forgets the player's) and whether the tribes were introduced on the map, which is kept in the
// device-wide record "tribes".
class Tribes : public Singleton<Tribes> {
public:
    void Init();
    // The tribes were introduced to the player: set once and saved.
    void InitializeOnMap();
    // Writes what is kept of the record; its other members join with the tribes.
    void Save() const;

    // The player's team; none until the backend has named one.
    std::optional<std::string> TribeID;
    // The player's tribe; none without one.
    std::optional<Team> MyTribe;
    bool IsInitializedOnMap = false;
    // The player's tribe changed hands; each passes the tribe's record.
    ListenerList<const Team&> OnTribeJoined, OnTribeLeft, OnTribeUpdated, OnTribeChanged;
    int inits = 0;
};
