/*
 * Holds the fixed table that joins the name of each quest kind to a function that makes a live
 * quest of it. Kind pairs a name with the matching instance of Make, and QuestSystemService
 * searches the result of AllQuestKinds by name. The table is built at compile time, so no
 * registration has to run before the first lookup.
 */
#include "monthlypass/quests/QuestKinds.h"

#include <array>

#include "monthlypass/quests/kinds/BoosterQuests.h"
#include "monthlypass/quests/kinds/ComboQuests.h"
#include "monthlypass/quests/kinds/CurrencyQuests.h"
#include "monthlypass/quests/kinds/LevelQuests.h"
#include "monthlypass/quests/kinds/MarbleQuests.h"
#include "monthlypass/quests/kinds/PowerUpQuests.h"

namespace MonthlyPass::Logic {

namespace {

// Gives every kind the same signature, so one function pointer type fits them all; K needs a
// constructor with these four parameters.
template <class K>
std::shared_ptr<Quest> Make(QuestGroup group, QuestTierGoals tierGoals, QuestTier tier, int32_t progress) {
    return std::make_shared<K>(group, tierGoals, tier, progress);
}

template <class K>
constexpr QuestKind Kind(std::string_view name) {
    return QuestKind{name, &Make<K>};
}

// Lookups compare these names letter for letter, case included. Saved quests carry the name too,
// so renaming an entry makes older records and pool entries of that kind unresolvable.
constexpr std::array kKinds = {
    Kind<PassClearAllLevelsQuest>("PassClearAllLevelsQuest"),
    Kind<PassDragonflyLevelsQuest>("PassDragonflyLevelsQuest"),
    Kind<PassTimedLevelsQuest>("PassTimedLevelsQuest"),
    Kind<PlayLevelsQuest>("PlayLevelsQuest"),
    Kind<WinLevelsQuest>("WinLevelsQuest"),
    Kind<Make1ChainComboQuest>("Make1ChainComboQuest"),
    Kind<Make2ChainComboQuest>("Make2ChainComboQuest"),
    Kind<Make3ChainComboQuest>("Make3ChainComboQuest"),
    Kind<Make4ChainComboQuest>("Make4ChainComboQuest"),
    Kind<DestroyRedMarblesQuest>("DestroyRedMarblesQuest"),
    Kind<DestroyBlueMarblesQuest>("DestroyBlueMarblesQuest"),
    Kind<DestroyGreenMarblesQuest>("DestroyGreenMarblesQuest"),
    Kind<DestroyYellowMarblesQuest>("DestroyYellowMarblesQuest"),
    Kind<DestroyPurpleMarblesQuest>("DestroyPurpleMarblesQuest"),
    Kind<DestroyOrangeMarblesQuest>("DestroyOrangeMarblesQuest"),
    Kind<HitReversePowerUpQuest>("HitReversePowerUpQuest"),
    Kind<HitSlowPowerUpQuest>("HitSlowPowerUpQuest"),
    Kind<HitStopPowerUpQuest>("HitStopPowerUpQuest"),
    Kind<UseChakraChargeQuest>("UseChakraChargeQuest"),
    Kind<UseMineFieldQuest>("UseMineFieldQuest"),
    Kind<UseRainbowRushQuest>("UseRainbowRushQuest"),
    Kind<UseThunderboltBoosterQuest>("UseThunderboltBoosterQuest"),
    Kind<UseShockwaveBoosterQuest>("UseShockwaveBoosterQuest"),
    Kind<UseSuperstormBoosterQuest>("UseSuperstormBoosterQuest"),
    Kind<CollectGemsQuest>("CollectGemsQuest"),
    Kind<UseGoldQuest>("UseGoldQuest"),
    Kind<UseRewindQuest>("UseRewindQuest"),
};
// Adding or removing a kind breaks the build until this count is changed with it.
static_assert(kKinds.size() == 27);

}  // namespace

// The span views static storage, so pointers to its entries, such as those FindQuestTypeByName
// returns, stay valid.
std::span<const QuestKind> AllQuestKinds() {
    return kKinds;
}

}  // namespace MonthlyPass::Logic
