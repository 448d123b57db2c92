#pragma once

#include <string>

#include "engine/Routine.h"
#include "foundation/Singleton.h"

// Starts the engine vendor's gaming services and, once they have answered, the shop manager.
class GamingServicesInitializer : public Singleton<GamingServicesInitializer> {
public:
    // The services have answered (successfully or not).
    bool gamingServicesInitialized = false;

    // Started by the start-up routine. When starting the services throws, the routine ends with
    // that error and the shop manager is not initialised.
    engine::Routine Initialize();
    void OnSuccess() { gamingServicesInitialized = true; }
    // Raises an error with the message.
    [[noreturn]] void OnError(const std::string& message);

    void ResetForTests() { gamingServicesInitialized = false; }
};
