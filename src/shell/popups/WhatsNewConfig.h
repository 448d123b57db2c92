/*
 * Holds the remote what's-new settings; JsonFields ties each member to its JSON name.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "engine/JsonRecord.h"
#include "shell/popups/UpdateRewardList.h"

// One what's-new edition from the remote settings.
struct WhatsNewConfig {
    int32_t configVersion = 0;
    bool giveReward = false;
    std::optional<UpdateRewardList> rewards;
    // When set, CheckShowWhatsNew stops before it creates a button or runs the automatic check.
    bool killSwitch = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("configVersion", configVersion);
        f.field("giveReward", giveReward);
        f.field("rewards", rewards);
        f.field("killSwitch", killSwitch);
    }
};
