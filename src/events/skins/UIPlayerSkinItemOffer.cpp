/*
 * Drives one offer card: its picture, ownership state, prices, and buy and try controls.
 * Initialize stores isOwned, which SetPrice then reads for the free panel and the badge, so
 * Initialize has to run first. A widget whose handle is empty is skipped and the others are still
 * updated.
 */
#include "events/skins/UIPlayerSkinItemOffer.h"

#include "engine/GameObject.h"
#include "foundation/KLocalization.h"
#include "liveops/LiveOpsService.h"

namespace {

void SetActive(engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

std::string Fill(std::string pattern, const std::string& value) {
    // Only the first {0} is replaced, and a pattern without one comes back unchanged.
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

}  // namespace

void UIPlayerSkinItemOffer::OnEnable() {
    // The flag is compared again on enabling, so the animator follows isOwned even if the two
    // parted while the card was off.
    SyncOwned();
}

void UIPlayerSkinItemOffer::SyncOwned() {
    if (engine::Animator* animator = itemAnimator.get(); animator && animator->GetBool("Owned") != isOwned)
        animator->SetBool("Owned", isOwned);
}

void UIPlayerSkinItemOffer::Initialize(engine::SpritePtr icon, bool owned, std::function<void()> buyCallback,
                                       std::function<void(bool)> tryCallback) {
    isOwned = owned;
    if (engine::Image* image = itemImage.get()) image->SetSprite(std::move(icon));
    if (!owned) {
        if (engine::Toggle* toggle = tryToggle.get()) {
            toggle->onValueChanged.RemoveAllListeners();
            toggle->SetInteractable(true);
            // Reset without notifying and before the new listener is added, so preparing the card
            // doesn't call tryCallback.
            toggle->SetIsOnWithoutNotify(false);
            toggle->onValueChanged.AddListener([tryCallback](bool on) {
                if (tryCallback) tryCallback(on);
            });
        }
        if (engine::Button* button = buyButton.get()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([buyCallback] {
                if (buyCallback) buyCallback();
            });
        }
    }
    // Ownership alone decides here; SetPrice later narrows the badge to items with a discount.
    SetActive(discountBadgePanel, !owned);
    SyncOwned();
}

void UIPlayerSkinItemOffer::SetPrice(const std::string&, int32_t goldCost, bool isFree) {
    const std::string label = isFree ? KLocalization::GetWithoutCaps("claim") : std::to_string(goldCost);
    SetActive(freePanel, isFree && !isOwned);
    LiveOpsService* liveOps = LiveOpsService::Instance();
    const LioraMakeover* makeover = liveOps ? liveOps->LioraMakeover_.get() : nullptr;
    // Without a makeover the old price equals goldCost and the percentage is 0, which keeps the
    // badge hidden below.
    const int32_t oldPrice = makeover ? makeover->GetDiscountDisplayPrice(goldCost) : goldCost;
    const int32_t percent = makeover ? makeover->priceDiscountPercent : 0;
    if (engine::Text* text = oldPriceText.get()) text->SetText(std::to_string(oldPrice));
    if (engine::Text* text = discountValueText.get()) text->SetText(Fill("{0}%\nOFF", std::to_string(percent)));
    // An old price of 200 against a cost of 150 shows the badge; equal prices, a free item or an
    // owned one hide it.
    SetActive(discountBadgePanel, oldPrice != goldCost && !isFree && !isOwned);
    if (engine::Text* text = priceText.get()) text->SetText(label);
}

void UIPlayerSkinItemOffer::PurchaseItem() {
    SetActive(freePanel, false);
    if (engine::Animator* animator = itemAnimator.get()) {
        animator->SetTrigger("Purchased");
        SetActive(discountBadgePanel, false);
    }
}
