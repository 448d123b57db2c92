#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/JsonEnumNames.h"

namespace MonthlyPass::Logic {

enum class QuestTier : int32_t { Undefined = 0, Bronze = 1, Silver = 2, Gold = 3 };

// "Bronze", "Silver", "Gold"; the number as text for a value outside the enumeration.
std::string QuestTierName(QuestTier tier);

}  // namespace MonthlyPass::Logic

// Written as numbers; the delivered configuration may also name them ("Gold", "gold").
template <>
struct engine::JsonEnumNames<MonthlyPass::Logic::QuestTier> {
    using T = MonthlyPass::Logic::QuestTier;
    static constexpr std::array<std::pair<std::string_view, T>, 4> names{{
        {"Undefined", T::Undefined},
        {"Bronze", T::Bronze},
        {"Silver", T::Silver},
        {"Gold", T::Gold},
    }};
};
