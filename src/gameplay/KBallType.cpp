/*
 * Converts marble kinds to and from their names through one table, searched from front to back. A
 * kind missing from the table is treated as undefined: ToString writes its number, ParseKBallType
 * finds no match and IsDefinedKBallType returns false. A new enumerator therefore needs a row here
 * too.
 */
#include "gameplay/KBallType.h"

#include <array>
#include <utility>

namespace {

using Entry = std::pair<KBallType, std::string_view>;

// Writes the enumerator and its spelling from one word, so the two cannot drift apart:
// KIND(red_slow) pairs KBallType::red_slow with "red_slow".
#define KIND(name)             \
    Entry {                    \
        KBallType::name, #name \
    }
constexpr std::array kKinds = {
    KIND(any),
    KIND(red),
    KIND(blue),
    KIND(green),
    KIND(yellow),
    KIND(purple),
    KIND(orange),
    KIND(red_firefly),
    KIND(blue_firefly),
    KIND(green_firefly),
    KIND(yellow_firefly),
    KIND(purple_firefly),
    KIND(orange_firefly),
    KIND(red_reverse),
    KIND(blue_reverse),
    KIND(green_reverse),
    KIND(yellow_reverse),
    KIND(purple_reverse),
    KIND(orange_reverse),
    KIND(red_slow),
    KIND(blue_slow),
    KIND(green_slow),
    KIND(yellow_slow),
    KIND(purple_slow),
    KIND(orange_slow),
    KIND(red_stop),
    KIND(blue_stop),
    KIND(green_stop),
    KIND(yellow_stop),
    KIND(purple_stop),
    KIND(orange_stop),
    KIND(red_plus5),
    KIND(blue_plus5),
    KIND(green_plus5),
    KIND(yellow_plus5),
    KIND(purple_plus5),
    KIND(orange_plus5),
    KIND(rewind_ball),
    KIND(colorBomb_ball),
    KIND(firefly_ball),
    KIND(fire_ball),
    KIND(thunder_ball),
    KIND(light_ball),
    KIND(firechakra_ball),
    KIND(skull_ball),
    KIND(pearl_ball),
    KIND(megakumbafire_ball),
    KIND(mine_ball),
    KIND(ball_colorChanger),
    KIND(bounce_chakra),
    KIND(frozen_debuff_chakra),
    KIND(gummy_debuff_chakra),
    KIND(gun_chakra),
    KIND(ball_dragonFly),
    KIND(ball_stone),
    KIND(ball_gem),
    KIND(ball_lava),
    KIND(ball_firework),
};
#undef KIND

// Works on codes, so a number that was cast to KBallType but names no kind gives null. The pointer
// refers to the static table and stays valid.
const Entry* FindByCode(int32_t code) {
    for (const Entry& e : kKinds) {
        if (ToCode(e.first) == code) return &e;
    }
    return nullptr;
}

}  // namespace

std::string ToString(KBallType type) {
    if (const Entry* e = FindByCode(ToCode(type))) return std::string(e->second);
    return std::to_string(ToCode(type));
}

std::optional<KBallType> ParseKBallType(std::string_view name) {
    for (const Entry& e : kKinds) {
        if (e.second == name) return e.first;
    }
    return std::nullopt;
}

// 0 counts as defined, being any, while 7 and 606 do not.
bool IsDefinedKBallType(int32_t code) {
    return FindByCode(code) != nullptr;
}
