/*
 * Linear lookups over a skin's slot and item pairs, by item id, by slot or by the bonus flag.
 * Returned pointers lead into `items`, so they hold only while the skin lives and that vector is
 * unchanged. A pair without a value matches no id.
 */
#include "events/skins/PlayerSkin.h"

PlayerSkinItemType PlayerSkin::GetItemSlot(const std::string& itemID) const {
    for (const PlayerSkinItemPair& pair : items)
        if (pair.value && pair.value->ID == itemID) return pair.key;
    return PlayerSkinItemType::None;
}

const PlayerSkinItem* PlayerSkin::GetItemBySlot(PlayerSkinItemType slot) const {
    // The first pair with the slot decides: if it is empty the result is null, even if a later
    // pair repeats the slot.
    for (const PlayerSkinItemPair& pair : items)
        if (pair.key == slot) return pair.value ? &*pair.value : nullptr;
    return nullptr;
}

const PlayerSkinItem* PlayerSkin::GetItemByID(const std::string& itemID) const {
    for (const PlayerSkinItemPair& pair : items)
        if (pair.value && pair.value->ID == itemID) return &*pair.value;
    return nullptr;
}

const PlayerSkinItem* PlayerSkin::GetBonusItem() const {
    for (const PlayerSkinItemPair& pair : items)
        if (pair.value && pair.value->isBonusItem) return &*pair.value;
    return nullptr;
}

bool PlayerSkin::IsBonusItem(const std::string& itemID) const {
    for (const PlayerSkinItemPair& pair : items)
        if (pair.value && pair.value->ID == itemID && pair.value->isBonusItem) return true;
    return false;
}

std::vector<const PlayerSkinItem*> PlayerSkin::SetItems() const {
    std::vector<const PlayerSkinItem*> set;
    for (const PlayerSkinItemPair& pair : items)
        if (pair.value && !pair.value->isBonusItem) set.push_back(&*pair.value);
    return set;
}
