#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "liveops/ui/TimerUI.h"
#include "monthlypass/MonthlyPassQuestView.h"
#include "monthlypass/quests/QuestData.h"

namespace MonthlyPass::Logic {
class MonthlyPassQuestService;
}

namespace MonthlyPass::View {

class MonthlyPassQuestsUIResources;
using QuestSnapshot = std::shared_ptr<std::vector<Logic::QuestData>>;

// The quests tab: the three current quests, each animating from what the popup last showed to
// the live quest, and the time to the next quest reset.
class MonthlyPassQuestsUI : public engine::Component {
public:
    static constexpr float OneByOneDelay = 0.5f;

    const MonthlyPassQuestsUIResources* uiResources = nullptr;
    std::vector<engine::Handle<MonthlyPassQuestView>> questViews;
    engine::Handle<TimerUI> resetTimer;
    // Set by the quests-tab tutorial step: the next showing reveals the quests one by one.
    bool _showQuestsOneByOneFlag = false;

    static MonthlyPassQuestsUI* Create(engine::GameObject& parent, engine::Vector2 size);

    void Initialize(QuestSnapshot popupQuestData, Logic::MonthlyPassQuestService* questService);
    void ShowQuestsOneByOneOnNextOpen() { _showQuestsOneByOneFlag = true; }
    void CollapseQuests();
    // Every quest view shrinks, flies into `iconPosition` (a world position) and squishes there.
    engine::Routine MoveQuestsIntoIconAnimation(engine::Vector3 iconPosition);

    // Starts the one-by-one reveal when the flag is set.
    void RevealIfFlagged();
    bool IsRevealing() const { return _reveal.IsRunning(); }
    void OnEnable() override { RevealIfFlagged(); }

private:
    engine::Routine ShowQuestsOneByOne();

    engine::RoutineHandle _reveal;
};

}  // namespace MonthlyPass::View
