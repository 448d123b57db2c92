#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

// The mines lucky streak as the level flow sees it.
class MinesLuckyStreak {
public:
    // The live op's key in the live-ops service.
    static constexpr const char* EventKey = "MinesLuckyStreak";
    // The event runs and the player holds a streak: the live-ops service holds the event while
    // it runs (as the level start popup's panel reads it); the streak's own count joins this
    // test with the event.
    static bool PlayerHasSomeMineStreak();
};

// The lucky streak's panel in the level failed popup: while shown it hides the popup's own
// objects, and its button finishes it.
class MinesLuckyStreakFailRoot : public engine::Component {
public:
    engine::Handle<engine::Button> finishButton;

    void Init(std::function<void()> onFinish, std::vector<engine::Handle<engine::GameObject>> objectsToHide);
    void Finish();

private:
    std::function<void()> onFinish_;
    std::vector<engine::Handle<engine::GameObject>> hidden_;
};
