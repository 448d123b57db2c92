#pragma once

#include <string>

#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// Saving and loading of the player record. So far only the web build's saved key-value blob.
class KSaveLoad : public PersistentMonoSingleton<KSaveLoad>, public ISelfInstantiatingMonoSingleton {
public:
    // Web build: the key-value blob that came with the backend copy ("null" when it had none);
    // empty until the backend copy has arrived.
    std::string playerDataFBSave;

    bool WebIsdataLoaded() const { return !playerDataFBSave.empty(); }
};
