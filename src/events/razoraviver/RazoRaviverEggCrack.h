#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// Lets an egg crack in two steps when the player touches it; further touches change nothing.
class RazoRaviverEggCrack : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> crack1, crack2;
    int32_t amountOfTimesCracked = 0;

    void CrackEgg();
};
