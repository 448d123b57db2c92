/*
 * Maps each variable to its exact key in the remote table; the returned view points at a literal,
 * so it stays valid.
 */
#include "foundation/ABTestingVariable.h"

std::string_view ABTestingVariableName(ABTestingVariable variable) {
    switch (variable) {
        case ABTestingVariable::MatchmSegOverride:
            return "MatchmSegOverride";
        case ABTestingVariable::UxUiAll:
            return "UxUiAll";
        case ABTestingVariable::IntegrationTest:
            return "IntegrationTest";
        case ABTestingVariable::None:
            break;
    }
    return "None";
}
