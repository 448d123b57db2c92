#pragma once

#include <cstdint>

namespace CustomEventSystem {

// A burst continued a combo.
struct ComboMadeMessage {
    explicit ComboMadeMessage(int32_t Degree) : Degree(Degree) {}

    const int32_t Degree;  // the combo step reached, 1 to 5
};

}  // namespace CustomEventSystem
