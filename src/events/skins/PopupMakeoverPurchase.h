/*
 * Declares the purchase popup, whose cards and items are matched by position: the index passed to
 * TryItem and BuyItem counts into both itemOffers and the skin's set items.
 */
#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "events/skins/PopupMakeoverBase.h"
#include "events/skins/UIPlayerSkinItemOffer.h"
#include "events/skins/UIPlayerSkinItemSelection.h"

// Sells the offered skin item by item and lets the player try items on the heroine.
class PopupMakeoverPurchase : public PopupMakeoverBase {
public:
    std::vector<engine::Handle<UIPlayerSkinItemOffer>> itemOffers;
    engine::Handle<UIPlayerSkinBonusItem> itemBonus;
    engine::Handle<engine::Button> completeLookButton;
    engine::Handle<engine::Text> bonusItemInfo;
    engine::Handle<engine::Text> skinningInfo;
    engine::Handle<engine::GameObject> cyberMondayPanel;
    // True while the whole skin is being previewed; OnShow resets it, and the complete look button
    // flips it.
    bool completelookOn = false;
    engine::Handle<engine::Image> headpieceStand;
    // Entry k is the anchored position of card k; the list may be shorter than itemOffers.
    std::vector<engine::Vector2> cardPositionsPortrait;
    engine::Vector2 lioraPositionPortrait{0, 120};
    engine::Vector2 headpiecePositionPortrait{0, -60};
    engine::Handle<engine::GameObject> itemsHolder;
    engine::Handle<engine::GameObject> leftLamp;
    engine::Handle<engine::GameObject> rightLamp;
    // Rounded again in OnShow, since InitUI tests it for equality.
    float portrait34 = 0.75f;

    PopupType popupType() const override { return PopupType::PopupMakeoverPurchase; }
    void OnShow(const Parameters& params) override;
    void Refresh() override;
    void InitUI() override;

    void TryItem(size_t index, bool on);
    void BuyItem(size_t index);

private:
    void Bought(size_t index, int32_t stash);
    std::vector<const PlayerSkinItem*> SellableItems() const;
};
