#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "shop/ShopContent.h"

// The shop screen's list of special offers: one tile per content on sale now, in the order the
// contents were added; a tile's tap buys it through the content (which may open its own offer
// over the shop). The list follows the contents once a second.
class ShopSpecialOffers : public engine::Component {
public:
    static constexpr float tileHeight = 90;
    static constexpr float refreshSeconds = 1;

    // The contents that have a tile, top first.
    const std::vector<std::weak_ptr<IShopContent>>& shown() const { return shown_; }
    // Rebuilds the tiles when the contents on sale changed.
    void Refresh();

    void OnEnable() override;

private:
    engine::Routine Follow();
    std::vector<std::weak_ptr<IShopContent>> shown_;
    engine::RoutineHandle follow_;
};
