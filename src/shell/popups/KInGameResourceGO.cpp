/*
 * Fills one reward's widgets from its type and amount. The switch chooses the sprite and, for the
 * boosters, the localisation keys; the widgets are written after it, and those that are not there
 * are skipped.
 */
#include "shell/popups/KInGameResourceGO.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"

void KInGameResourceGO::SetRewardItemData(const InGameResourceItem& item) {
    engine::SpritePtr picture;
    const char* name = nullptr;  // nullptr: the title and description stay
    const char* description = nullptr;
    switch (item.resourceType) {
        case InGameResources::BOOSTER1:
            picture = superstormSprite, name = "superstorm", description = "superstorm_info";
            break;
        case InGameResources::BOOSTER2:
            picture = thunderboltSprite, name = "thunderbolt", description = "thunderbolt_info";
            break;
        case InGameResources::BOOSTER3:
            picture = shockwaweSprite, name = "shockwave", description = "shockwave_info";
            break;
        case InGameResources::GOLD:
            picture = goldSprite;
            // Gold has no keys, and a null key leaves the old texts standing, so they are blanked
            // here.
            if (auto* t = titleText.get()) t->SetText("");
            if (auto* t = descriptionText.get()) t->SetText("");
            if (auto* rt = image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr)
                rt->SetSizeDelta({430, 430});
            break;
        case InGameResources::POTION:
            picture = potionSprite;
            break;
        case InGameResources::INFINITY_LIVES:
            picture = infinityLivesSprite;
            break;
    }
    if (auto* i = image.get()) i->SetSprite(picture);
    if (name)
        if (auto* t = titleText.get()) t->SetText(KLocalization::Get(name));
    if (description)
        if (auto* t = descriptionText.get()) t->SetText(KLocalization::Get(description));
    // An amount of 3 reads "x3", while 0 or less gives no number.
    std::string amount = item.resourceAmount >= 1 ? "x" + std::to_string(item.resourceAmount) : "";
    // Lives are measured in time, so 30 becomes "x30" followed directly by the localised word for
    // minutes.
    if (item.resourceType == InGameResources::INFINITY_LIVES) amount += KLocalization::Get("minutes");
    if (auto* t = amountText.get()) t->SetText(amount);
}
