/*
 * Sells or gives a full set of lives; both ways go through Claim, which also raises the flag for
 * the lives popup.
 */
#include "shop/offers/LivesOffer.h"

#include "player/KPlayer.h"
#include "shop/KShopController.h"

void LivesOffer::Buy(std::function<void()> onBought) {
    KShopController::BuyPackage(ProductId, ContentName, [onBought = std::move(onBought)] {
        Claim(ProductId);
        if (onBought) onBought();
    });
}

void LivesOffer::Claim(const std::string& source) {
    KPlayer::AddPlayerLives(KPlayer::maxLives, source, ContentName);
    IsLivesRefilReady = true;
}
