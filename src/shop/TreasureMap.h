#pragma once

#include "foundation/Singleton.h"

// The treasure-map event. For now its start-up entry; the event's map and rewards join with
// the shop's events.
class TreasureMap : public Singleton<TreasureMap> {
public:
    // Once per process, from the start-up.
    static void Init() { Instance().initialized = true; }

    bool initialized = false;
};
