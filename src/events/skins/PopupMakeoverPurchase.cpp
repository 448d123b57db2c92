/*
 * Sells the set items of the current skin, one card per item. Refresh pairs card k with item k and
 * gives its callbacks only that index; TryItem, BuyItem and Bought each fetch the list again and
 * check the index against it. A purchase goes from BuyItem through the gold payment, or straight
 * on for a free item, to Bought, which records it and updates the card and stand. Trying an item
 * changes only what the figure wears.
 */
#include "events/skins/PopupMakeoverPurchase.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "events/skins/PlayerSkinController.h"
#include "events/skins/PlayerSkinData.h"
#include "foundation/Extensions.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/ShopManager.h"

void PopupMakeoverPurchase::OnShow(const Parameters& params) {
    // Must come before the base OnShow, which calls InitUI: that compares this value with the
    // rounded aspect by equality, so both go through the same rounding.
    portrait34 = Extensions::RoundToDec(0.75f, 2);
    completelookOn = false;
    PopupMakeoverBase::OnShow(params);
    LiveOpsService* liveOps = LiveOpsService::Instance();
    // The flag keeps a makeover that is already set up on the map from being initialized again
    // each time the popup is shown.
    if (liveOps && liveOps->LioraMakeover_ && !liveOps->LioraMakeover_->IsInitializedOnMap)
        liveOps->LioraMakeover_->InitializeOnMap();
    Refresh();
    if (engine::GameObject* panel = cyberMondayPanel.get())
        panel->SetActive(KGameSettings::Skin == KSpecialSkinEdition::SkinType::THANKSGIVING);
}

void PopupMakeoverPurchase::InitUI() {
    PopupMakeoverBase::InitUI();
    const float aspect = RoundedAspect();
    Place(standImage.get(), lioraPositionPortrait, 0.94f);
    Place(headpieceStand.get(), headpiecePositionPortrait, 0.94f);
    // An aspect of 0.75 gives holder 0.9 and cards 1.1; 0.56 gives 1.0 and 1.1; 0.43 gives 0.95
    // for both, as the narrow case overrides the earlier choice.
    float holderScale = aspect == portrait34 ? 0.9f : 1.0f;
    float cardScale = 1.1f;
    if (aspect <= 0.45f) holderScale = cardScale = 0.95f;
    if (engine::GameObject* holder = itemsHolder.get()) holder->transform().SetLocalScale({holderScale, holderScale, 1});
    for (size_t k = 0; k < itemOffers.size(); ++k) {
        UIPlayerSkinItemOffer* card = itemOffers[k].get();
        if (!card) continue;
        // Cards beyond the authored positions are placed at the origin.
        const engine::Vector2 at = k < cardPositionsPortrait.size() ? cardPositionsPortrait[k] : engine::Vector2{0, 0};
        Place(card, at, cardScale);
    }
    if (engine::GameObject* lamp = leftLamp.get())
        if (auto* rt = lamp->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({125, -136});
    if (engine::GameObject* lamp = rightLamp.get())
        if (auto* rt = lamp->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({-125, -136});
}

// The order of this list is what card indexes refer to. An unknown skin id yields an empty list,
// which makes the index checks in the callers fail.
std::vector<const PlayerSkinItem*> PopupMakeoverPurchase::SellableItems() const {
    const PlayerSkin* skin = PlayerSkinData::FindSkin(currentSkinID);
    return skin ? skin->SetItems() : std::vector<const PlayerSkinItem*>{};
}

// Does not call the base Refresh; it runs the title and stand checks itself near the end. Without
// a figure nothing is updated, cards included.
void PopupMakeoverPurchase::Refresh() {
    PlayerSkinController* figure = GetLiora();
    if (!figure) return;
    figure->Initialize("Popup", currentSkinID, true, false);
    auto self = handle<PopupMakeoverPurchase>();
    if (engine::Button* button = completeLookButton.get()) {
        // Refresh can run more than once on the same button, and a leftover listener would flip
        // the look a second time on one click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            PopupMakeoverPurchase* popup = self.get();
            PlayerSkinController* liora = popup ? popup->GetLiora() : nullptr;
            if (!liora) return;
            popup->completelookOn = !popup->completelookOn;
            // On wears the full skin, owned or not; off goes back to the owned items only. The
            // toggles on the cards are then set to match.
            if (popup->completelookOn) liora->ApplySkin(popup->currentSkinID, false, true);
            else liora->ApplySkin(popup->currentSkinID, true, false);
            for (auto& offer : popup->itemOffers)
                if (UIPlayerSkinItemOffer* card = offer.get())
                    if (engine::Toggle* toggle = card->tryToggle.get()) toggle->SetIsOn(popup->completelookOn);
        });
    }
    const std::vector<const PlayerSkinItem*> items = SellableItems();
    // All or nothing: with 4 items and 3 cards no card is filled, while 3 items on 4 cards fill
    // the first three and leave the last as it is.
    if (!items.empty() && items.size() <= itemOffers.size()) {
        for (size_t k = 0; k < items.size(); ++k) {
            UIPlayerSkinItemOffer* card = itemOffers[k].get();
            if (!card) continue;
            const PlayerSkinItem& item = *items[k];
            if (PlayerSkinData::IsItemOwned(currentSkinID, item.ID)) {
                // An owned item gets no callbacks, so its card can neither buy nor try.
                card->Initialize(item.itemIcon, true, nullptr, nullptr);
            } else {
                card->Initialize(
                    item.itemIcon, false,
                    [self, k] {
                        if (auto* popup = self.get()) popup->BuyItem(k);
                    },
                    [self, k](bool on) {
                        if (auto* popup = self.get()) popup->TryItem(k, on);
                    });
            }
        }
        for (size_t k = 0; k < items.size(); ++k)
            if (UIPlayerSkinItemOffer* card = itemOffers[k].get())
                card->SetPrice(items[k]->ID, items[k]->GoldCost, items[k]->IsFreeItem);
    }
    // The bonus card shows what completing the set earns, and whether it is earned.
    if (UIPlayerSkinBonusItem* bonus = itemBonus.get())
        if (const PlayerSkin* skin = PlayerSkinData::FindSkin(currentSkinID))
            if (const PlayerSkinItem* item = skin->GetBonusItem())
                bonus->Initialize(item->itemIcon, PlayerSkinData::IsItemOwned(currentSkinID, item->ID));
    CheckTitle();
    CheckStand();
    figure->RefreshSortingLayer();
}

void PopupMakeoverPurchase::TryItem(size_t index, bool on) {
    const std::vector<const PlayerSkinItem*> items = SellableItems();
    PlayerSkinController* figure = GetLiora();
    const PlayerSkin* skin = PlayerSkinData::FindSkin(currentSkinID);
    if (!figure || !skin || index >= items.size()) return;
    // The slot comes from the skin, not from the card's place in the row, so card order and body
    // slot need not agree.
    const PlayerSkinItemType slot = skin->GetItemSlot(items[index]->ID);
    if (on) figure->ApplySkinItem(currentSkinID, slot, true, true);
    else figure->ApplySkinItem(PlayerSkinData::defaultSkinID, slot, true, false);
}

void PopupMakeoverPurchase::BuyItem(size_t index) {
    const std::vector<const PlayerSkinItem*> items = SellableItems();
    if (index >= items.size()) return;
    const PlayerSkinItem& item = *items[index];
    // Read before any gold is taken, so the purchase record carries the balance from before the
    // payment: with 500 gold and a price of 200, it gets 500.
    const int32_t stash = KPlayer::GetPlayerGold(false);
    if (item.IsFreeItem) {
        // A free item skips the payment and the connection result that comes with it, so the
        // connection is checked here.
        if (!InternetConnectivity::Check()) {
            InfoPopupUtil::ShowConnectionProblem();
            return;
        }
        Bought(index, stash);
        return;
    }
    auto self = handle<PopupMakeoverPurchase>();
    KPlayer::RemovePlayerGold(item.GoldCost, item.ID, [self, index, stash](bool connected, bool synced) {
        if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
        // The order matters: a missing connection is reported as such, and only a connected but
        // unsynced payment leads to the shop.
        if (!connected) {
            InfoPopupUtil::ShowConnectionProblem();
        } else if (!synced) {
            ShopManager::OpenShop({std::string("LioraMakeover")}, false, false, true);
        } else if (auto* popup = self.get()) {
            popup->Bought(index, stash);
        }
    });
}

void PopupMakeoverPurchase::Bought(size_t index, int32_t stash) {
    const std::vector<const PlayerSkinItem*> items = SellableItems();
    if (index >= items.size()) return;
    const PlayerSkinItem& item = *items[index];
    // The record's chain may close this popup: take what the card needs first.
    engine::Handle<UIPlayerSkinItemOffer> card = index < itemOffers.size() ? itemOffers[index] : engine::Handle<UIPlayerSkinItemOffer>();
    const std::string skin = currentSkinID;
    PlayerSkinData::SavePurchasedItem(skin, item.ID, true, item.GoldCost, item.IsFreeItem, stash);
    if (UIPlayerSkinItemOffer* offer = card.get()) offer->PurchaseItem();
    // This item may have been the last one the set needed, which changes the stand's picture.
    CheckStand();
}
