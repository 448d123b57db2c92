/*
 * Builds its digits from a template in SetValue and afterwards only flips them in ChangeValue.
 * Since enabling a counter calls SetValue, the row is rebuilt each time it is enabled.
 */
#include "shell/ui/FlipCounter.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

void FlipCounter::SetValue(int32_t value) {
    for (auto& d : digitFlippers)
        if (auto* digit = d.get()) engine::GameObject::Destroy(&digit->gameObject());
    digitFlippers.clear();
    std::vector<int32_t> digits = SeparateDigits(value);
    for (int32_t i = 0; i < maxDigits; ++i) {
        engine::GameObject* o = engine::Templates::Instantiate(FlipCounterDigitTemplate, &gameObject());
        FlipCounterDigit* digit = o ? o->GetComponent<FlipCounterDigit>() : nullptr;
        if (!digit) {
            if (o) engine::GameObject::Destroy(o);
            continue;
        }
        digitFlippers.push_back(digit->handle<FlipCounterDigit>());
        // A new digit refuses flips until SetCurrent has run, so this has to come before Flip.
        digit->SetCurrent();
        digit->Flip(9, i < static_cast<int32_t>(digits.size()) ? digits[static_cast<size_t>(i)] : 0);
    }
    // With the value already stored, ChangeValue finds no digit that differs and starts no second
    // flip.
    currentValue = value;
    ChangeValue(value);
}

void FlipCounter::ChangeValue(int32_t newValue) {
    std::vector<int32_t> before = SeparateDigits(currentValue);
    std::vector<int32_t> after = SeparateDigits(newValue);
    currentValue = newValue;
    for (size_t i = 0; i < static_cast<size_t>(maxDigits) && i < digitFlippers.size(); ++i) {
        // From 1299 to 1300 the last three digits flip and the leading 1 stays still.
        if (before[i] == after[i]) continue;
        if (auto* digit = digitFlippers[i].get()) digit->Flip(before[i], after[i]);
    }
}

void FlipCounter::SetTotal(int32_t) {}
