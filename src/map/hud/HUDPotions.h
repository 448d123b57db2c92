#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/Subscription.h"

// The garden potions as a number that follows their changes. Hidden while the potions are
// switched off.
class HUDPotions : public engine::Component {
public:
    engine::Handle<engine::Text> amount;

    void OnEnable() override;
    void OnDisable() override;

private:
    CustomEventSystem::Subscription potionsUpdate_;
};
