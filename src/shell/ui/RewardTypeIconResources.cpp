/*
 * Shipped loads the asset once, passes it through Read and keeps the table for the rest of the
 * run. GetRewardSprite then finds monthly pass creatures by index in their own icon list and other
 * types by searching the reward pairs. An empty table is a valid state in which lookups give no
 * sprite.
 */
#include "shell/ui/RewardTypeIconResources.h"

#include "engine/Log.h"
#include "foundation/RewardTypeExtensions.h"
#include "foundation/ScriptableObjectAssets.h"
#include "monthlypass/MonthlyPassUtils.h"
#include "shell/ui/SkinJson.h"

std::optional<RewardTypeIconResources> RewardTypeIconResources::Read(const engine::Json& json) {
    auto table = engine::JsonRecord::FromJson<RewardTypeIconResources>(json);
    if (!table) {
        engine::Log::Error("RewardTypeIconResources does not read: " + table.error());
        return std::nullopt;
    }
    return std::move(*table);
}

const RewardTypeIconResources& RewardTypeIconResources::Shipped() {
    // The static is initialised on the first call alone, so an empty table after a failed load
    // stays too and isn't retried.
    static const RewardTypeIconResources table = [] {
        auto assets = ScriptableObjectAssets::LoadAll("RewardTypeIconResources");
        if (assets.empty()) {
            engine::Log::Error("RewardTypeIconResources is not shipped");
            return RewardTypeIconResources{};
        }
        return Read(assets.front().json).value_or(RewardTypeIconResources{});
    }();
    return table;
}

engine::SpritePtr RewardTypeIconResources::GetRewardSprite(RewardType key, engine::SpritePtr& result) const {
    // Cleared first, so a sprite the caller had in `result` doesn't survive a failed lookup.
    result = nullptr;
    if (RewardTypeExtensions::IsMonthlyPassCreature(key)) {
        // As size_t a negative index would become a huge one, so the single comparison with the
        // size rejects both ends.
        auto index = static_cast<size_t>(MonthlyPassUtils::GetCreatureIndexFromRewardType(key));
        const auto& icons = monthlyPassCreatureResources.icons;
        if (index < icons.size()) result = icons[index];
        // A creature without an icon ends here as well; the reward pairs are not a fallback for
        // it.
        return result;
    }
    for (const RewardImagePair& pair : rewards) {
        // With duplicate keys the first pair in the list wins.
        if (pair.Key == key) {
            result = pair.Value;
            break;
        }
    }
    return result;
}

engine::SpritePtr RewardTypeIconResources::GetRewardSprite(RewardType key) const {
    engine::SpritePtr result;
    return GetRewardSprite(key, result);
}
