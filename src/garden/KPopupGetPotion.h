#pragma once

#include <cstdint>
#include <functional>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "garden/PopupGetPotion.h"
#include "shell/popups/KPopup.h"

// The potions handed out: [cause, potions, action]. The counter runs up from what the player
// held before to what they hold now; closing runs the action and, for a quest's potions, opens
// the next level's start popup unless the map skips it.
class KPopupGetPotion : public KPopup {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Text> amountText, counterText;
    PopupGetPotion::CauseOfOpening cause = PopupGetPotion::CauseOfOpening::ELSE;
    int32_t potions = 0;
    std::function<void()> action;

    void OnShow(const Parameters& params) override;
    void Hide() override;

private:
    engine::Routine CountUp();
    bool hidden_ = false;
};
