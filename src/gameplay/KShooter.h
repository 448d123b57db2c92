#pragma once

#include "engine/Handle.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/InnerShooter.h"

// The level's shooter. So far the model that holds its marbles.
class KShooter : public MonoSingleton<KShooter> {
public:
    engine::Handle<InnerShooter> innerShooter;
};
