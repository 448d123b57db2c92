/*
 * Stores a value and hands it to the subclass to draw, again on every enable.
 */
#include "shell/ui/Counter.h"

#include <algorithm>
#include <cstdlib>

void Counter::SetValue(int32_t value) {
    currentValue = value;
    ChangeValue(value);
}

std::vector<int32_t> Counter::SeparateDigits(int32_t value) {
    // In 64 bits so that the magnitude of the smallest integer fits.
    int64_t rest = std::llabs(static_cast<int64_t>(value));
    std::vector<int32_t> digits;
    // For 42 this collects 2, 4, 0, 0, reversed below to 0, 0, 4, 2. Zero gives four zeros, while
    // 12345 gives five digits.
    while (rest != 0 || static_cast<int32_t>(digits.size()) < maxDigits) {
        digits.push_back(static_cast<int32_t>(rest % 10));
        rest /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

void Counter::OnEnable() {
    SetValue(currentValue);
}
