#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Task.h"

// Starts the mobile backend's remote configuration, fetches it once and copies every value into
// the A/B table and the analytics user properties.
class FirebaseRemoteConfigHelper {
public:
    // Once, from the loader's start-up routine. When the SDK's dependency check succeeds: the
    // new-user check, the mobile analytics' readiness, the push registration, the "new_user"
    // property and the analytics id; a failed check runs none of them. The fetch follows either way.
    static void Init();
    // Once per device: a player with no level passed is reported as a new user.
    static void CheckNewUser();
    // Levels with a score in the stored player record; 0 when there is none or it cannot be read.
    static int32_t GetUserPassedLevels();
    static void InitRemoteConfig();
    static void FetchComplete(const engine::Task<void>& fetch);

    // False until the first fetch has been copied in.
    static bool RemoteVarsInitialized();
    // Raised once the values are in; the token removes the handler again.
    static uint64_t AddRemoteConfigVarsInitialized(std::function<void()> handler);
    static void RemoveRemoteConfigVarsInitialized(uint64_t token);

    static void ResetForTests();

private:
    static void CopyActiveValues();
    struct State;
    static State& state();
};
