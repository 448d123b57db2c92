#pragma once

#include "engine/Handle.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/InnerShooter.h"

// The level's shooter; its model owns the marbles.
class KShooter : public MonoSingleton<KShooter> {
public:
    engine::Handle<InnerShooter> innerShooter;
};
