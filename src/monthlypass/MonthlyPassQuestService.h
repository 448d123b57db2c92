#pragma once

#include <memory>

#include "monthlypass/quests/QuestSystemService.h"

namespace MonthlyPass::Logic {

// The pass's quest rotation. For now it holds the tier engine over the player's quest states, the
// part the store hands a replaced record to; the daily draw and the XP hand-over build on it.
class MonthlyPassQuestService {
public:
    explicit MonthlyPassQuestService(std::unique_ptr<QuestSystemService> questService)
        : _questService(std::move(questService)) {}

    QuestSystemService* QuestSystem() const { return _questService.get(); }

private:
    std::unique_ptr<QuestSystemService> _questService;
};

}  // namespace MonthlyPass::Logic
