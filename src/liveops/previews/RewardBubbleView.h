#pragma once

#include <string>

#include "engine/GameObject.h"

// The speech bubble the reward previews pop up: a panel above its owner with a row that receives
// the reward cells, animated by the named controller.
struct RewardBubbleView {
    engine::GameObject* bubble = nullptr;
    engine::GameObject* rewards = nullptr;

    static RewardBubbleView Build(engine::GameObject& owner, const std::string& controller);
};
