/*
 * Turns a resource kind into display text by picking a localisation key and asking KLocalization
 * for it.
 */
#include "player/InGameResourceItem.h"

#include "foundation/KLocalization.h"

std::string InGameResourceItem::GetRewardItemName(InGameResources resourceType) {
    switch (resourceType) {
        case InGameResources::BOOSTER1:
            return KLocalization::Get("superstorm");
        case InGameResources::BOOSTER2:
            return KLocalization::Get("thunderbolt");
        case InGameResources::BOOSTER3:
            return KLocalization::Get("shockwave");
        case InGameResources::GOLD:
            return KLocalization::Get("gold");
        case InGameResources::POTION:
            return KLocalization::Get("potions");
        case InGameResources::INFINITY_LIVES:
            return KLocalization::Get("infinity_lives");
    }
    // Only a number cast to the enum without a matching case gets here; no localisation lookup is
    // made for it.
    return "";
}
