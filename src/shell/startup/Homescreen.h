#pragma once

// The home screen. For now what the player record's load sets: that a record is installed.
class Homescreen {
public:
    // The player record has been loaded.
    static inline bool userDataLoaded = false;
};
