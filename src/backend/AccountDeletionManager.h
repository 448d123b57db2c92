#pragma once

#include <functional>
#include <optional>

#include "backend/AccountDeletionData.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The player's request to have their data deleted: the backend records it, the player may
// cancel it for 3 days, and after 10 days the game wipes what it keeps on the device.
class AccountDeletionManager : public PersistentMonoSingleton<AccountDeletionManager>,
                               public ISelfInstantiatingMonoSingleton {
public:
    static constexpr double timeToCancel = 259200;  // 3 days
    static constexpr double timeToWait = 864000;    // 10 days

    // None until the status has been loaded.
    std::optional<AccountDeletionData> data;
    // The local wipe has run; it runs again whenever the application is paused or loses focus,
    // and once more at quit after the store's last save.
    bool shoudlDelete = false;

    // Loads the status: the stored one offline, else the backend's, unless the backend says
    // "no request" (0, false), which never overrides a stored request.
    engine::Routine GetDataDeletionInfo();
    void RequestDataDeletion(std::function<void(bool)> callback);
    // Forgets the request on the device whatever the backend answers.
    void RequestCancelDataDeletion(std::function<void(bool)> callback);
    // One frame later: the local wipe, then the callback with true.
    engine::Routine DeleteData(std::function<void(bool)> callback);
    void DeleteLocalData();

    // Before the status is loaded these read the stored request; nothing is cancellable then.
    bool DataDeletionRequested() const;
    engine::DateTime TimeRequested() const;
    bool CanCancelRequest() const;
    bool DataDeleted() const;

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    void WipeAgainAtQuit();
    engine::App* quitApp_ = nullptr;
    uint64_t quitToken_ = 0;

    // Seconds on the local clock since the request.
    double Elapsed() const;
    void MakeData(int64_t ticks, bool requested) { data.emplace(ticks, requested); }
};
