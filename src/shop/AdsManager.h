#pragma once

#include <cstdint>

#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The advertisement manager. For now its start: whether advertisements can show on this
// platform and the rewarded videos watched today.
class AdsManager : public PersistentMonoSingleton<AdsManager>, public ISelfInstantiatingMonoSingleton {
public:
    // Once, from the start-up; a second call changes nothing.
    void Init();

    bool initialized = false;
    // The platform allows advertisements (never on the desktop, the web build or the PC
    // emulation).
    bool adsAvailable = false;
    int32_t rewardedWatchedToday = 0;
};
