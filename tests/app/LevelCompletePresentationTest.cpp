// What the won level's popup plays after it has recorded the win: the ending of each level type,
// the jewel score, the rune race's result, the vault bar and the special-level rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KBall.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/RuneRaceLevelComplete.h"
#include "ranking/RuneRaceWin.h"
#include "shell/popups/KPopup.h"
#include "shop/PiggyBar.h"
#include "support/LevelEndFixture.h"

namespace {

using engine::GameObject;

// Builds the level-complete popup from its template over a board of two straight paths and dates
// each effect by the frame in which it first shows. Most tests set the popup's fields or the
// static player state, call one presentation step directly and then run frames, because the timed
// parts move on with the frame loop; the first test goes through OnShow instead. The fixture's
// helpers read the outcome from the popup's child objects and texts, the marbles' InPool flags and
// the audio recorder. Player state, templates and audio are shared by the whole process, so cases
// set or clear what they depend on, and tests with several cases destroy each popup before making
// the next.
constexpr double kFrame = 0.01;

// The completion popup of a special level: it keeps what it was opened with.
class SpecialLevelCompleteStandIn : public KPopup {
public:
    void OnShow(const Parameters& params) override { received = params; }
    void Hide() override {}
    // Static because the template creates the instance, out of the test's reach. It outlives that
    // instance, so the fixture and the special-level test clear it before use; otherwise old
    // parameters would look like a fresh opening.
    static inline Parameters received;
};

// Two paths, so that an effect made once per path can be told from one made once per popup. The
// marbles go on the first path alone.
class LevelCompletePresentationTest : public testsupport::LevelEndTest {
protected:
    LevelCompletePresentationTest() {
        audio = &engine::Audio::InstallRecorder();
        KPopupLevelComplete::RegisterTemplate();
        SpecialLevelCompleteStandIn::received.clear();
        engine::Templates::Register("PopupSpecialLevelComplete", [](GameObject& root) {
            root.AddComponent<SpecialLevelCompleteStandIn>();
        });
        first = AddPath(Straight(0.f));
        second = AddPath(Straight(1.f));
    }
    // The template registry and the audio are reached through static functions, so anything left
    // here would still be in place for the next test.
    ~LevelCompletePresentationTest() override {
        engine::Templates::Unregister("PopupLevelComplete");
        engine::Templates::Unregister("GroundBalls");
        engine::Templates::Unregister("PopupSpecialLevelComplete");
        engine::Audio::Close();
    }

    // A straight path of 3000 points along x at height y, its hole on the right.
    static std::vector<KLevelPath::PathPoint> Straight(float y) {
        std::vector<KLevelPath::PathPoint> points;
        // x runs from -1.5 in steps of 0.001 to 1.499 at the last point, i = 2999. That last point
        // is the hole the drag test measures to.
        for (int i = 0; i < 3000; ++i) points.push_back({-1.5f + 0.001f * static_cast<float>(i), y, 90.f});
        return points;
    }

    // Red and blue alternate, so no two neighbours share a colour. The returned pointers are read
    // again after the marbles have burst: a burst marble is recognised by its InPool flag, not by
    // a missing object.
    std::vector<KBall*> TwelveMarbles() {
        std::vector<KBallType> kinds;
        for (int i = 0; i < 12; ++i) kinds.push_back(i % 2 ? KBallType::blue : KBallType::red);
        AddChain(first, 200, kinds);
        return main->GetAllBallsOnScreen();
    }

    // Makes the object without calling OnShow, so no ending has been chosen yet and a test can
    // start one step by itself. Callers must check for null, which is also the answer when the
    // object lacks the component.
    KPopupLevelComplete* Make() {
        GameObject* object = engine::Templates::Instantiate("PopupLevelComplete");
        return object ? object->GetComponent<KPopupLevelComplete>() : nullptr;
    }

    // Looks at the direct children of the root's first child, not deeper, and returns one entry
    // per burst. The root must have at least one child.
    static std::vector<GameObject*> GroundBalls(KPopupLevelComplete& popup) {
        std::vector<GameObject*> out;
        for (const auto& child : popup.gameObject().children().front()->children())
            if (child->name() == "GroundBalls") out.push_back(child.get());
        return out;
    }
    // Asks layer 0 which state it is in, so the answer is false both before the popup's entry and
    // when no animator is set.
    static bool CameIn(KPopupLevelComplete& popup) {
        return popup._animator && popup._animator->GetCurrentAnimatorStateInfo(0).IsName("PopupLevelComplete_in");
    }
    // A hidden parent makes the child count as hidden, whatever the child's own flag says. A path
    // that is not found also counts as not shown.
    static bool Shown(KPopupLevelComplete& popup, const char* path) {
        GameObject* object = popup.gameObject().FindChild(path);
        return object && object->activeInHierarchy();
    }
    // An unset handle reads as "?", which differs from every text the tests expect, so the
    // comparison fails instead of the access.
    static std::string Text(const engine::Handle<engine::Text>& text) { return text ? text->text() : "?"; }

    // Matches part of the recorded name and searches everything the recorder holds, so a test that
    // expects silence must call Clear first.
    bool Heard(const std::string& sound) const {
        const auto played = audio->Played();
        return std::any_of(played.begin(), played.end(),
                           [&](const std::string& p) { return p.find(sound) != std::string::npos; });
    }
    static int InPool(const std::vector<KBall*>& balls) {
        return static_cast<int>(std::count_if(balls.begin(), balls.end(), [](KBall* b) { return b->InPool; }));
    }

    engine::AudioRecorder* audio = nullptr;
    KLevelPath* first = nullptr;
    KLevelPath* second = nullptr;
};

TEST_F(LevelCompletePresentationTest, EachLevelTypeEndsItsOwnWayBeforeTheGroundBallsAndThePopupComeIn) {
    const struct {
        LevelType type;
        double burstAfter;  // seconds until the ground balls burst; negative: never
        bool marblesGone;
        bool dragSound;
    } cases[] = {
        {LevelType::NONE, -1, false, false},
        {LevelType::DESTROY_ALL, 0, false, false},
        {LevelType::TIMED, 0.6, true, false},      // 12 marbles, one every 0.05 s
        {LevelType::VIZOZUD, 0.36, true, false},   // 12 marbles, one every 0.03 s
        {LevelType::DRAGONFLY, 0.8, true, true},   // the drag runs 0.8 s of fixed steps
    };
    // The cases share one board and one recorder, so each one sets the level type, empties the
    // recorder and lays out its own marbles before opening the popup.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        UseLevel(c.type);
        audio->Clear();
        const std::vector<KBall*> balls = TwelveMarbles();
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->OnShow({});

        // -1 stands for "not seen yet". The checks below keep the first frame in which each thing
        // appears and ignore later ones.
        double burstAt = -1, inAt = -1;
        // 300 frames are 3 s. The slowest case needs about 1.4 s: 0.8 s of drag, then 0.6 s until
        // the popup comes in.
        for (int frame = 0; frame < 300; ++frame) {
            Frames(1, kFrame);
            // The frame has already run, so the first one ends at 0.01 s, not at 0.
            const double now = (frame + 1) * kFrame;
            if (burstAt < 0 && !GroundBalls(*popup).empty()) burstAt = now;
            if (inAt < 0 && CameIn(*popup)) inAt = now;
        }
        if (c.burstAfter < 0) {
            EXPECT_LT(burstAt, 0);
            EXPECT_LT(inAt, 0) << "nothing brings the popup in";
            EXPECT_EQ(Text(popup->scoreComplete), "0");
        } else {
            EXPECT_NEAR(burstAt, c.burstAfter, 0.05);
            EXPECT_EQ(GroundBalls(*popup).size(), 2u) << "one burst per path";
            // The popup comes in once the burst's clip has played.
            EXPECT_NEAR(inAt - burstAt, 0.6, 0.03);
            EXPECT_FLOAT_EQ(GroundBalls(*popup).front()->transform().localPosition().z, -6.01f);
            EXPECT_TRUE(Heard("LevelComplete"));
        }
        // Compares two booleans, so it checks both directions: all twelve must be pooled for the
        // types that clear the board, and at least one must remain for the others.
        EXPECT_EQ(InPool(balls) == 12, c.marblesGone);
        EXPECT_EQ(Heard("DragonflyDragAllBallsToHole"), c.dragSound);
        GameObject::Destroy(&popup->gameObject());
        // Marbles left over would be returned by the next case's TwelveMarbles as well, and its
        // comparison with 12 would no longer hold.
        main->DestroyAllBalls();
        Frames(30, kFrame);
    }
}

TEST_F(LevelCompletePresentationTest, ATimedLevelsMarblesBurstOneAtATimeEveryTwentiethOfASecond) {
    const std::vector<KBall*> balls = TwelveMarbles();
    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    // Starts the ending directly, so its bursts are measured from frame 0 without the rest of
    // OnShow.
    popup->DoTimeLevelEnding();
    std::vector<double> bursts;
    for (int frame = 0; frame < 200; ++frame) {
        // Counting just before and just after a single frame ties each burst to the frame that
        // caused it.
        const int before = InPool(balls);
        Frames(1, kFrame);
        const int after = InPool(balls);
        ASSERT_LE(after - before, 1) << "two marbles in one frame";
        if (after > before) bursts.push_back((frame + 1) * kFrame);
    }
    ASSERT_EQ(bursts.size(), 12u);
    // A step of 0.05 s lands on whole frames of 0.01 s, or one frame later.
    for (size_t i = 1; i < bursts.size(); ++i) {
        // The gap must be five or six frames. The extra 0.0001 on either side absorbs rounding,
        // since a difference such as 0.11 - 0.06 need not come out as exactly 0.05.
        EXPECT_GE(bursts[i] - bursts[i - 1], 0.0499) << i;
        EXPECT_LE(bursts[i] - bursts[i - 1], 0.0601) << i;
    }
}

TEST_F(LevelCompletePresentationTest, TheBossLevelBurstsInTheOrderItsOwnGeneratorDraws) {
    const std::vector<KBall*> balls = TwelveMarbles();
    // The order the level's generator gives: each time one of the marbles still left.
    engine::Random copy = main->random;
    // The prediction draws from a copy, so the level's own generator stays where it was. It holds
    // as long as nothing else draws from that generator between the copy and the ending.
    std::vector<KBall*> left = balls, expected;
    while (!left.empty()) {
        // The draw is an index into the marbles still left, and erasing shifts the later ones
        // down. From a, b, c, d, drawing 1 takes b, and drawing 1 again takes c.
        const auto index = static_cast<size_t>(copy.Next(static_cast<int32_t>(left.size())));
        expected.push_back(left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // If the draws happened to keep the path's order, an ending that ignored the generator would
    // pass as well.
    ASSERT_NE(expected, balls) << "a draw that keeps the path's order shows nothing";

    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    popup->DoVizozudEnding();
    std::vector<KBall*> order;
    for (int frame = 0; frame < 200 && order.size() < balls.size(); ++frame) {
        Frames(1, kFrame);
        // This walks the marbles in path order, so two bursts within one frame would be noted in
        // that order instead of the drawn one. The boss level's interval of 0.03 s is three
        // frames, which keeps them apart.
        for (KBall* ball : balls)
            if (ball->InPool && std::find(order.begin(), order.end(), ball) == order.end()) order.push_back(ball);
    }
    EXPECT_EQ(order, expected);
}

TEST_F(LevelCompletePresentationTest, TheDragonflyDragPullsEveryMarbleToTheFirstHoleAndAnEmptyBoardSkipsIt) {
    const std::vector<KBall*> balls = TwelveMarbles();
    KPopupLevelComplete* popup = Make();
    ASSERT_NE(popup, nullptr);
    // The last point of the path is its hole. The path is level, so the x distance alone tells how
    // far a marble still has to go.
    const auto& hole = first->pathCordinatesArray.back();
    auto distance = [&](KBall* ball) { return std::abs(ball->transform().position().x - hole[0]); };
    const float before = distance(balls.front());
    popup->DoDragonFlyEnding();
    Frames(40, kFrame);  // halfway
    const float halfway = distance(balls.front());
    // Nearer than before but not yet there: this rules out both a drag that has not begun and one
    // that jumps to the hole.
    EXPECT_LT(halfway, before);
    EXPECT_GT(halfway, 0.f);
    EXPECT_TRUE(GroundBalls(*popup).empty()) << "not before the drag has ended";
    // 90 frames in all, 0.9 s, just past the 0.8 s of the drag.
    Frames(50, kFrame);
    EXPECT_EQ(InPool(balls), 12);
    EXPECT_EQ(GroundBalls(*popup).size(), 2u);
    // The twelve marbles are in the pool now, so the second popup meets an empty board without
    // further preparation.
    GameObject::Destroy(&popup->gameObject());

    // Nothing left to drag: the ground balls burst on the next frame, silently for the drag.
    audio->Clear();
    KPopupLevelComplete* empty = Make();
    ASSERT_NE(empty, nullptr);
    empty->DoDragonFlyEnding();
    Frames(2, kFrame);
    EXPECT_EQ(GroundBalls(*empty).size(), 2u);
    EXPECT_FALSE(Heard("DragonflyDragAllBallsToHole"));
}

TEST_F(LevelCompletePresentationTest, TheDoubleBoosterDoublesTheJewelCountOverItsTime) {
    // The length of the count-up does not grow evenly with the jewels: five take 0.75 s, six take
    // 1.5 s. The row with four has no booster and must keep its number.
    const struct {
        int32_t jewels;
        bool doubled;
        double countSeconds;  // from the start of the doubling count-up to its goal
        std::string last;
    } cases[] = {{5, true, 0.75, "10"}, {6, true, 1.5, "12"}, {4, false, 0, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jewels);
        // A new event for each case, so that the booster state of the case before cannot carry
        // over.
        KPlayer::RankingEvent = std::make_shared<JewelCarnival>();
        KPlayer::RankingEvent->Type = KReType::JewelCarnival;
        KPlayer::RankingEvent->reJcDoubleBoosterCore.state =
            c.doubled ? ReJcDoubleBoosterCore::State::Activated : ReJcDoubleBoosterCore::State::Inactive;
        main->specialArenaItemsInLevel(c.jewels);
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->ShowJewelCarnivalScore();
        EXPECT_TRUE(Shown(*popup, "Panel/JewelRoot"));
        // Read before any frame has run: the plain count is there at once, and the doubling starts
        // from it.
        EXPECT_EQ(Text(popup->jewelCarnivalScoreText), std::to_string(c.jewels));

        double goalAt = -1;
        int previous = c.jewels;
        // 5 s of frames. The longest case reaches its goal at about 2.6 + 1.5 = 4.1 s, so the
        // final text is read well after the count has stopped.
        for (int frame = 0; frame < 500; ++frame) {
            Frames(1, kFrame);
            const int shown = std::stoi(Text(popup->jewelCarnivalScoreText));
            EXPECT_GE(shown, previous) << "the count never goes back";
            EXPECT_LE(shown, 2 * c.jewels);
            previous = shown;
            // Without the booster the text stays at 4 and cannot reach 8, so goalAt keeps its -1;
            // it is read for doubled cases alone.
            if (goalAt < 0 && shown == 2 * c.jewels) goalAt = (frame + 1) * kFrame;
        }
        EXPECT_EQ(Text(popup->jewelCarnivalScoreText), c.last);
        EXPECT_EQ(Shown(*popup, "Panel/JewelRoot/X2"), c.doubled);
        if (c.doubled) {
            // 0.8 s to the mark, 1.8 s more to the count-up.
            EXPECT_NEAR(goalAt - 2.6, c.countSeconds, 0.03);
            GameObject* effect = popup->jewelCarnivalScoreX2Effect.get();
            ASSERT_NE(effect, nullptr);
            EXPECT_TRUE(effect->activeInHierarchy());
            // The effect must hang directly on the popup's root, not inside the panel.
            EXPECT_EQ(effect->parent(), &popup->gameObject());
        }
        GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompletePresentationTest, TheButtonsWaitForTheRuneRacesResult) {
    // Three things together make the buttons wait: the delay flag, active ornaments and a rune
    // race. The flag is set in each row, and the second and third rows each take away one of the
    // other two.
    const struct {
        const char* name;
        KReType event;
        bool ornaments;
        bool waits;
    } cases[] = {
        {"rune race", KReType::MedalRace, true, true},
        // Nothing would end the wait: the buttons must come anyway.
        {"no ornaments", KReType::MedalRace, false, false},
        {"another event", KReType::ScavangerHunt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rune race's view counts its total up over a second; without a rune race it ends at once.
        if (c.event == KReType::MedalRace)
            KPlayer::RankingEvent = std::make_shared<RuneRace>();
        else
            KPlayer::RankingEvent = std::make_shared<JewelCarnival>();
        KPlayer::RankingEvent->Type = c.event;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->delayCuzVizuvArOzudoz = true;
        popup->wereOrnamentsActive = c.ornaments;
        popup->ShowJewelCarnivalScore();
        popup->ShowButtons();
        // 0.6 s, still within the one-second count of the rune race's view. The next 150 frames
        // bring the total to 2.1 s, well past its end.
        Frames(60, kFrame);
        EXPECT_EQ(Shown(*popup, "Panel/ButtonContinue"), !c.waits);
        Frames(150, kFrame);
        EXPECT_TRUE(Shown(*popup, "Panel/ButtonContinue"));
        // The flag must be cleared in the rows without a wait too.
        EXPECT_FALSE(popup->delayCuzVizuvArOzudoz);
        if (c.waits) {
            EXPECT_TRUE(popup->vizuvArOzudozRootNew->GetComponentInChildren<RuneRaceWin>(true)->ended);
        }
        GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompletePresentationTest, MinorRunesChooseTheStagedViewAndTheButtonsWaitForItsEnd) {
    KPlayer::RankingEvent = std::make_shared<RuneRace>();
    for (bool minor : {false, true}) {
        SCOPED_TRACE(minor);
        // The list is static and decides the view: the main rune alone brings the plain count-up,
        // and a minor rune beside it brings the staged view.
        RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune()};
        if (minor) {
            auto rune = RuneRace::GetVizuvArOzudozCollectableData(RuneRace::CrownType::SilverMinor);
            rune.collected = true;
            RuneRaceCollector::collectedInAtmLevel.push_back(rune);
        }
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->delayCuzVizuvArOzudoz = true;
        popup->wereOrnamentsActive = true;
        popup->ShowJewelCarnivalScore();
        popup->ShowButtons();
        Frames(2, kFrame);
        auto* win = popup->vizuvArOzudozRootNew->GetComponentInChildren<RuneRaceWin>(true);
        auto* staged = popup->vizuvArOzudozRootNew->GetComponentInChildren<RuneRaceLevelComplete>(true);
        // Both views exist in either case, which is why they are looked up with inactive objects
        // included; the choice shows in which one is active.
        ASSERT_TRUE(win && staged);
        EXPECT_EQ(staged->gameObject().activeInHierarchy(), minor);
        EXPECT_EQ(win->gameObject().activeInHierarchy(), !minor);
        // The count-up takes a second, the staged view about four and a half.
        Frames(150, kFrame);
        EXPECT_EQ(Shown(*popup, "Panel/ButtonContinue"), !minor);
        // 502 frames in all, about 5 s, which is past the four and a half of the staged view.
        Frames(350, kFrame);
        EXPECT_TRUE(Shown(*popup, "Panel/ButtonContinue"));
        if (minor) {
            EXPECT_TRUE(staged->ended);
            EXPECT_EQ(staged->score, 100 + 5);
        }
        GameObject::Destroy(&popup->gameObject());
    }
    // Both are static: a rune or an event left behind would choose the view and hold the buttons
    // in a later test.
    RuneRaceCollector::collectedInAtmLevel.clear();
    KPlayer::RankingEvent.reset();
}

TEST_F(LevelCompletePresentationTest, TheVaultShowsWhatThePlayAddedOrThatItIsFull) {
    // The vault appears when coins were added, or when it is complete and the level brought a new
    // star. The last row has a new star but neither coins nor a full vault, so the star alone is
    // not enough.
    const struct {
        const char* name;
        int32_t added;
        GoldVaultState state;
        int32_t oldStars, stars;
        bool vaultShown;
        float fill;
    } cases[] = {
        {"coins added", 3, GoldVaultState::Progressing, 1, 2, true, 0.4f},
        {"full, a new star", 0, GoldVaultState::Complete, 1, 2, true, 1.f},
        {"full, no new star", 0, GoldVaultState::Complete, 2, 2, false, 0.f},
        {"nothing added", 0, GoldVaultState::Progressing, 1, 2, false, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::goldVaultState = c.state;
        // The same progress in every case: for a full vault the label and the bar still read 20 of
        // the limit, while the fill is 1.
        KPlayer::goldVaultProgress = 20;
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        // OnShow is not called here, so the values ShowGoldVault decides by are set by hand.
        popup->newGoldVault = c.added;
        popup->oldstars = c.oldStars;
        popup->starsCollected = c.stars;
        popup->ShowGoldVault();
        Frames(30, kFrame);
        EXPECT_EQ(Shown(*popup, "Panel/GoldVault"), c.vaultShown);
        EXPECT_EQ(Shown(*popup, "Panel/ButtonContinue"), !c.vaultShown) << "the buttons come after the vault";
        Frames(150, kFrame);
        EXPECT_TRUE(Shown(*popup, "Panel/ButtonContinue"));
        if (c.vaultShown) {
            EXPECT_EQ(Text(popup->piggyBar->label), "20/" + std::to_string(KGameSettings::goldVaultFullLimit));
            EXPECT_FLOAT_EQ(popup->piggyBar->value(), 20.f / static_cast<float>(KGameSettings::goldVaultFullLimit));
            EXPECT_NEAR(popup->piggyFill->value(), c.fill, 1e-4);
        }
        GameObject::Destroy(&popup->gameObject());
    }
}

TEST_F(LevelCompletePresentationTest, EachNewStarOfASpecialLevelPaysItsRowWhenTheButtonsCome) {
    // Each new star is worth 30 minutes of endless lives: 30 for one, 60 for two, 90 for three.
    // The first star brings no booster, while the second and third together bring one of each
    // kind. Stars won earlier are not paid again, as the second row shows.
    const struct {
        const char* name;
        int32_t level;
        std::vector<int32_t> newStars;
        int32_t infiniteMinutes, shockwaves, thunderbolts;
        bool popupOpened;
    } cases[] = {
        {"three stars at once", 1000, {1, 2, 3}, 90, 1, 1, true},
        {"from one star to three", 1000, {2, 3}, 60, 1, 1, true},
        {"only the first", 2000, {1}, 30, 0, 0, true},
        {"not a special level", 7, {1, 2}, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEndState();
        while (popups->popupStack.Count() > 0) popups->HidePopup();
        SpecialLevelCompleteStandIn::received.clear();
        KMetaData::CurrentLevel(c.level);
        // The booster counts carry on from case to case, so the test compares the difference and
        // not the total.
        const int32_t shockwaves = KPlayer::GetPlayerBoostersNumber(3);
        const int32_t thunderbolts = KPlayer::GetPlayerBoostersNumber(2);
        KPopupLevelComplete* popup = Make();
        ASSERT_NE(popup, nullptr);
        popup->specialRewards = c.newStars;
        popup->ShowButtons();
        Frames(2, kFrame);
        EXPECT_TRUE(Shown(*popup, "Panel/ButtonContinue"));
        // This is the whole time left, not a difference, so no endless lives may remain from the
        // case before. The two seconds allow for the clock running on during the test.
        EXPECT_NEAR(KPlayer::InfinityLivesTimeLeftSeconds(), c.infiniteMinutes * 60, 2);
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(3) - shockwaves, c.shockwaves);
        EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2) - thunderbolts, c.thunderbolts);
        const bool opened = popups->popupStack.Contains(PopupType::PopupSpecialLevelComplete);
        EXPECT_EQ(opened, c.popupOpened);
        if (opened) {
            // Must come before the next line, which reads element 0. The any_cast there throws
            // unless the popup was handed exactly a vector of int32_t.
            ASSERT_EQ(SpecialLevelCompleteStandIn::received.size(), 1u);
            EXPECT_EQ(std::any_cast<std::vector<int32_t>>(SpecialLevelCompleteStandIn::received[0]), c.newStars);
            EXPECT_FALSE(popups->popupStack.Top()->isNewType) << "in the old popup layer";
        }
        GameObject::Destroy(&popup->gameObject());
    }
}

}  // namespace
