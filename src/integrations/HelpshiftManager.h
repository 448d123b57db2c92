#pragma once

#include <string>

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The customer-support integration: the player's login to the support service.
class HelpshiftManager : public PersistentMonoSingleton<HelpshiftManager>, public ISelfInstantiatingMonoSingleton {
public:
    // Asks the backend for the player's unique user id and logs in with it; without one, logs
    // in with the device id. Ends once the service has answered, whatever it answered.
    engine::Routine ILogin();
    // Logs in with the device id.
    engine::Routine Login();
    // The support service's FAQ screen (the phone builds have one).
    static void ShowFAQs();

    // The id of the last login the service accepted; empty before.
    std::string loggedInAs;

private:
    engine::Routine LoginWith(std::string userId);
};
