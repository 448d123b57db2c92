#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/ABTestingVariable.h"

// The A/B table: every value of the mobile backend's remote configuration, by key, as text.
// Read on the main thread only.
class ABTestingController {
public:
    // The variable's value, lower-cased; empty when the table has none.
    static std::string GetValue(ABTestingVariable variable);
    // "true"/"false" in any case; false for anything else.
    static bool GetBoolValue(ABTestingVariable variable);
    // A number in the invariant form ("1.5", "-2e3", "1,000.5"); 0 for anything else.
    static float GetFloatValue(ABTestingVariable variable);
    // A whole number in the 32-bit range; 0 for anything else.
    static int32_t GetIntValue(ABTestingVariable variable);

    // Filled by the remote configuration's fetch; holds the three variables' defaults before.
    static std::map<std::string, std::string>& RemoteVars();

    // Whether the configuration has been copied in. Only the phones wait for a fetch, so it is
    // always set when the game answers as another platform.
    static bool InitFinished();
    static void SetInitFinished(bool finished);

    // Back to the values of a fresh start.
    static void ResetForTests();

    // The parse rules on their own.
    static bool ParseBool(const std::string& text, bool& value);
    static bool ParseFloat(const std::string& text, float& value);
    static bool ParseInt(const std::string& text, int32_t& value);

private:
    struct State;
    static State& state();
};
