#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/skins/PlayerSkinItem.h"
#include "events/skins/PlayerSkinItemType.h"

struct PlayerSkinItemPair {
    PlayerSkinItemType key = PlayerSkinItemType::None;
    std::optional<PlayerSkinItem> value;

    template <class F>
    void JsonFields(F& f) {
        f.field("key", key);
        f.field("value", value);
    }
};

// A heroine outfit of the catalogue: one item per slot, one of them possibly the set's bonus. Its
// id is also the text key of its display name.
class PlayerSkin {
public:
    std::string ID;
    // Higher first in the selection list.
    int32_t OrderIndex = 0;
    std::vector<PlayerSkinItemPair> items;

    template <class F>
    void JsonFields(F& f) {
        f.field("ID", ID);
        f.field("OrderIndex", OrderIndex);
        f.field("items", items);
    }

    PlayerSkinItemType GetItemSlot(const std::string& itemID) const;
    const PlayerSkinItem* GetItemBySlot(PlayerSkinItemType slot) const;
    const PlayerSkinItem* GetItemByID(const std::string& itemID) const;
    // The first item marked as bonus.
    const PlayerSkinItem* GetBonusItem() const;
    bool IsBonusItem(const std::string& itemID) const;
    // The set: every item that is not the bonus, in authoring order.
    std::vector<const PlayerSkinItem*> SetItems() const;
};
