#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "monthlypass/quests/QuestData.h"

namespace MonthlyPass::Logic {
class MonthlyPassQuestService;
}

namespace MonthlyPass::View {

using QuestSnapshot = std::shared_ptr<std::vector<Logic::QuestData>>;

// The quests tab: the three current quests with their goal, progress and XP, and the time to
// the next reset. It draws the live quests and brings the snapshot up to them.
class MonthlyPassQuestsUI : public engine::Component {
public:
    static constexpr float MoveIntoIconDuration = 0.5f;
    static constexpr float RevealDelay = 0.25f;

    struct QuestRow {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::Text> description, progressText, xpText;
        engine::Handle<engine::Slider> bar;
    };

    std::vector<QuestRow> questViews;
    engine::Handle<engine::Text> resetTimerText;
    // Set by the quests-tab tutorial step: the next showing reveals the quests one by one.
    bool _showQuestsOneByOneFlag = false;

    static MonthlyPassQuestsUI* Create(engine::GameObject& parent, engine::Vector2 size);

    void Initialize(QuestSnapshot snapshot, Logic::MonthlyPassQuestService* questService);
    // Every quest view flies into `target` (a world position) and is gone at the end.
    engine::Routine MoveQuestsIntoIconAnimation(engine::Vector3 target);

    // Starts the one-by-one reveal when the flag is set (and clears it).
    void RevealIfFlagged();
    void OnEnable() override { RevealIfFlagged(); }

private:
    void Draw();
    engine::Routine ShowQuestsOneByOne();

    QuestSnapshot _snapshot;
    Logic::MonthlyPassQuestService* _questService = nullptr;
};

}  // namespace MonthlyPass::View
