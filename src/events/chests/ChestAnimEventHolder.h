#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

class KPopupGardenReward;

// Takes the garden chest animation's events to the garden reward popup that owns the chest.
class ChestAnimEventHolder : public engine::Component {
public:
    engine::Handle<KPopupGardenReward> popup;

    void Awake() override;
    void chestOpen();
    void chestClose();
    void chestHideRewards();
};
