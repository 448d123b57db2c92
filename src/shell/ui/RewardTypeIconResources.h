#pragma once

#include <optional>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/render/Sprite.h"
#include "foundation/RewardType.h"
#include "monthlypass/MonthlyPassCreatureResources.h"
#include "shell/ui/RewardImagePair.h"

// The ordered reward-icon pairs of the table.
using ReorderableRewardsList = std::vector<RewardImagePair>;

// The icon of each reward type, shipped as the settings asset "RewardTypeIconResources"; the
// monthly pass creatures take theirs from the creature icon set.
class RewardTypeIconResources {
public:
    ReorderableRewardsList rewards;
    MonthlyPassCreatureResources monthlyPassCreatureResources;

    template <class F>
    void JsonFields(F& f) {
        f.field("rewards", rewards);
        f.field("monthlyPassCreatureResources", monthlyPassCreatureResources);
    }

    // The shipped table, read once; an unreadable one is logged and gives an empty table.
    static const RewardTypeIconResources& Shipped();
    // The table of an asset's JSON; none, with one error line, when it does not read.
    static std::optional<RewardTypeIconResources> Read(const engine::Json& json);

    // The type's icon, also written to `result`; none when the type has no icon.
    engine::SpritePtr GetRewardSprite(RewardType key, engine::SpritePtr& result) const;
    engine::SpritePtr GetRewardSprite(RewardType key) const;
};
