#pragma once

#include <cstdint>

#include "monthlypass/quests/QuestEnumJson.h"

namespace MonthlyPass::Logic {

enum class QuestTier : int32_t { Undefined = 0, Bronze = 1, Silver = 2, Gold = 3 };

}  // namespace MonthlyPass::Logic

template <>
struct engine::JsonCodec<MonthlyPass::Logic::QuestTier> {
    using Names = MonthlyPass::Logic::QuestEnumJson<MonthlyPass::Logic::QuestTier, 4>;
    static Json Write(MonthlyPass::Logic::QuestTier v) { return Names::Write(v); }
    static bool Read(const Json& j, MonthlyPass::Logic::QuestTier& out, JsonReadContext& c) {
        return Names::Read(j, out, c, {"Undefined", "Bronze", "Silver", "Gold"});
    }
};
