#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A ranking row of a friend: rank number, name, score, picture and a medal.
class KFriendHighScore : public engine::Component {
public:
    static constexpr const char* kTemplate = "FriendHighScore";
    static void RegisterTemplate();

    engine::Handle<engine::Image> avatarImage;
    // Gold, silver, bronze, and the plain one of every other rank.
    std::array<engine::Handle<engine::GameObject>, 4> medals;
    engine::Handle<engine::Text> rdBroj;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> scoreText;
    // 0-based.
    int32_t index = 0;

    void SetRank();
};
