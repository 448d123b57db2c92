#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "player/DBSaveParameter.h"
#include "player/ListenerList.h"
#include "player/Player.h"

// Saving and loading of the player record. The device copy is always the whole record and is
// written on every save; the backend receives only the parts a save names, and owns gold. At
// start-up the device copy and the backend copy are compared by their save stamps and the
// session runs on the later one.
//
// Until a load has installed a record, saves leave both stored copies alone: the live state is
// still the initial one and must not replace what is stored.
class KSaveLoad : public PersistentMonoSingleton<KSaveLoad>, public ISelfInstantiatingMonoSingleton {
public:
    using Parts = std::optional<std::vector<DBSaveParameter>>;

    // The backend copy was fetched in the current load.
    bool isUserLoadedFromDB = false;
    // Web build: the key-value blob that came with the backend copy ("null" when it had none);
    // empty until the backend copy has arrived.
    std::string playerDataFBSave;
    // The next mobile load takes a fetched backend copy whatever the stamps say.
    static inline bool ignoreLocal = false;
    static inline bool dataIsLoaded = false;
    // A load has installed a record into KPlayer.
    static inline bool recordInstalled = false;
    // A web load is under way (the scene switcher starts no second one).
    static inline bool webLoadRunning = false;

    // Stamps the save time and writes the whole record to the device before this returns; online
    // and with parts, sends them to the backend and writes the device copy again once the call
    // has ended.
    static void SaveData(const std::string& description, const Parts& parts);
    // The save after a won level, with the after-level parts (none with saveOnDeviceOnly).
    static void SaveDataAfterLevel(const std::string& description, bool saveOnDeviceOnly = false);
    static const std::vector<DBSaveParameter>& AfterLevelParts();
    // Writes the record under "userData" and flushes the store; a failure is logged.
    static void SaveUserDataOnDevice(const Player& player);

    // Reads the device copy and installs it. A new installation gets a new player's record; a
    // copy that does not read is kept aside under "userDataDamaged" and the player starts from a
    // new record, with a fetched backend copy preferred whatever the stamps.
    Player LoadUserFromDevice();
    static void LoadPlayerDataFromStaticMethod();
    // The start-up load: device copy, then the backend copy when online, then the later of the two.
    engine::Routine LoadPlayerDataMobile();
    // The web build's start-up load, once the social login has named the player: the backend
    // copy (or a new player's registration) with the web key-value store, then the later of it
    // and the device copy, with nothing written back to the device. Without the backend's copy
    // (WebIsdataLoaded false at the end) it shows the connection problem and, once that is
    // closed, sends the game back to the loading scene.
    engine::Routine LoadPlayerDataWeb();
    bool WebIsdataLoaded() const { return !playerDataFBSave.empty(); }
    void Debug_LoadDebugUserData();
    // Economy, scores and garden from the backend copy; the rest from the device copy.
    static Player MergeUserFromBinaryAndDB(const Player& userFromDb, const Player& userFromDevice);

    // Every save point as it starts, with its description and parts (the debug log, tests).
    static inline ListenerList<const std::string&, const Parts&> SaveStarted;

    static void ResetForTests();

private:
    engine::Routine SaveRoutine(std::string description, Parts parts);
    static void Save(const std::string& description, const Parts& parts, bool online);
    // Keeps a device copy that did not read; the first one kept is never replaced.
    static void KeepDamagedCopy(const std::string& text, const std::string& why);
    void InstallLoaded(const Player& device, const std::optional<Player>& backend);
};
