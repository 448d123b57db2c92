/*
 * Gives quest groups and tiers a printable name through the shared NameOf, which falls back to the
 * number when EnumName returns nothing, so 9 becomes "9".
 */
#include <string>

#include "engine/JsonRecord.h"
#include "monthlypass/quests/QuestGroup.h"
#include "monthlypass/quests/QuestTier.h"

namespace MonthlyPass::Logic {

namespace {

template <class E>
std::string NameOf(E value) {
    std::string_view name = engine::detail::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

}  // namespace

std::string QuestGroupName(QuestGroup group) {
    return NameOf(group);
}

std::string QuestTierName(QuestTier tier) {
    return NameOf(tier);
}

}  // namespace MonthlyPass::Logic
