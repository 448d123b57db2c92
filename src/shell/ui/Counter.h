#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

// Base of every number display: it keeps the value shown and shows it again when enabled.
class Counter : public engine::Component {
public:
    int32_t currentValue = 0;
    static constexpr int32_t maxDigits = 4;

    virtual void SetValue(int32_t value);
    virtual void SetTotal(int32_t value) = 0;
    virtual void ChangeValue(int32_t newValue) = 0;

    // The decimal digits, most significant first, with leading zeros up to maxDigits digits.
    // A negative value is shown by the digits of its magnitude.
    static std::vector<int32_t> SeparateDigits(int32_t value);

    void OnEnable() override;
};
