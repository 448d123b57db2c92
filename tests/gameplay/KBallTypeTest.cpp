/*
 * Pins down the type codes and the static rules that read them, without a level or a marble. The
 * last digit of a colour kind names its colour, so rules can compare or undo kinds by arithmetic,
 * while larger codes stand for kinds outside that scheme. Power-up kinds are built the other way,
 * by joining names and parsing the result, so names and codes have to agree.
 */
#include <gtest/gtest.h>

#include "gameplay/KBall.h"
#include "gameplay/KBallType.h"

namespace {

using T = KBallType;

// A code without a kind prints as its decimal number, while a defined one must parse back from its
// name to the same code. The range starts below zero to cover negative codes too.
TEST(KBallType, NamesRoundTripForEveryCodeUpTo1100) {
    int defined = 0;
    for (int32_t code = -5; code <= 1100; ++code) {
        if (!IsDefinedKBallType(code)) {
            EXPECT_EQ(ToString(static_cast<T>(code)), std::to_string(code));
            continue;
        }
        ++defined;
        const std::string name = ToString(static_cast<T>(code));
        ASSERT_EQ(ParseKBallType(name), static_cast<T>(code)) << name;
    }
    // The count catches a kind added to or dropped from this range, which the round trip alone
    // would let through.
    EXPECT_EQ(defined, 58);
}

TEST(KBallType, NamesAreExact) {
    EXPECT_EQ(ParseKBallType("ball_colorChanger"), T::ball_colorChanger);
    EXPECT_EQ(ParseKBallType("colorBomb_ball"), T::colorBomb_ball);
    EXPECT_FALSE(ParseKBallType("Red"));
    // Digits are no name, although ToString writes them for codes without one; the round trip
    // therefore holds for defined kinds only.
    EXPECT_FALSE(ParseKBallType("3"));
    EXPECT_FALSE(ParseKBallType(""));
}

struct PairCase {
    T a, b;
    bool compatible;
};

// Orange_reverse is 106 and orange_stop 146, so both end in 6 and match. Rewind_ball is 201 and
// shares its last digit with red, but codes above 199 match only themselves, which is why the two
// differ.
TEST(KBall, CompatibilityIsSymmetricAndFollowsTheLastDigit) {
    const PairCase cases[] = {
        {T::red, T::red_slow, true},
        {T::blue_firefly, T::blue_plus5, true},
        {T::orange_reverse, T::orange_stop, true},
        {T::red, T::blue, false},
        {T::red, T::rewind_ball, false},
        {T::fire_ball, T::thunder_ball, false},
        {T::ball_stone, T::ball_stone, true},
        {T::rewind_ball, T::rewind_ball, true},
        {T::red, T::firefly_ball, false},  // 350 ends in 0 but is above 199
        {T::any, T::red, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KBall::AreCompatibleTypes(c.a, c.b), c.compatible) << ToString(c.a) << " " << ToString(c.b);
        EXPECT_EQ(KBall::AreCompatibleTypes(c.b, c.a), c.compatible) << ToString(c.b) << " " << ToString(c.a);
        // Equality is stricter than compatibility: red and red_slow are compatible but not equal.
        EXPECT_EQ(KBall::AreEqualTypes(c.a, c.b), c.a == c.b);
    }
}

TEST(KBall, ClassTestsAtTheirBoundaries) {
    struct Case {
        T type;
        // The flags are separate questions. In these rows a power-up is also special, but
        // rewind_ball is special without being a power-up, and the last two columns vary
        // independently: rewind_ball is true then false, ball_dragonFly false then true,
        // pearl_ball true in both.
        bool special, powerup, firefly, destroyable, match3;
    };
    const Case cases[] = {
        {T::any, false, false, false, true, false},
        {T::orange, false, false, false, true, false},
        {T::red_firefly, false, false, true, true, false},
        {T::orange_firefly, false, false, true, true, false},
        {T::red_reverse, true, true, false, true, false},
        {T::orange_plus5, true, true, false, true, false},
        {T::rewind_ball, true, false, false, true, false},
        {T::pearl_ball, true, false, false, true, true},
        {T::fire_ball, true, false, false, true, true},
        {T::gun_chakra, true, false, false, true, true},
        {T::ball_dragonFly, true, false, false, false, true},
        {T::ball_firework, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        EXPECT_EQ(KBall::IsSpecial(c.type), c.special);
        EXPECT_EQ(KBall::IsPowerup(c.type), c.powerup);
        EXPECT_EQ(KBall::IsFirefly(c.type), c.firefly);
        EXPECT_EQ(KBall::IsDestroyable(c.type), c.destroyable);
        EXPECT_EQ(KBall::IsMatch3Destroyable(c.type), c.match3);
    }
}

TEST(KBall, UnspecialAndUnPowerUp) {
    struct Case {
        // Both functions reduce a colour kind to its last digit, such as 181 to 1, but differ on
        // fireflies: 13 becomes 3 by the first and stays 13 by the second. Codes outside the
        // colour scheme come back unchanged, so 201 does not turn into 1.
        int32_t code, unspecial, unpowerup;
    };
    const Case cases[] = {
        {146, 6, 6},                   // orange_stop
        {201, 201, 201},               // rewind_ball
        {0, 0, 0},       {13, 3, 13},  // firefly is below 101: not a power-up to undo
        {181, 1, 1},                   // red_plus5
        {122, 2, 2},                   // blue_slow
        {106, 6, 6},                   // orange_reverse
        {350, 350, 350},               // firefly_ball
        {150, 150, 150},               // no such kind: left as it is
        {7, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ToCode(KBall::UnspecialType(static_cast<T>(c.code))), c.unspecial);
        EXPECT_EQ(ToCode(KBall::UnPowerUpType(static_cast<T>(c.code))), c.unpowerup);
    }
}

// The result is looked up by name: "green" and "stop" become "green_stop". An unknown joined name
// gives no value, while a type above 20 skips the lookup and comes back as it is. Firefly colours
// are not above 20, so they reach the lookup and fail there.
TEST(KBall, PowerUpedTypeJoinsNames) {
    struct Case {
        T type;
        const char* powerUp;
        std::optional<T> expected;
    };
    const Case cases[] = {
        {T::green, "stop", T::green_stop},
        {T::red, "reverse", T::red_reverse},
        {T::purple, "slow", T::purple_slow},
        {T::yellow, "plus5", T::yellow_plus5},
        {T::fire_ball, "slow", T::fire_ball},    // above 20: unchanged
        {T::red_slow, "stop", T::red_slow},      // above 20: unchanged
        {T::red_firefly, "stop", std::nullopt},  // "red_firefly_stop" is no kind
        {T::any, "stop", std::nullopt},
        {T::green, "banana", std::nullopt},
        {T::green, "", std::nullopt},
        {static_cast<T>(9), "stop", std::nullopt},  // a code without a name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " " + c.powerUp);
        EXPECT_EQ(KBall::GetPowerUpedType(c.type, c.powerUp), c.expected);
    }
    // Every power-up of every colour undoes back to the colour.
    for (int32_t colour = 1; colour <= 6; ++colour) {
        for (const char* word : {"reverse", "slow", "stop", "plus5"}) {
            const auto made = KBall::GetPowerUpedType(static_cast<T>(colour), word);
            // An assertion rather than an expectation, because the value is dereferenced right
            // below.
            ASSERT_TRUE(made);
            // Red with "plus5" makes 181, and its last digit leads back to 1. This ties the names
            // to the codes for 6 * 4 = 24 combinations.
            EXPECT_EQ(ToCode(KBall::UnPowerUpType(*made)), colour);
            EXPECT_EQ(ToCode(KBall::UnspecialType(*made)), colour);
            EXPECT_TRUE(KBall::AreCompatibleTypes(*made, static_cast<T>(colour)));
        }
    }
}

}  // namespace
