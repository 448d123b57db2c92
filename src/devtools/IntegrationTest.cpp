/*
 * Builds a short report that puts the A/B testing value beside the engine's remote setting for
 * testers.
 */
#include "devtools/IntegrationTest.h"

#include "foundation/ABTestingController.h"
#include "platform/RemoteSettings.h"

namespace Testing {

std::string IntegrationTest::GetIntegrationTestLog() {
    const auto& settings = platform::RemoteSettings().appConfig();
    // Asks for the key first, so a setting that is present but empty differs from a missing one.
    const std::string remote = settings.HasKey("IntegrationTest") ? settings.GetString("IntegrationTest", "")
                                                                  : std::string("Doesn't work");
    return "Mobile backend remote config: " + ABTestingController::GetValue(ABTestingVariable::IntegrationTest) +
           "\nEngine remote settings: " + remote;
}

}  // namespace Testing
