#include "player/KSaveLoad.h"

#include <charconv>
#include <exception>
#include <memory>

#include "analytics/KAnalyticsController.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Routine.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KSingletoneFacebook.h"

namespace {

const std::vector<DBSaveParameter> kAfterLevelParts = {
    DBSaveParameter::Levels,
    DBSaveParameter::Lives,
    DBSaveParameter::Booster1,
    DBSaveParameter::Booster2,
    DBSaveParameter::Booster3,
    DBSaveParameter::Booster4,
    DBSaveParameter::Booster5,
    DBSaveParameter::Booster6,
    DBSaveParameter::UnlimitedBooster4,
    DBSaveParameter::UnlimitedBooster5,
    DBSaveParameter::UnlimitedBooster6,
    DBSaveParameter::Potion,
    DBSaveParameter::PlayLevelRewardsProgress,
};

bool IsWebBuild() {
    return PlatformInfo::IsFbPlatform();
}

// The stored install version, or the running one on the first start (then stored).
void ReadInstallVersion() {
    const std::string stored = KPlayerPrefs::GetUserInstallVersion();
    if (stored.empty()) {
        KPlayer::SetInstalledVersion();
        KPlayerPrefs::SetUserInstallVersion(std::to_string(KPlayer::installVersion));
        return;
    }
    int32_t version = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), version);
    if (ec != std::errc() || end != stored.data() + stored.size()) {
        KDebug::LogError("Stored install version '" + stored +
                         "' does not read; the running version is used");
        KPlayer::SetInstalledVersion();
        return;
    }
    KPlayer::installVersion = version;
}

}  // namespace

// ---- Saving ----

const std::vector<DBSaveParameter>& KSaveLoad::AfterLevelParts() {
    return kAfterLevelParts;
}

void KSaveLoad::SaveData(const std::string& description, const Parts& parts) {
    KPlayer::lastSaveTime = TimeConverter::ToStoredText(TimeProvider::Current().UtcNow());
    KDebug::Log("SAVING - " + description);
    SaveStarted.Invoke(description, parts);
    if (!recordInstalled) {
        KDebug::Log("SAVING - " + description +
                    ": no record loaded yet, the stored copies are left as they are");
        return;
    }
    const bool send = parts.has_value() && InternetConnectivity::Check();
    KSaveLoad* instance = send ? Instance() : nullptr;
    if (!instance) {
        SaveUserDataOnDevice(Player::GetCurrentLoadedUser());
        return;
    }
    instance->StartCoroutine(instance->SaveRoutine(description, parts));
}

void KSaveLoad::SaveDataAfterLevel(const std::string& description, bool saveOnDeviceOnly) {
    SaveData(description, saveOnDeviceOnly ? Parts() : Parts(kAfterLevelParts));
}

engine::Routine KSaveLoad::SaveRoutine(std::string description, Parts parts) {
    // Built now: the backend gets the parts as they are when the save was made.
    Player::UpdateDictionary dictionary = Player::GetUpdateDataDictionary(*parts);
    // The device first, at once: a quit or a crash while the backend is waited for loses nothing
    // of what the player did. Written again once the call ends, with the state as it is then.
    SaveUserDataOnDevice(Player::GetCurrentLoadedUser());
    if (KDBWebService* service = KDBWebService::Instance()) {
        co_await service->KSavePlayerData(std::move(dictionary), description);
    }
    SaveUserDataOnDevice(Player::GetCurrentLoadedUser());
}

void KSaveLoad::SaveUserDataOnDevice(const Player& player) {
    try {
        KPlayerPrefs::SetUserData(engine::JsonRecord::ToText(player));
        KPlayerPrefs::Save();
    } catch (const std::exception& e) {
        KDebug::LogError(std::string("SAVING - cuvanje na device nije uspelo: ") + e.what());
    }
}

// ---- Loading ----

void KSaveLoad::KeepDamagedCopy(const std::string& text, const std::string& why) {
    KDebug::LogError("LOADING - the device copy of the player record does not read (" + why +
                     "); it is kept under " + KPlayerPrefs::USER_DATA_DAMAGED);
    if (KPlayerPrefs::GetUserDataDamaged().empty()) {
        KPlayerPrefs::SetUserDataDamaged(text);
        KPlayerPrefs::Save();
    }
}

Player KSaveLoad::LoadUserFromDevice() {
    ReadInstallVersion();
    if (const std::string fbid = KPlayerPrefs::GetUserFBID(); !fbid.empty() && !IsWebBuild()) {
        KPlayer::SetPlayerFBID(fbid);
    }
    const std::string text = KPlayerPrefs::GetUserData();
    Player record;
    if (text.empty()) {
        record.ResetPlayerData();
        Player::SetKPlayerClass(record, record, false);
        if (IsWebBuild()) {
            ignoreLocal = true;
            KPlayer::newGame = false;
        } else {
            KPlayer::newGame = true;
        }
        recordInstalled = true;
        SaveData("InstalDevice", std::nullopt);
        if (auto* analytics = KAnalyticsController::Instance()) analytics->EvAppInstall();
        // Only installs that start with this record count attribution milestones.
        KPlayerPrefs::SetUserAppsFlyerStatus(AppsFlyerIOSUserStatus{});
        return record;
    }
    auto parsed = engine::JsonRecord::Parse<Player>(text);
    try {
        if (!parsed.ok()) throw std::runtime_error(parsed.error());
        record = parsed.value();
        KPlayer::newGame = IsWebBuild() ? false : record.newGame;
        Player::SetKPlayerClass(record, record, false);
    } catch (const std::exception& e) {
        KeepDamagedCopy(text, e.what());
        // The player has played here before: not a new installation, and whatever the backend
        // holds is worth more than the fresh record.
        record.ResetPlayerData();
        record.newGame = false;
        Player::SetKPlayerClass(record, record, false);
        KPlayer::newGame = false;
        ignoreLocal = true;
    }
    recordInstalled = true;
    return record;
}

void KSaveLoad::LoadPlayerDataFromStaticMethod() {
    KSaveLoad* instance = Instance();
    if (!instance) return;
    if (!IsWebBuild()) {
        instance->StartCoroutine(instance->LoadPlayerDataMobile());
    } else if (!webLoadRunning) {
        // A failed web load changes scene itself: one at a time keeps the changes from multiplying.
        instance->StartCoroutine(instance->LoadPlayerDataWeb());
    }
}

engine::Routine KSaveLoad::LoadPlayerDataMobile() {
    const Player device = LoadUserFromDevice();
    if (KPlayer::GetPlayerFBID().empty()) KPlayer::SetPlayerFBID("0");
    auto backend = std::make_shared<std::optional<Player>>();
    isUserLoadedFromDB = false;
    KDBWebService* service = KDBWebService::Instance();
    if (service && InternetConnectivity::Check()) {
        if (PlatformInfo::IsAndroid() || !KPlayer::newGame) {
            auto fetched = [this, backend](const Player& copy, bool success) {
                isUserLoadedFromDB = success;
                if (!success) return;
                *backend = copy;
                KPlayer::newGame = false;
            };
            co_await service->KGetPlayerData(fetched);
        } else {
            co_await service->KSetNewPlayer();
        }
    }
    KPlayer::quests = device.quests;
    // The device's side is the live state now, not the copy read before the wait: what the player
    // did meanwhile (a life a level start took, a won level) was saved there and must not be
    // undone by installing the older copy again.
    InstallLoaded(Player::GetCurrentLoadedUser(), *backend);
    Homescreen::userDataLoaded = true;
}

engine::Routine KSaveLoad::LoadPlayerDataWeb() {
    struct Running {
        Running() { webLoadRunning = true; }
        ~Running() { webLoadRunning = false; }
    } running;
    auto backend = std::make_shared<std::optional<Player>>();
    isUserLoadedFromDB = false;
    KDBWebService* service = KDBWebService::Instance();
    if (service && InternetConnectivity::Check()) {
        if (KPlayer::newGame) {
            co_await service->KSetNewPlayer();
        } else if (KPlayer::GetPlayerFBID() != "0") {
            auto fetched = [this, backend](const Player& copy, bool success) {
                isUserLoadedFromDB = success;
                if (success) *backend = copy;
            };
            co_await service->KGetPlayerData(fetched);
        }
    }
    KSingletoneFacebook::Instance().LoadAllFacebookData();
    if (!WebIsdataLoaded()) {
        // Without the backend's copy the web store would start empty and overwrite the saved one
        // on its first upload: the loading scene starts over once the player has read why.
        KDebug::LogError("LOADING - the web record did not arrive from the backend");
        InfoPopupUtil::ShowConnectionProblem();
        auto popupOpen = [] {
            const KSingletonePopupController* popups = KSingletonePopupController::Instance();
            return popups && popups->IsAnyPopupOpened();
        };
        co_await engine::WaitWhile(popupOpen);
        // The web loader that awaits this sees the missing copy and stops; the new scene starts over.
        KSceneLoading::LoadScene("SceneLoadGame");
        co_return;
    }
    if (playerDataFBSave != "null") KPlayerPrefs::SetPrefsForWeb(playerDataFBSave);
    Player device = LoadUserFromDevice();
    // On the web any backend copy that carries a save counts as later than the device's; a record
    // the backend made for a new player carries none, and the device's new player stays.
    device.lastSaveTime = TimeConverter::ToStoredText(engine::DateTime::MinValue);
    KPlayer::quests = device.quests;
    try {
        if (*backend && Player::SaveStamp((*backend)->lastSaveTime) > Player::SaveStamp(device.lastSaveTime)) {
            Player::SetKPlayerClass(**backend, device, true);
        } else {
            Player::SetKPlayerClass(device, device, false);
        }
    } catch (const std::exception& e) {
        KDebug::LogError(std::string("LOADING - installing the player record failed: ") + e.what());
    }
    Homescreen::userDataLoaded = true;
}

void KSaveLoad::InstallLoaded(const Player& device, const std::optional<Player>& backend) {
    auto installBackend = [&] {
        ignoreLocal = false;
        Player::SetKPlayerClass(*backend, device, true);
        SaveUserDataOnDevice(Player::GetCurrentLoadedUser());
    };
    try {
        if (backend && (ignoreLocal ||
                        Player::SaveStamp(backend->lastSaveTime) > Player::SaveStamp(device.lastSaveTime))) {
            installBackend();
        } else {
            Player::SetKPlayerClass(device, device, false);
        }
    } catch (const std::exception& e) {
        KDebug::LogError(std::string("LOADING - installing the player record failed: ") + e.what());
        if (!backend) return;
        try {
            installBackend();
        } catch (const std::exception& again) {
            KDebug::LogError(std::string("LOADING - installing the backend copy failed too: ") +
                             again.what());
        }
    }
}

void KSaveLoad::Debug_LoadDebugUserData() {
    dataIsLoaded = true;
    KPlayer::MakeFakeFriends();
}

Player KSaveLoad::MergeUserFromBinaryAndDB(const Player& userFromDb, const Player& userFromDevice) {
    Player merged = userFromDevice;
    merged.fbID = userFromDb.fbID;
    merged.lives = userFromDb.lives;
    merged.gold = userFromDb.gold;
    merged.potions = userFromDb.potions;
    merged.boosters = userFromDb.boosters;
    merged.preLevelBoosters = userFromDb.preLevelBoosters;
    merged.unlimitedPreLevelBoostersEndTimes = userFromDb.unlimitedPreLevelBoostersEndTimes;
    merged.last5LivesTime = userFromDb.last5LivesTime;
    merged.lastSaveTime = userFromDb.lastSaveTime;
    merged.levelScores = userFromDb.levelScores;
    merged.garden = userFromDb.garden;
    merged.installVersion = userFromDb.installVersion;
    merged.playLevelRewardsProgress = userFromDb.playLevelRewardsProgress;
    return merged;
}

void KSaveLoad::ResetForTests() {
    ignoreLocal = false;
    dataIsLoaded = false;
    recordInstalled = false;
}
