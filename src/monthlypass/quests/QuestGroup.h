#pragma once

#include <cstdint>

#include "monthlypass/quests/QuestEnumJson.h"

namespace MonthlyPass::Logic {

// A category of the quest pool; the pass draws one quest from E or F and two from A to D.
enum class QuestGroup : int32_t { Undefined = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };

}  // namespace MonthlyPass::Logic

template <>
struct engine::JsonCodec<MonthlyPass::Logic::QuestGroup> {
    using Names = MonthlyPass::Logic::QuestEnumJson<MonthlyPass::Logic::QuestGroup, 7>;
    static Json Write(MonthlyPass::Logic::QuestGroup v) { return Names::Write(v); }
    static bool Read(const Json& j, MonthlyPass::Logic::QuestGroup& out, JsonReadContext& c) {
        return Names::Read(j, out, c, {"Undefined", "A", "B", "C", "D", "E", "F"});
    }
};
