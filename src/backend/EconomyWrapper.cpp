#include "backend/EconomyWrapper.h"

#include <algorithm>

namespace {

void AppendUnlessKnown(std::vector<PlayerInventoryItem>& list,
                       const std::vector<PlayerInventoryItem>& items) {
    for (const PlayerInventoryItem& item : items) {
        const bool known = std::any_of(list.begin(), list.end(), [&](const PlayerInventoryItem& i) {
            return i.InstanceGUID == item.InstanceGUID;
        });
        if (!known) list.push_back(item);
    }
}

}  // namespace

std::optional<std::vector<PlayerInventoryItem>> EconomyWrapper::ListOfPlayerItems() const {
    if (!listOfPlayerItems_) return std::nullopt;
    std::vector<PlayerInventoryItem> list;
    AppendUnlessKnown(list, offlineInventory_);
    AppendUnlessKnown(list, *listOfPlayerItems_);
    return list;
}

void EconomyWrapper::SetListOfPlayerItems(std::vector<PlayerInventoryItem> items) {
    listOfPlayerItems_ = std::move(items);
}

void EconomyWrapper::AddOfflineInventory(PlayerInventoryItem item) {
    offlineInventory_.push_back(std::move(item));
}

void EconomyWrapper::ResetForTests() {
    listOfPlayerItems_.reset();
    offlineInventory_.clear();
}
