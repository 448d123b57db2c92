#pragma once

#include <string>

#include "engine/Component.h"
#include "foundation/ABTestingVariable.h"

// Shows its object only for one value of an A/B variable. Values are compared lower-cased, so
// RequiredValue must be written in lower case to ever match.
class ABTestingComponent : public engine::Component {
public:
    ABTestingVariable Variable = ABTestingVariable::None;
    std::string RequiredValue;

    void Awake() override;
};
