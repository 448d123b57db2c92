#pragma once

#include <cstdint>
#include <optional>

#include "engine/JsonRecord.h"
#include "shell/popups/UpdateRewardList.h"

// Who is asked to update, to what, and what they get for it.
struct ForceUpdateConfig {
    int32_t targetVersion = 0;
    int32_t minimumFromVersion = 0;
    int32_t maximumFromVersion = 0;
    // 1 new content, 2 fixes, anything else a plain notice.
    int32_t popupType = 0;
    bool canBeClosed = false;
    bool giveReward = false;
    bool fakeGiveReward = false;
    std::optional<UpdateRewardList> rewards;

    template <class F>
    void JsonFields(F& f) {
        f.field("targetVersion", targetVersion);
        f.field("minimumFromVersion", minimumFromVersion);
        f.field("maximumFromVersion", maximumFromVersion);
        f.field("popupType", popupType);
        f.field("canBeClosed", canBeClosed);
        f.field("giveReward", giveReward);
        f.field("fakeGiveReward", fakeGiveReward);
        f.field("rewards", rewards);
    }
};
