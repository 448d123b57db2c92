#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Task.h"
#include "player/StoredBackendId.h"

// The backend's id of the player's first identity (resolved from the first device id), kept
// under "ANALYTICS_ID" per signed-in player.
class UserOriginalId : public StoredBackendId<UserOriginalId> {
public:
    static constexpr const char* kKey = KPlayerPrefs::ANALYTICS_ID;
    static constexpr bool kPerUser = true;
    static constexpr bool kUseFirstDeviceId = true;
    // Milliseconds between looks at a fetch in flight.
    static constexpr int ServerTick = 100;

    // The stored id, possibly empty.
    static std::string Get() { return Value(); }
    // Fetch as a task: it ends with the response, or with the failure Fetch raised.
    static engine::Task<UniqueIdResponse> FetchAsync();

private:
    static engine::Routine WaitForResponse(std::shared_ptr<std::optional<UniqueIdResponse>> kept,
                                           engine::TaskCompletionSource<UniqueIdResponse> done);
};
