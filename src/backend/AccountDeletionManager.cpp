/*
 * Tracks a deletion request and carries out the local wipe. Answers from the backend, or the
 * stored values, go through MakeData, which replaces data and stores it in the preferences in one
 * step. The queries compare the request's time with the local clock. DeleteData wipes once and
 * sets shoudlDelete, after which pause, loss of focus and quit repeat the wipe.
 */
#include "backend/AccountDeletionManager.h"

#include "backend/api/KDBWebService.h"
#include "engine/App.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KAssetLoader.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "social/network/KSingletoneFacebook.h"

engine::Routine AccountDeletionManager::GetDataDeletionInfo() {
    const int64_t storedTicks = KPlayerPrefs::GetTimeWhenDataDeletionRequested();
    const bool storedFlag = KPlayerPrefs::GetDataDeletionRequested();
    KDBWebService* backend = InternetConnectivity::Check() ? KDBWebService::Instance() : nullptr;
    if (!backend) {
        MakeData(storedTicks, storedFlag);
        co_return;
    }
    // The answer may arrive after the manager is gone, so the callbacks hold a handle and check it
    // instead of using this.
    auto self = handle<AccountDeletionManager>();
    // Named first: g++ 12 frees a capturing closure made inside co_await twice.
    auto loaded = [self](int64_t ticks, bool requested) {
        AccountDeletionManager* manager = self.get();
        if (!manager) return;
        // The stored values are read again here, not taken from the start of the routine, so a
        // request made while the call was under way is kept.
        if (ticks == 0 && !requested)
            manager->MakeData(KPlayerPrefs::GetTimeWhenDataDeletionRequested(),
                              KPlayerPrefs::GetDataDeletionRequested());
        else
            manager->MakeData(ticks, requested);
    };
    co_await backend->GetDataDeletionInfo(loaded);
}

void AccountDeletionManager::RequestDataDeletion(std::function<void(bool)> callback) {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) {
        // With no backend nothing is stored, and an earlier request stays as it was.
        if (callback) callback(false);
        return;
    }
    auto self = handle<AccountDeletionManager>();
    backend->RequestDataDeletion([self, callback](bool accepted, int64_t ticks) {
        // State is updated before the callback, which can therefore query the manager. A refusal
        // is stored too, with the flag false.
        if (AccountDeletionManager* manager = self.get()) manager->MakeData(ticks, accepted);
        if (callback) callback(accepted);
    });
}

void AccountDeletionManager::RequestCancelDataDeletion(std::function<void(bool)> callback) {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) {
        MakeData(0, false);
        if (callback) callback(false);
        return;
    }
    auto self = handle<AccountDeletionManager>();
    backend->RemoveDataDeletionRequest([self, callback](bool accepted) {
        if (AccountDeletionManager* manager = self.get()) manager->MakeData(0, false);
        if (callback) callback(accepted);
    });
}

engine::Routine AccountDeletionManager::DeleteData(std::function<void(bool)> callback) {
    co_await engine::NextFrame();
    DeleteLocalData();
    shoudlDelete = true;
    WipeAgainAtQuit();
    if (callback) callback(true);
}

void AccountDeletionManager::WipeAgainAtQuit() {
    // A non-null quitApp_ means the handler is already registered, so repeated calls add no second
    // one.
    if (quitApp_ || !engine::App::HasCurrent()) return;
    engine::App& app = engine::App::Current();
    if (app.hasShutDown()) return;
    // The store's own quit handler was added when the store was first used, before this one, so
    // this wipe comes after its last save and nothing written since outlives the quit.
    quitApp_ = &app;
    quitToken_ = app.AddQuitHandler([self = handle<AccountDeletionManager>()] {
        if (AccountDeletionManager* manager = self.get()) {
            // Cleared first, so that OnDestroy does not try to remove a handler that has already
            // run.
            manager->quitApp_ = nullptr;
            manager->DeleteLocalData();
        }
    });
}

void AccountDeletionManager::OnDestroy() {
    if (quitApp_ && !quitApp_->hasShutDown()) quitApp_->RemoveHandler(quitToken_);
    quitApp_ = nullptr;
}

void AccountDeletionManager::DeleteLocalData() {
    KSingletoneFacebook& network = KSingletoneFacebook::Instance();
    const std::string& social = KPlayer::myFBUser.fbID;
    // An id of "0" counts as no account, just like an empty one.
    if (network.IsFbLoggedIn() || (!social.empty() && social != "0")) {
        network.CallFBLogOut();
        KPlayer::FBLogoutReset();
        KPlayer::myFBUser = KFBUser();
    }
    // Comes after the logout, so anything that stores in the preferences is wiped as well; Save
    // then makes the removal lasting.
    KPlayerPrefs::DeleteAll();
    KPlayerPrefs::Save();
    KAssetLoader::downloadedAssetBundles.clear();
}

bool AccountDeletionManager::DataDeletionRequested() const {
    return data ? data->DataDeletionRequested() : KPlayerPrefs::GetDataDeletionRequested();
}

engine::DateTime AccountDeletionManager::TimeRequested() const {
    return engine::DateTime(data ? data->TimeRequested() : KPlayerPrefs::GetTimeWhenDataDeletionRequested());
}

// Without a request the time is 0 ticks and the result is huge, so callers check the request flag
// too.
double AccountDeletionManager::Elapsed() const {
    const int64_t now = TimeProvider::Current().Now().Ticks();
    return static_cast<double>(now - TimeRequested().Ticks()) / static_cast<double>(engine::TimeSpan::TicksPerSecond);
}

// Exactly 259,200 seconds still allows cancelling. On day 5, at 432,000 seconds, this is false and
// DataDeleted is false as well.
bool AccountDeletionManager::CanCancelRequest() const {
    return data && data->DataDeletionRequested() && Elapsed() <= timeToCancel;
}

// Judged from the flag and the clock alone; it does not tell whether the wipe has run.
bool AccountDeletionManager::DataDeleted() const {
    return DataDeletionRequested() && Elapsed() > timeToWait;
}

void AccountDeletionManager::OnApplicationPause(bool paused) {
    if (paused && shoudlDelete) DeleteLocalData();
}

void AccountDeletionManager::OnApplicationFocus(bool focused) {
    if (!focused && shoudlDelete) DeleteLocalData();
}
