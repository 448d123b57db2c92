#pragma once

#include <optional>

#include "engine/JsonRecord.h"
#include "foundation/SerializableAnimationCurve.h"

// One simulated opponent of a race: its own score over the window's elapsed fraction (keys from
// 0 at the start to 1 at the end) and the share of the player's score it adds to that.
struct BotConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;

    // None: the bot scores 0 and does not follow the player either.
    std::optional<SerializableAnimationCurve> ProgressCurve;
    float FollowFactor = 0;

    BotConfig() = default;
    BotConfig(std::optional<SerializableAnimationCurve> progressCurve, float followFactor)
        : ProgressCurve(std::move(progressCurve)), FollowFactor(followFactor) {}

    template <class F>
    void JsonFields(F& f) {
        f.field("ProgressCurve", ProgressCurve);
        f.field("FollowFactor", FollowFactor);
    }
};
