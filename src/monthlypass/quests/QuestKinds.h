#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "monthlypass/quests/Quest.h"

namespace MonthlyPass::Logic {

// One quest kind: its name (the class name) and how to make a live quest of it.
struct QuestKind {
    std::string_view Name;
    std::shared_ptr<Quest> (*Create)(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier,
                                     int32_t progress);
};

// The 27 kinds, a fixed table: names from saved data or the configuration never reach anything
// but this list.
std::span<const QuestKind> AllQuestKinds();

}  // namespace MonthlyPass::Logic
