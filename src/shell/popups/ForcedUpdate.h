#pragma once

#include <optional>

#include "shell/popups/ForceUpdateConfig.h"

// Asks players of a range of versions to update, and rewards them once they have.
class ForcedUpdate {
public:
    // Reads the configuration on first use, once per process.
    static ForcedUpdate& Instance();

    // Nothing pending.
    static constexpr int32_t kNoVersionPending = 2147483647;

    std::optional<ForceUpdateConfig> forceUpdateConfig;
    bool gotValidConfig = false;

    void GetData();
    // The title's check: the popup when due, the reward when the player has updated.
    void CheckForcedUpdate();
    bool ShouldShowPopup() const;
    // Answers true once per update: the stored version goes back to nothing pending.
    bool ShouldGetRewardAfterFUpdate();
    void SaveVersionBeforeUpdate();
    bool RewardsExistAndValid() const;
    const std::optional<ForceUpdateConfig>& GetForceUpdateConfig() const { return forceUpdateConfig; }

    // Forgets the configuration read (tests).
    static void ResetForTests();

private:
    ForcedUpdate() { GetData(); }
    static std::optional<ForcedUpdate>& instance();
};
