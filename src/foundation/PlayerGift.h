#pragma once

#include <string>
#include <vector>

#include "foundation/Reward.h"

// A titled list of rewards sent by the backend and kept until the player takes it.
class PlayerGift {
public:
    std::string Title;
    std::string Subtitle;
    std::vector<Reward> Rewards;

    template <class F>
    void JsonFields(F& f) {
        f.field("Title", Title);
        f.field("Subtitle", Subtitle);
        f.field("Rewards", Rewards);
    }
};
