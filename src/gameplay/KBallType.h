#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The marble kinds. A colour variant is its colour plus 10 (firefly), 100 (reverse), 120 (slow),
// 140 (stop) or 180 (plus5), so every code up to 199 names its colour in its last digit. The
// names matter: power-up kinds are made and undone by joining and splitting them at "_".
enum class KBallType : int32_t {
    any = 0,

    red = 1,
    blue = 2,
    green = 3,
    yellow = 4,
    purple = 5,
    orange = 6,

    red_firefly = 11,
    blue_firefly = 12,
    green_firefly = 13,
    yellow_firefly = 14,
    purple_firefly = 15,
    orange_firefly = 16,

    red_reverse = 101,
    blue_reverse = 102,
    green_reverse = 103,
    yellow_reverse = 104,
    purple_reverse = 105,
    orange_reverse = 106,

    red_slow = 121,
    blue_slow = 122,
    green_slow = 123,
    yellow_slow = 124,
    purple_slow = 125,
    orange_slow = 126,

    red_stop = 141,
    blue_stop = 142,
    green_stop = 143,
    yellow_stop = 144,
    purple_stop = 145,
    orange_stop = 146,

    red_plus5 = 181,
    blue_plus5 = 182,
    green_plus5 = 183,
    yellow_plus5 = 184,
    purple_plus5 = 185,
    orange_plus5 = 186,

    rewind_ball = 201,

    colorBomb_ball = 306,
    firefly_ball = 350,
    fire_ball = 600,
    thunder_ball = 601,
    light_ball = 602,
    firechakra_ball = 603,
    skull_ball = 604,
    pearl_ball = 605,
    megakumbafire_ball = 607,

    mine_ball = 651,
    ball_colorChanger = 652,
    bounce_chakra = 653,
    frozen_debuff_chakra = 654,
    gummy_debuff_chakra = 655,
    gun_chakra = 656,

    ball_dragonFly = 1001,
    ball_stone = 1002,
    ball_gem = 1003,
    ball_lava = 1004,
    ball_firework = 1005,
};

constexpr int32_t ToCode(KBallType type) {
    return static_cast<int32_t>(type);
}

// The kind's name ("red_slow"); a code that names no kind is written as its number.
std::string ToString(KBallType type);

// The kind with exactly this name; none for a name that is not a kind (a number is not a name).
std::optional<KBallType> ParseKBallType(std::string_view name);

// Whether the code is one of the kinds above.
bool IsDefinedKBallType(int32_t code);
