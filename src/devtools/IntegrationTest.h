#pragma once

#include <string>

namespace Testing {

// Whether the two remote configurations reach the device, for testers.
class IntegrationTest {
public:
    // Two lines: the mobile backend's A/B value of "IntegrationTest", then the engine vendor's
    // remote setting of that key ("Doesn't work" without it).
    static std::string GetIntegrationTestLog();
};

}  // namespace Testing
