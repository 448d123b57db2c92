#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "player/Quest.h"

// What the events sidebar needs of a quest card: the quest it shows and the collection of a
// completed one. Switching the card's object on runs its own set-up.
class SidebarQuestCard : public engine::Component {
public:
    Quest quest;
    virtual void PlayCollectingAnim(std::function<void()> actionToDoOnEnd, int32_t finishedPlayerQuestIndex) = 0;
};
