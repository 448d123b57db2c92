/*
 * Ties the continue offer to the level's open rewind popup and the player's gold.
 */
#include "shop/offers/RewindOffer.h"

#include "engine/Log.h"
#include "gameplay/KMain.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "player/KPlayer.h"

bool RewindOffer::IsAvailable() {
    const KMain* main = KMain::Instance();
    if (!main || !KPopupLevelRewind::Opened) return false;
    // Strictly below: gold equal to the price pays, so nothing is sold.
    return KPlayer::GetPlayerGold(true) < main->AdjustedRewindPrice();
}

void RewindOffer::OnPurchased() {
    engine::Log::Info("Rewind offer bought: the next continue is free");
    IsFreeRewindReady = true;
}
