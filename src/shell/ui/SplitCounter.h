#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "shell/ui/Counter.h"

// "Remaining of total" as two texts; the remaining one changes colour at zero.
class SplitCounter : public Counter {
public:
    engine::Handle<engine::Text> totalOffers;
    engine::Handle<engine::Text> remainingOffers;
    engine::Color moreThanZeroColor = engine::Color::White();
    engine::Color zeroColor{1, 0.3f, 0.3f, 1};

    void SetTotal(int32_t value) override;
    void ChangeValue(int32_t newValue) override;
    virtual void SetRemaining(int32_t value);
    virtual std::string DigitsToString(const std::vector<int32_t>& digits) const;
};
