#pragma once

#include <memory>
#include <string>

#include "devtools/IDebugMenu.h"
#include "engine/Task.h"

namespace MonthlyPass::Logic {
class MonthlyPassService;
class MonthlyPassQuestService;
}  // namespace MonthlyPass::Logic

namespace MonthlyPass::Debug {

// "Monthly Pass": restart the player's pass on its store, choose its quests, add quest progress and
// XP, log the stored record and trigger the first-time and new-season introductions. Offline when
// the tree is built it has no items.
class MonthlyPassDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "Monthly Pass"; }
    DebugItemList CreateItems() override;

    static void Restart();
    // The record deleted on the store and the pass started afresh; false at the first failure.
    static engine::Task<bool> DeleteDataAndRestart();
    static void FetchDataTest();
    static engine::Task<bool> FetchDataAndLogResult();
    static void ActivateFirstTimeUserExperience();
    static void ActivateSeasonStartOnboarding();

    // The live-ops service's pass; null without one.
    static std::shared_ptr<Logic::MonthlyPassService> Pass();
    // The pass's quests when it holds all three with a store to upload to; null otherwise (a pass
    // that is not initialised has none).
    static Logic::MonthlyPassQuestService* ThreeQuests();
};

}  // namespace MonthlyPass::Debug
