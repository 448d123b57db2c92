#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// One item for sale on the makeover purchase popup: its picture, price or "claim", the crossed
// out undiscounted price with its badge, a buy button and a toggle that tries it on.
class UIPlayerSkinItemOffer : public engine::Component {
public:
    engine::Handle<engine::Animator> itemAnimator;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Toggle> tryToggle;
    engine::Handle<engine::Image> itemImage;
    engine::Handle<engine::GameObject> freePanel;
    engine::Handle<engine::GameObject> discountBadgePanel;
    engine::Handle<engine::Text> oldPriceText;
    engine::Handle<engine::Text> discountValueText;
    // The label under the buy button.
    engine::Handle<engine::Text> priceText;
    bool isOwned = false;

    void OnEnable() override;
    void Initialize(engine::SpritePtr icon, bool owned, std::function<void()> buyCallback,
                    std::function<void(bool)> tryCallback);
    void SetPrice(const std::string& id, int32_t goldCost, bool isFree);
    void PurchaseItem();

private:
    void SyncOwned();
};
