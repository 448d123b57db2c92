// The sticker event's phase as the map and its sidebar read it from the stored record.
#include <gtest/gtest.h>

#include "events/stickers/KStickers.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerStateFixture.h"

namespace {

using State = KStickers::State;

class StickersStateTest : public testsupport::PlayerStateTest {};

TEST_F(StickersStateTest, ThePhaseFollowsTheStoredStickersAndTheirChestTime) {
    struct Case {
        const char* name;
        int32_t passed;
        bool started;
        int32_t collected;
        double chestHoursAgo;  // negative: no chest time stored
        bool phaseFinished;
        State state;
    };
    const Case cases[] = {
        {"too few levels passed", 22, true, 1, -1, false, State::NotActive},
        {"not started", 30, false, 0, -1, false, State::NotActive},
        {"collecting", 30, true, 2, -1, false, State::Collecting},
        {"first group's chest waits", 30, true, 4, 1, false, State::FinishedFirstGroup},
        {"second group's chest waits", 30, true, 8, 11.5, false, State::FinishedSecondGroup},
        {"the chest's 12 hours are over", 30, true, 4, 12.5, false, State::NotActive},
        {"phase over", 10, false, 8, -1, true, State::PhaseFinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.passed);
        KPlayerPrefs::SpellChaseEventStartedWithSegmentation(c.started ? 1 : -1);
        KPlayerPrefs::SetStickersCollected(c.collected);
        KPlayerPrefs::SetStickersChestActive(c.chestHoursAgo < 0 ? engine::DateTime::MinValue
                                                                  : clock().Now().AddHours(-c.chestHoursAgo));
        KPlayerPrefs::SetStickerPhaseFinished(c.phaseFinished);
        EXPECT_EQ(KStickers::StickersState(), c.state);
    }
}

}  // namespace
