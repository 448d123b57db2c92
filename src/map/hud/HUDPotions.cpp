/*
 * Shows the potion count while enabled, first from the player's data and then from update
 * messages.
 */
#include "map/hud/HUDPotions.h"

#include <string>

#include "foundation/LegacyHandler.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PotionsUpdateMessage.h"
#include "player/KPlayer.h"

void HUDPotions::OnEnable() {
    if (LegacyHandler::BlockPotions) {
        // Returns before subscribing, so a blocked counter listens to nothing.
        gameObject().SetActive(false);
        return;
    }
    // Messages report later changes, so the current count has to be written here first.
    if (engine::Text* label = amount.get()) label->SetText(std::to_string(KPlayer::potions));
    potionsUpdate_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PotionsUpdateMessage>(
        [self = handle<HUDPotions>()](const CustomEventSystem::PotionsUpdateMessage& message) {
            if (HUDPotions* potions = self.get())
                if (engine::Text* label = potions->amount.get()) label->SetText(std::to_string(message.PotionsAmount));
        });
}

void HUDPotions::OnDisable() {
    potionsUpdate_ = {};
}
