#pragma once

#include <optional>

#include "engine/Component.h"
#include "levelflow/tutorials/HandTutorialData.h"

// A tutorial's pointing hand: beside the object it points at, or where its record puts it.
class TutorialHandUI : public engine::Component {
public:
    float handOffset = 50;

    // A record to lay out; none leaves the hand hidden.
    void SetData(const std::optional<HandTutorialData>& data);
    // Places and shows the hand. The level's targets (marbles, boosters, the goal) join with the
    // level tutorials.
    void UpdateUI();

    void Awake() override;

private:
    std::optional<HandTutorialData> _data;
};
