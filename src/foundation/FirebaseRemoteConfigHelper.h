#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/Task.h"

// Starts the mobile backend's remote configuration, fetches it once and copies every value into
// the A/B table and the analytics user properties.
class FirebaseRemoteConfigHelper {
public:
    // Once, from the loader's start-up routine.
    static void Init();
    // Once per device: marks the new-user check as done (a player with no level passed is a new
    // user for analytics).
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
