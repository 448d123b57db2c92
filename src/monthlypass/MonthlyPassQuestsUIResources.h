#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "monthlypass/quests/QuestGroup.h"
#include "monthlypass/quests/QuestTier.h"

namespace MonthlyPass::View {

struct QuestGroupSpritePair {
    Logic::QuestGroup Group = Logic::QuestGroup::Undefined;
    engine::SpritePtr Sprite;
    template <class F>
    void JsonFields(F& f) {
        f.field("Group", Group);
        f.field("Sprite", Sprite);
    }
};

struct QuestTierSpritePair {
    Logic::QuestTier Tier = Logic::QuestTier::Undefined;
    engine::SpritePtr Sprite;
    template <class F>
    void JsonFields(F& f) {
        f.field("Tier", Tier);
        f.field("Sprite", Sprite);
    }
};

// The quests' artwork, shared by the quests tab and the home-screen drawer; shipped as the
// settings asset "MonthlyPassQuestsUIResources".
class MonthlyPassQuestsUIResources {
public:
    std::vector<QuestGroupSpritePair> groupIcons;
    std::vector<QuestTierSpritePair> tierBackgrounds;
    std::vector<QuestTierSpritePair> drawerTierBackgrounds;

    template <class F>
    void JsonFields(F& f) {
        f.field("groupIcons", groupIcons);
        f.field("tierBackgrounds", tierBackgrounds);
        f.field("drawerTierBackgrounds", drawerTierBackgrounds);
    }

    // Read once; a missing or unreadable asset is logged and gives no pictures.
    static const MonthlyPassQuestsUIResources& Shipped();

    // The first pair's picture for that group or tier, or none.
    engine::SpritePtr GetIconSprite(Logic::QuestGroup group) const;
    engine::SpritePtr GetBackgroundSprite(Logic::QuestTier tier) const;
    engine::SpritePtr GetDrawerBackgroundSprite(Logic::QuestTier tier) const;
};

}  // namespace MonthlyPass::View
