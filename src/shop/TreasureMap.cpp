#include "shop/TreasureMap.h"

#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"

void TreasureMapSubscription::SetState(int32_t newState) {
    if (newState == state) return;
    state = newState;
    OnSubscriptionChanged.Invoke(newState);
}

bool TreasureMap::IsTreasureMapEnabled() {
    return !PlatformInfo::IsWebGLPlatform() && KGameSettings::treasureMapOfferEnabled;
}

engine::DateTime TreasureMap::GetExpirationDate() {
    const TreasureMapConfig& config = Instance().Config;
    return KPlayer::installDate + config.requiredPlayTime + config.activationDuration;
}

bool TreasureMap::IsReadyToShowOffer() {
    const TreasureMap& map = Instance();
    if (!IsTreasureMapEnabled() || !map.Config.inTestGroup || map.IsPurchased()) return false;
    const engine::DateTime now = TimeProvider::Current().Now();
    return now >= KPlayer::installDate + map.Config.requiredPlayTime && now < GetExpirationDate();
}

void TreasureMap::ShowOfferNow() {
    if (!IsReadyToShowOffer()) return;
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (popups->IsAnyPopupOpened()) popups->HidePopup();
    popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupTreasureMapOffer);
}
