#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/JsonEnumNames.h"

namespace MonthlyPass::Logic {

// A category of the quest pool; the pass draws one quest from E or F and two from A to D.
enum class QuestGroup : int32_t { Undefined = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };

// "A" to "F"; the number as text for a value outside the enumeration.
std::string QuestGroupName(QuestGroup group);

}  // namespace MonthlyPass::Logic

// Written as numbers; the delivered configuration may also name them ("E", "e").
template <>
struct engine::JsonEnumNames<MonthlyPass::Logic::QuestGroup> {
    using G = MonthlyPass::Logic::QuestGroup;
    static constexpr std::array<std::pair<std::string_view, G>, 7> names{{
        {"Undefined", G::Undefined},
        {"A", G::A},
        {"B", G::B},
        {"C", G::C},
        {"D", G::D},
        {"E", G::E},
        {"F", G::F},
    }};
};
