/*
 * Stores the number in base 2^32, one limb per digit, and works through the limbs with 64-bit
 * intermediates. Zero is the empty limb list, so each change ends in Trim to keep IsZero and
 * operator== correct.
 */
#include "foundation/BigInteger.h"

#include <algorithm>
#include <stdexcept>

BigInteger::BigInteger(uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<uint32_t>(value));
        value >>= 32;
    }
}

// Even the largest limb, factor and carry fit in 64 bits: (2^32 - 1)^2 + (2^32 - 1) < 2^64. On
// zero the loop does nothing and the addend becomes the first limb.
void BigInteger::MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (uint32_t& limb : limbs_) {
        uint64_t v = static_cast<uint64_t>(limb) * factor + carry;
        limb = static_cast<uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
}

uint32_t BigInteger::DivideBy(uint32_t divisor) {
    if (divisor == 0) throw std::invalid_argument("BigInteger: division by zero");
    uint64_t remainder = 0;
    // Long division from the top limb down; the remainder stays below the divisor, so each
    // quotient fits in 32 bits.
    for (size_t i = limbs_.size(); i-- > 0;) {
        uint64_t v = (remainder << 32) | limbs_[i];
        limbs_[i] = static_cast<uint32_t>(v / divisor);
        remainder = v % divisor;
    }
    Trim();
    return static_cast<uint32_t>(remainder);
}

std::string BigInteger::ToString() const {
    if (IsZero()) return "0";
    BigInteger rest = *this;
    std::string out;
    while (!rest.IsZero()) {
        uint32_t chunk = rest.DivideBy(1000000000u);
        // Lower chunks need their inner zeros, the top one must not get any: 1000000005 gives
        // chunk 5, padded to nine digits while the rest is 1, then a bare 1.
        for (int i = 0; i < 9 && (chunk != 0 || !rest.IsZero()); ++i) {
            out.push_back(static_cast<char>('0' + chunk % 10));
            chunk /= 10;
        }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}
