#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "player/DBSaveParameter.h"
#include "player/ListenerList.h"

// Saving and loading of the player record. So far the entry every change of the player state
// ends in (the save point with its description and the parts the backend is to receive) and the
// web build's saved key-value blob.
class KSaveLoad : public PersistentMonoSingleton<KSaveLoad>, public ISelfInstantiatingMonoSingleton {
public:
    using Parts = std::optional<std::vector<DBSaveParameter>>;

    // A save point: stamps KPlayer::lastSaveTime with the UTC now and announces the save.
    // `parts` none means a device-only save. The device and backend writes of the record join
    // this with the saved player record.
    static void SaveData(const std::string& description, const Parts& parts);

    // Web build: the key-value blob that came with the backend copy ("null" when it had none);
    // empty until the backend copy has arrived.
    std::string playerDataFBSave;

    bool WebIsdataLoaded() const { return !playerDataFBSave.empty(); }

    // Every save point as it starts, with its description and parts (the debug log, tests).
    static inline ListenerList<const std::string&, const Parts&> SaveStarted;
};
