#pragma once

#include <cstdint>

// The popup that hands out potions. So far the reason it opens, its first parameter.
class PopupGetPotion {
public:
    enum class CauseOfOpening : int32_t { QUESTS = 0, GARDEN = 1, STARS = 2, ELSE = 3 };
};
