#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "shell/startup/ILoadGame.h"

// The web build's start-up sequence on the social-network platform: it waits for the social
// login and ends on the map.
class KLoadGameWeb : public engine::Component, public ILoadGame {
public:
    // Set by the social-network data routine once the social data has been read.
    static inline bool safeToLoadScene = false;
    float yieldTime = 0.2f;

    engine::Routine StartInit() override;
    engine::Routine StartLoadingRoutine();
    static void SetDeviceID();

private:
    engine::RoutineHandle balancyInit_;
    engine::RoutineHandle configFetch_;
};
