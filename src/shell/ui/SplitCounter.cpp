/*
 * Writes the two counts to their texts. ChangeValue goes through the virtual SetRemaining, so a
 * subclass can change the wording and keep the colour rule.
 */
#include "shell/ui/SplitCounter.h"

#include "engine/GameObject.h"

void SplitCounter::SetTotal(int32_t value) {
    if (auto* t = totalOffers.get()) t->SetText(std::to_string(value));
}

void SplitCounter::ChangeValue(int32_t newValue) {
    SetRemaining(newValue);
    // Negative values take the zero colour too.
    if (auto* t = remainingOffers.get()) t->SetColor(newValue < 1 ? zeroColor : moreThanZeroColor);
}

void SplitCounter::SetRemaining(int32_t value) {
    if (auto* t = remainingOffers.get()) t->SetText(std::to_string(value));
}

std::string SplitCounter::DigitsToString(const std::vector<int32_t>& digits) const {
    std::string s;
    // Joined without separators: 1, 0, 5 gives "105".
    for (int32_t d : digits) s += std::to_string(d);
    return s;
}
