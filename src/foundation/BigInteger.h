#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A non-negative integer of any size, with only what base conversions need: multiply and add
// a small number, divide by a small number.
class BigInteger {
public:
    BigInteger() = default;
    explicit BigInteger(uint64_t value);

    bool IsZero() const { return limbs_.empty(); }
    // this = this * factor + addend.
    void MultiplyAdd(uint32_t factor, uint32_t addend);
    // this = this / divisor; returns the remainder. The divisor must not be 0.
    uint32_t DivideBy(uint32_t divisor);

    std::string ToString() const;  // decimal
    bool operator==(const BigInteger&) const = default;

private:
    void Trim();
    std::vector<uint32_t> limbs_;  // least significant first; no leading zero limbs
};
