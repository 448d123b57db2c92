// The banners between the end of a timed or dragonfly level and what follows: the level stays
// frozen under them, and a won level reaches its result while a lost one gets the continue offer.
#include <gtest/gtest.h>

#include <string>

#include "LevelRewindFixture.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "levelflow/popups/LevelEndBanners.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

class TimeIsUpBannerTest : public testsupport::LevelRewindTest {
protected:
    // No clock runs here: the caller writes the time flag by hand, then the check and the handler
    // run in that order. The score picks the outcome, 2000 and 1000 being wins below and 10 a
    // loss. One frame follows, after which the banner can be read.
    void End(LevelType type, int32_t score, bool timeUp) {
        UseLevelNumber(30, 40, 12, type);
        AddChain(path, 15000, {KBallType::red, KBallType::red});
        main->scoreInCurrentLevel = score;
        KEndLevel::TimeEqualZero = timeUp;
        KEndLevel::CheckIfEndGame();
        KEndLevel::HandleEndGame();
        Frames(1, kFrame);
    }
    // Looks for either banner component on the top popup. Without a popup, a banner or an animator
    // it gives an empty string, so a comparison with a state name fails instead of crashing.
    std::string BannerState() const {
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        if (!object) return {};
        engine::Animator* a = nullptr;
        if (auto* b = object->GetComponent<KPopupTimeIsUp>()) a = b->animator.get();
        if (auto* b = object->GetComponent<KPopupDragonflyLevelCleared>()) a = b->animator.get();
        return a ? a->GetCurrentAnimatorStateInfo(0).name : std::string();
    }
    // Asks for this one pause reason, so a pause held for something else does not count as frozen.
    bool Frozen() const {
        return KMain::PopupTimeIsUpShown && KMain::isGamePaused.Holds(KMain::PauseReason::PopupOverLevel);
    }
};

TEST_F(TimeIsUpBannerTest, AWonTimedLevelShowsItsBannerThenItsEnding) {
    End(LevelType::TIMED, 2000, true);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupTimeIsUp, false}}));
    EXPECT_EQ(BannerState(), "TimeIsUp_in_win");
    EXPECT_TRUE(Frozen());
    // A frame is 1/60 s (114 of them make the 1.9 s noted below), so this is two seconds.
    Frames(120, kFrame);
    EXPECT_FALSE(KMain::PopupTimeIsUpShown);
    EXPECT_FALSE(KMain::isGamePaused);
    EXPECT_TRUE(KEndLevel::EndGameBallsEntering());
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelComplete, true}}));
}

TEST_F(TimeIsUpBannerTest, ATimedLevelLostOnTimeShowsItsBannerThenTheContinueOffer) {
    End(LevelType::TIMED, 10, true);
    EXPECT_EQ(BannerState(), "TimeIsUp_in_lose");
    EXPECT_TRUE(Frozen());
    Frames(120, kFrame);
    EXPECT_FALSE(KMain::PopupTimeIsUpShown);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelRewind, true}}));
    EXPECT_TRUE(KPopupLevelRewind::Opened);
}

TEST_F(TimeIsUpBannerTest, AWonDragonflyLevelHoldsItsBannerForTwoSecondsThenCompletes) {
    End(LevelType::DRAGONFLY, 1000, false);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupDragonflyLevelCleared, false}}));
    EXPECT_TRUE(Frozen());
    Frames(114, kFrame);  // 1.9 s
    EXPECT_EQ(BannerState(), "DragonflyCleared_in");
    // Counting the frame in End, 1 + 114 = 115 frames are still short of two seconds and 123 are
    // past them, so the change of state falls between the two checks.
    Frames(8, kFrame);
    EXPECT_EQ(BannerState(), "DragonflyCleared_out");
    Frames(30, kFrame);
    EXPECT_FALSE(KMain::PopupTimeIsUpShown);
    EXPECT_EQ(Popups(), (std::vector<std::pair<PopupType, bool>>{{PopupType::PopupLevelComplete, true}}));
}

}  // namespace
