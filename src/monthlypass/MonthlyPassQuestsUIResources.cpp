/*
 * Loads the quest artwork table from a JSON asset once and answers picture lookups from it.
 * Shipped hands out one shared object; the getters scan lists of pairs and give null when nothing
 * matches, which is also the answer to every lookup if loading failed.
 */
#include "monthlypass/MonthlyPassQuestsUIResources.h"

#include "engine/Log.h"
#include "foundation/ScriptableObjectAssets.h"
#include "shell/ui/SkinJson.h"

namespace MonthlyPass::View {

namespace {

engine::SpritePtr ForTier(const std::vector<QuestTierSpritePair>& pairs, Logic::QuestTier tier) {
    for (const auto& pair : pairs)
        if (pair.Tier == tier) return pair.Sprite;
    return nullptr;
}

}  // namespace

const MonthlyPassQuestsUIResources& MonthlyPassQuestsUIResources::Shipped() {
    // The function-local static runs the lambda on the first call and keeps whatever it returns.
    // An empty result after a failure is kept too, so the load is not tried again until the
    // program restarts.
    static const MonthlyPassQuestsUIResources resources = [] {
        auto assets = ScriptableObjectAssets::LoadAll("MonthlyPassQuestsUIResources");
        if (assets.empty()) {
            engine::Log::Error("MonthlyPassQuestsUIResources is not shipped");
            return MonthlyPassQuestsUIResources{};
        }
        auto read = engine::JsonRecord::FromJson<MonthlyPassQuestsUIResources>(assets.front().json);
        if (!read) {
            engine::Log::Error("MonthlyPassQuestsUIResources does not read: " + read.error());
            return MonthlyPassQuestsUIResources{};
        }
        return std::move(*read);
    }();
    return resources;
}

engine::SpritePtr MonthlyPassQuestsUIResources::GetIconSprite(Logic::QuestGroup group) const {
    for (const auto& pair : groupIcons)
        if (pair.Group == group) return pair.Sprite;
    return nullptr;
}

engine::SpritePtr MonthlyPassQuestsUIResources::GetBackgroundSprite(Logic::QuestTier tier) const {
    return ForTier(tierBackgrounds, tier);
}

engine::SpritePtr MonthlyPassQuestsUIResources::GetDrawerBackgroundSprite(Logic::QuestTier tier) const {
    return ForTier(drawerTierBackgrounds, tier);
}

}  // namespace MonthlyPass::View
