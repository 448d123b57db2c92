#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "shell/ui/Counter.h"
#include "shell/ui/FlipCounterDigit.h"

// A row of maxDigits flip-over digits; a change flips only the digits that differ.
class FlipCounter : public Counter {
public:
    std::string FlipCounterDigitTemplate = FlipCounterDigit::TemplateName;
    std::vector<engine::Handle<FlipCounterDigit>> digitFlippers;

    void SetValue(int32_t value) override;
    void ChangeValue(int32_t newValue) override;
    void SetTotal(int32_t value) override;
};
