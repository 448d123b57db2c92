#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Task.h"
#include "foundation/RestService.h"
#include "monthlypass/MonthlyPassData.h"

namespace MonthlyPass::Logic {

class MonthlyPassService;

// The one owner of the player's pass record in memory and the only code that speaks to the pass
// store. Every change is made in memory by its caller and saved whole; the caller takes its own
// change back when the save fails. Main thread only; replies and callbacks arrive there.
//
// The store knows the player only by the economy service's user id, sent in the query and the
// body; it has no login of its own.
class MonthlyPassDao : public std::enable_shared_from_this<MonthlyPassDao> {
public:
    // The store's base address, a setting of the build (`marble --monthly-pass URL`, or the
    // backend's address followed by "monthlypass/"); the placeholder reaches nothing.
    static inline std::string BaseUrl = "https://monthlypass.invalid/";
    static inline int32_t TimeoutSeconds = 5;
    static constexpr const char* kPath = "MonthlyPassPlayerData";

    // Always held by a shared pointer: a reply keeps the store alive until it is handled.
    explicit MonthlyPassDao(const std::shared_ptr<MonthlyPassService>& service);

    // A store with the player's record, or null when the fetch brought nothing back.
    static engine::Task<std::shared_ptr<MonthlyPassDao>> CreateInstance(
        const std::shared_ptr<MonthlyPassService>& service);

    // May be null before the first fetch.
    const std::shared_ptr<MonthlyPassData>& Data() const { return _data; }
    // Also hands the record's quest states to the pass's tier engine while the pass is initialised.
    void SetData(std::shared_ptr<MonthlyPassData> data);

    // The record (starting data for a player the store does not hold), or null when the request
    // failed; ends with an error before the economy service has signed in.
    engine::Task<std::shared_ptr<MonthlyPassData>> FetchData();
    void FetchDataAsync(std::function<void(bool completed, std::shared_ptr<MonthlyPassData> data)> callback);
    // Sends the whole record as it stands now.
    engine::Task<bool> SaveData();
    void SaveDataAsync(std::function<void(bool completed, bool saved)> callback);
    engine::Task<bool> DeleteData();
    void DeleteDataAsync(std::function<void(bool completed, bool deleted)> callback);

    // Fresh starting data at once; the previous record comes back when the save fails.
    void ResetDataAsync(std::function<void(bool success)> callback);
    // The previous number comes back when the save fails. The callback may be empty.
    void SetLastSeasonSeenAsync(int32_t season, std::function<void(bool success)> callback = {});

private:
    // "MonthlyPassPlayerData?playerId=<encoded id>"; throws NotAuthenticatedException.
    static std::string PlayerPath();
    MonthlyPassData StartingData() const;
    // After a failed request: tells the pass to go offline when it is.
    void ReportFailure() const;

    std::weak_ptr<MonthlyPassService> _service;
    Fernhollow::Utils::RestService _restService;
    std::shared_ptr<MonthlyPassData> _data;
};

}  // namespace MonthlyPass::Logic
