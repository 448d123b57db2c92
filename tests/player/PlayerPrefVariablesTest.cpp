/*
 * Checks that each typed preference variable gives its default until it is set, gives the set
 * value after that, and falls back to the default once deleted. One test then changes the current
 * player ID to show that a single variable object reads and writes a separate value per player.
 * Values go through the fixture's store, where they can also be looked up by their full key.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/PlayerPrefBool.h"
#include "player/PlayerPrefDate.h"
#include "player/PlayerPrefFloat.h"
#include "player/PlayerPrefInt.h"
#include "player/PlayerPrefString.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using namespace PlayerPrefVariables;

class PlayerPrefVariablesTest : public testsupport::PlayerPrefsTest {};

TEST_F(PlayerPrefVariablesTest, DefaultsUntilSetAndAgainAfterDelete) {
    PlayerPrefString placings("ChakraChamp7PreviousPlacings", KPlayerPrefs::PREVIOUS_PLACINGS_DEFAULT);
    PlayerPrefInt level(KPlayerPrefs::GAMETUNER_LOGGING_LEVEL, KPlayerPrefs::GAMETUNER_LOGGING_LEVEL_DEFAULT);
    PlayerPrefFloat ratio("ratio", 0.5f);
    PlayerPrefBool seen(KPlayerPrefs::SHOOTER_TUTORIAL_SEEN);
    PlayerPrefDate since("since");
    PlayerPrefString name(KPlayerPrefs::MONTHLY_PASS_PREVIOUS_SEASON_NAME);

    EXPECT_EQ(placings.Get(), "[]");
    EXPECT_EQ(level.Get(), 3);
    EXPECT_EQ(ratio.Get(), 0.5f);
    EXPECT_FALSE(seen.Get());
    EXPECT_EQ(since.Get(), engine::DateTime::MinValue);
    EXPECT_EQ(name.Get(), "");

    placings.Set("[1]");
    level.Set(1);
    ratio.Set(2.0f);
    seen.Set(true);
    since.Set(engine::DateTime(2023, 5, 6, 7, 8, 9));
    EXPECT_EQ(placings.Get(), "[1]");
    EXPECT_EQ(level.Get(), 1);
    EXPECT_EQ(ratio.Get(), 2.0f);
    EXPECT_TRUE(seen.Get());
    EXPECT_EQ(since.Get(), engine::DateTime(2023, 5, 6, 7, 8, 9));
    // The stored key is the player ID, here "0", followed directly by the preference name.
    EXPECT_EQ(store().GetInt("0GametunerLoggingLevel"), 1) << "user keys";

    placings.Delete();
    level.Delete();
    ratio.Delete();
    seen.Delete();
    since.Delete();
    EXPECT_EQ(placings.Get(), "[]");
    EXPECT_EQ(level.Get(), 3);
    EXPECT_EQ(ratio.Get(), 0.5f);
    EXPECT_FALSE(seen.Get());
    EXPECT_EQ(since.Get(), engine::DateTime::MinValue);
}

TEST_F(PlayerPrefVariablesTest, PlayersOnOneDeviceKeepTheirOwnValues) {
    PlayerPrefInt placing("ColorChaseLastPlacing", KPlayerPrefs::LAST_PLACING_DEFAULT);
    placing.Set(2);
    KPlayer::SetPlayerFBID("600");
    // The same object now looks under player 600, where nothing is stored, so the default -1 comes
    // back and not the 2 set above.
    EXPECT_EQ(placing.Get(), -1);
    placing.Set(5);
    KPlayer::SetPlayerFBID("0");
    EXPECT_EQ(placing.Get(), 2);
}

}  // namespace
