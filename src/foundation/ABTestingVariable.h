#pragma once

#include <cstdint>
#include <string_view>

// The A/B variables of the mobile backend's remote configuration; the name is the key.
enum class ABTestingVariable : int32_t {
    None = 0,
    MatchmSegOverride = 1,
    UxUiAll = 2,
    IntegrationTest = 3,
};

// "MatchmSegOverride" for ABTestingVariable::MatchmSegOverride; "None" outside the list.
std::string_view ABTestingVariableName(ABTestingVariable variable);
