// The chakra race's views as the player sees them: ranks and rows of the main popup, the vial
// and its gifts, the end state, closing, the intro's countdown, idle animations, and pictures of
// both states.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ChakraChampFixture.h"
#include "engine/Paths.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "liveops/chakrachamp/ChakraChampIntroPopup.h"
#include "liveops/chakrachamp/ChakraChampTemplates.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "player/UserUniqueId.h"
#include "SourceDirs.h"

namespace chakrachamptest {
namespace {

namespace fs = std::filesystem;
using Rank = ChakraChampMainPopup::Rank;

// Two different counts are checked. rankIndex counts the distinct bot scores above the player,
// positionIndex counts the bots above. For a score of 7 the scores above are 10, 8 and 8, so the
// rank index is 2 and the position index 3. A tie adds to neither count: at 8 only the bot with 10
// is above, which gives 1 and 1.
TEST(ChakraChampRank, TiedPlayersShareThePlacingAndStandAboveTheirEquals) {
    const std::vector<int32_t> bots = {10, 8, 8, 6, 5, 4, 3, 2, 1};
    struct Case {
        int32_t score;
        int32_t rankIndex, positionIndex;
    };
    for (const Case& c : {Case{11, 0, 0}, Case{10, 0, 0}, Case{9, 1, 1}, Case{8, 1, 1}, Case{7, 2, 3},
                          Case{1, 7, 8}, Case{0, 8, 9}}) {
        const Rank rank = ChakraChampMainPopup::ComputeRank(bots, c.score);
        EXPECT_EQ(rank.rankIndex, c.rankIndex) << c.score;
        EXPECT_EQ(rank.placementPositionIndex, c.positionIndex) << c.score;
    }
}

class ChakraChampViewsTest : public ChakraChampTest {
protected:
    // The asset folders are copied into the test's own assets folder before the templates are
    // registered. skip_existing lets the copy run over files that are already there, where
    // fs::copy would otherwise report an error.
    ChakraChampViewsTest() {
        for (const char* folder : {"/Animations", "/Resources/Skins"})
            fs::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        LiveOpsUITemplates::Register();
        ChakraChampTemplates::Register();
        KLocalization::SetTexts("EN", {});  // every text reads as its key
    }

    // One entry per call of the grant callback, holding the flag it was given. Comparing the whole
    // vector therefore checks the number of calls as well as the flag.
    struct Grants {
        std::vector<bool> delays;
    };
    // Builds the popup's data from the test config, with bots created for the same score. With
    // from and to left at -1 the vial shows its final fill at once; a pair such as 1 and 5 makes
    // it animate. Both callbacks capture this fixture and record into its members, so they must
    // not be called after the fixture is gone.
    ChakraChampMainPopup::PopupData Data(int32_t score, State state = State::Normal, int32_t from = -1,
                                         int32_t to = -1) {
        const ChakraChampConfig config = Config();
        BotService bots(config.Start, config.End, config.PlacingConfigs, config.BotConfigs, 9, score, "ChakraChamp");
        return ChakraChampMainPopup::PopupData(
            score, config.End, config.Version, bots.CalculatePlacingRewards(score), bots.BotProgress(),
            config.BenchmarkRewards, from, to, [this] { ++collected; }, state,
            [this](bool delay) { grants.delays.push_back(delay); });
    }
    // The popup shown through the manager, its leaderboard built.
    ChakraChampMainPopup* Show(ChakraChampMainPopup::PopupData data) {
        // The data travels as the popup's first parameter, and the frames that follow give the
        // leaderboard time to be built before a test reads its rows.
        popups->ShowPopupNow(PopupType::ChakraChampMainPopup, {std::move(data)}, true);
        Frames(3);
        auto* popup = engine::World::Current().FindObjectOfType<ChakraChampMainPopup>();
        // ASSERT_NE cannot be used in a function that returns a value, so a missing popup is
        // recorded here and returned as null. Callers have to assert on the result before using
        // it.
        EXPECT_NE(popup, nullptr);
        if (popup) {
            EXPECT_TRUE(popup->leaderboardBuilt());
        }
        return popup;
    }
    // Returns the rows in child order, which the tests read as the order on screen. Inactive
    // children are skipped, because the list keeps unused rows for a later show.
    static std::vector<LeaderboardPlayer*> ActiveRows(ChakraChampMainPopup& popup) {
        std::vector<LeaderboardPlayer*> rows;
        for (const auto& child : popup.contentRoot->children())
            if (child->activeSelf()) rows.push_back(child->GetComponent<LeaderboardPlayer>());
        return rows;
    }

    // Neither record is cleared by Data or Show. A test that shows the popup more than once and
    // looks at them has to reset them itself.
    Grants grants;
    int collected = 0;
};

TEST_F(ChakraChampViewsTest, TheLeaderboardListsTenRowsHighestFirstWithThePlayerAboveItsEquals) {
    ChakraChampMainPopup* popup = Show(Data(8));
    ASSERT_NE(popup, nullptr);
    const auto rows = ActiveRows(*popup);
    ASSERT_EQ(rows.size(), 10u);
    // The player's 8 ties with two bots. It goes below the 10 and above both equals, which is
    // index 1 of the ten rows.
    EXPECT_EQ(rows[1], popup->currentPlayer());
    EXPECT_EQ(popup->leaderboardBots().size(), 9u);
    std::vector<int32_t> scores;
    std::vector<std::string> ranks;
    for (auto* row : rows) {
        scores.push_back(row->streakScore());
        ranks.push_back(row->rankPlacementText->text());
    }
    EXPECT_EQ(scores, (std::vector<int32_t>{10, 8, 8, 8, 6, 5, 4, 3, 2, 1}));
    // Equal scores share a placing and the next lower score takes the next number without a gap:
    // after three rows of "2" the 6 gets "3". From the fourth placing on the number is written
    // with a "#".
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "2", "2", "3", "#4", "#5", "#6", "#7", "#8"}));
    EXPECT_TRUE(rows[0]->star->gameObject().activeSelf());
    EXPECT_FALSE(rows[5]->star->gameObject().activeSelf());
    EXPECT_EQ(rows[1]->nameText->text(), "Player");
    // topPlayer and bottomPlayer are the pinned copies of the player's row, so they must carry the
    // same score and placing as the row itself.
    EXPECT_EQ(popup->topPlayer->streakScore(), 8);
    EXPECT_EQ(popup->bottomPlayer->rankPlacementText->text(), "2");
    // The placings with rewards show their gift, the others none.
    EXPECT_TRUE(rows[4]->rewardView->gameObject().activeSelf());
    EXPECT_FALSE(rows[5]->rewardView->gameObject().activeSelf());

    // The names come from the fake friends in an order of this player's and version's own.
    std::vector<std::string> names = KGameSettings::fbFakeFriendsNames();
    Extensions::Shuffle(names, std::optional<std::string>("chakra_champ_icon_1_" + UserUniqueId::Get()));
    EXPECT_EQ(rows[0]->nameText->text(), names[0]);
    // The player's row uses none of these names, so the last of the ten rows belongs to the ninth
    // bot and takes names[8].
    EXPECT_EQ(rows[9]->nameText->text(), names[8]);
    EXPECT_EQ(ChakraChampBotsUI::ShuffleSeed(1), "chakra_champ_icon_1_" + UserUniqueId::Get());

    // Shown again, the rows are taken from the list's inactive ones.
    popup->OnShow({Data(0)});
    Frames(3);
    ASSERT_TRUE(popup->leaderboardBuilt());
    // Ten children after two shows prove that the first show's rows were reused; adding new ones
    // would have left more.
    EXPECT_EQ(popup->contentRoot->childCount(), 10u);
    EXPECT_EQ(ActiveRows(*popup).back(), popup->currentPlayer());
    // The bots have eight distinct scores above 0, so the player is ninth although nine bots stand
    // above it.
    EXPECT_EQ(popup->currentPlayer()->rankPlacementText->text(), "#9");
}

TEST_F(ChakraChampViewsTest, TheEndStateOffersAClaimOnlyOnThePodiumWhateverTheRewards) {
    struct Case {
        int32_t score;  // against 10, 8, 8, 6, 5, ...
        const char* play;
        const char* info;
    };
    // Against these bots 7 has two distinct scores above it, 10 and 8, and takes the third
    // placing. 5 has three, 10, 8 and 6, and takes the fourth, just off the podium.
    for (const Case& c : {Case{7, "claim", "chakra_champ_end_text_claim_rewards"},
                          Case{5, "ok", "chakra_champ_end_text_no_rewards"}}) {
        SCOPED_TRACE(c.score);
        auto data = Data(c.score, State::EndPopup);
        // Rewards for the fourth placing, none for the third: the texts follow the placing only.
        for (auto& entry : data.placingRewards) entry.rewards = entry.placing == 4 ? std::vector<Reward>{Reward(RewardType::gold, 5)} : std::vector<Reward>{};
        // The count would otherwise still hold the first case's collect when the second case
        // expects exactly 1.
        collected = 0;
        ChakraChampMainPopup* popup = Show(std::move(data));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->playText->text(), c.play);
        EXPECT_EQ(popup->infoText->text(), c.info);
        ASSERT_NE(popup->infoBubble(), nullptr);
        EXPECT_TRUE(popup->infoBubble()->IsOpen());
        popup->playButton->onClick.Invoke();
        EXPECT_EQ(collected, 1) << "the play button closes the results and collects";
        // The collect is counted at once, but closing takes some frames. It has to finish before
        // the next case, since Show looks the popup up by its type and could find the old one.
        Frames(60);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::ChakraChampMainPopup));
    }
}

TEST_F(ChakraChampViewsTest, TheVialPlacesOnePinPerThresholdAndNeverShowsMoreThanFull) {
    // The score of 12 lies beyond the last threshold of 8, so an unlimited fill would come to 1.5.
    auto data = Data(12);
    data.benchmarkRewards = {{0, {Reward(RewardType::gold, 1)}},
                             {2, {Reward(RewardType::gold, 2)}},
                             {4, {Reward(RewardType::gold, 3), Reward(RewardType::thunderbolt, 1)}},
                             {8, {Reward(RewardType::gold, 4)}}};
    ChakraChampMainPopup* popup = Show(std::move(data));
    ASSERT_NE(popup, nullptr);
    auto* vial = popup->chakraChampProgressBar.get();
    ASSERT_EQ(vial->rewardPins().size(), 4u);
    const float width = vial->fullBarReference->sizeDelta().x;
    // Each place is the threshold divided by the last one: 0/8, 2/8, 4/8 and 8/8.
    const float places[] = {0, 0.25f, 0.5f, 1};
    for (size_t i = 0; i < 4; ++i) {
        auto* pin = vial->rewardPins()[i].get();
        EXPECT_FLOAT_EQ(pin->RequiredNormalizedProgress, places[i]);
        // Pin positions are measured from the bar's centre, hence the shift by half the width:
        // place 0 lies at -width/2, place 0.5 at 0 and place 1 at +width/2.
        EXPECT_FLOAT_EQ(pin->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x,
                        width * places[i] - width / 2);
        // A threshold at 0 lies at the vial's start, never above it: its gift stays closed.
        EXPECT_EQ(pin->IsOpened(), i > 0) << i;
    }
    EXPECT_FLOAT_EQ(vial->NormalizedProgress(), 1);
    EXPECT_FLOAT_EQ(vial->fillTransform->fillAmount(), 1);
    EXPECT_EQ(grants.delays, std::vector<bool>{true}) << "without animation the grant waits";
    // One reward gets the narrow bubble, several the wide one.
    EXPECT_EQ(vial->rewardPins()[1]->rewardPreview->bubbleLayout->priority, 1);
    EXPECT_EQ(vial->rewardPins()[2]->rewardPreview->bubbleLayout->priority, 0);
}

TEST_F(ChakraChampViewsTest, TheFillAnimationRunsFromThePreviousScoreThenGrantsWithoutDelay) {
    ChakraChampMainPopup* popup = Show(Data(5, State::Normal, 1, 5));  // thresholds 2, 4, 6
    ASSERT_NE(popup, nullptr);
    auto* vial = popup->chakraChampProgressBar.get();
    // The three frames run by Show fall within the delay before the animation, so the fill still
    // stands at the old score of 1 out of 6 and no grant has been asked for.
    EXPECT_NEAR(vial->NormalizedProgress(), 1.0f / 6, 1e-5);
    EXPECT_TRUE(grants.delays.empty());
    // Frames run at 60 a second. The six extra ones cover rounding and the step in which the
    // animation ends.
    const int frames = static_cast<int>((popup->preAnimationDelay + popup->progressBarFillDuration) * 60) + 6;
    Frames(frames);
    EXPECT_EQ(grants.delays, std::vector<bool>{false});
    EXPECT_NEAR(vial->NormalizedProgress(), 5.0f / 6, 1e-4);
    std::vector<bool> opened;
    for (const auto& pin : vial->rewardPins()) opened.push_back(pin->IsOpened());
    // Thresholds 2 and 4 are passed by the score of 5, while 6 is not, so the last gift stays
    // closed.
    EXPECT_EQ(opened, (std::vector<bool>{true, true, false}));
}

// With no thresholds there is no last one to divide the score by. The popup must still open with
// its full leaderboard and call the grant callback once, with the same flag as for a vial shown
// without animation.
TEST_F(ChakraChampViewsTest, WithoutThresholdsTheVialIsHiddenAndTheGrantStillAsked) {
    auto data = Data(3);
    data.benchmarkRewards.clear();
    ChakraChampMainPopup* popup = Show(std::move(data));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->chakraChampProgressBar->gameObject().activeSelf());
    EXPECT_EQ(grants.delays, std::vector<bool>{true});
    EXPECT_EQ(ActiveRows(*popup).size(), 10u);
}

TEST_F(ChakraChampViewsTest, ClosingClosesTheLevelPopupAndReleasesTheBubble) {
    ChakraChampMainPopup* popup = Show(Data(4));
    ASSERT_NE(popup, nullptr);
    popups->ShowPopupOver(PopupType::PopupLevelPlay, {6}, true);
    Frames(1);
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    popup->Close();
    // Checked before any frame has run: the level popup closes and the bubble is released within
    // Close itself, while the main popup needs the frames below to go away.
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_EQ(popup->infoBubble(), nullptr);
    EXPECT_EQ(collected, 0) << "only the end state collects";
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::ChakraChampMainPopup));

    // A popup opened without its data has no bubble to release.
    popups->ShowPopupNow(PopupType::ChakraChampMainPopup, {}, true);
    Frames(2);
    auto* empty = engine::World::Current().FindObjectOfType<ChakraChampMainPopup>();
    ASSERT_NE(empty, nullptr);
    empty->Close();
    // Close has to cope with the missing bubble by logging this message. The text is matched
    // literally, so it must change together with the popup's own.
    EXPECT_GE(log.CountContaining("Info bubble is null in Ridiri Dozad Main Popup."), 1);
}

TEST_F(ChakraChampViewsTest, TheIntroCountsDownToTheEndAndItsOkCloses) {
    // The end is taken from the installed time provider, the clock the tests run on, and must
    // reach the timer unchanged.
    const engine::DateTime end = TimeProvider::Current().Now().AddHours(5);
    popups->ShowPopupNow(PopupType::ChakraChampIntroPopup, {end}, true);
    Frames(2);
    auto* intro = engine::World::Current().FindObjectOfType<ChakraChampIntroPopup>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->timerUI->end(), end);
    EXPECT_TRUE(intro->timerUI->IsTicking());
    EXPECT_NE(intro->timerUI->text->text(), "");
    intro->okButton->onClick.Invoke();
    Frames(60);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::ChakraChampIntroPopup));
}

TEST_F(ChakraChampViewsTest, GiftsIdleAtTheirOwnPace) {
    // Waits are grouped by tenths of a second. The range from 2.5 to 5 has about 25 such groups,
    // so more than 10 after 200 draws rules out a constant or a narrow spread.
    std::set<int> tenths;
    for (int i = 0; i < 200; ++i) {
        const float wait = ChakraChampRewardView::NextIdleWait();
        ASSERT_GE(wait, 2.5f);
        ASSERT_LE(wait, 5.0f);
        tenths.insert(static_cast<int>(wait * 10));
    }
    EXPECT_GT(tenths.size(), 10u) << "spread over the range";

    // Pin i wiggles after i quarter seconds.
    ChakraChampMainPopup* popup = Show(Data(0));
    ASSERT_NE(popup, nullptr);
    const auto& pins = popup->chakraChampProgressBar->rewardPins();
    ASSERT_EQ(pins.size(), 3u);
    auto idling = [&](size_t i) {
        return pins[i]->animator->GetCurrentAnimatorStateInfo().IsName("Gift_Idle");
    };
    // Three frames passed in Show: the first pin has started.
    EXPECT_TRUE(idling(0));
    // Three frames are 0.05 s, short of the second pin's 0.25 s.
    EXPECT_FALSE(idling(1));
    Frames(13);  // 0.27 s after the pins were made
    EXPECT_TRUE(idling(1));
    EXPECT_FALSE(idling(2));
    // This makes 31 frames in all, about 0.52 s, just past the third pin's start at 0.5 s. Extra
    // frames in Show would shift all of these checks.
    Frames(15);
    EXPECT_TRUE(idling(2));
}

TEST_F(ChakraChampViewsTest, ThePlayersPinnedCopiesShowWhileItsRowIsScrolledAway) {
    struct Case {
        int32_t score;     // 0: the last row, 11: the first
        float scrolledTo;  // 1 the top of the list, 0 its bottom
        bool top, bottom;
    };
    // A copy appears at the edge beyond which the player's row has gone. With score 0 the row is
    // last, so at the top of the list the bottom copy shows; with 11 it is first, so at the bottom
    // the top copy shows. While the row is in view both stay hidden.
    for (const Case& c : {Case{0, 1, false, true}, Case{0, 0, false, false}, Case{11, 1, false, false},
                          Case{11, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.score << " at " << c.scrolledTo);
        ChakraChampMainPopup* popup = Show(Data(c.score));
        ASSERT_NE(popup, nullptr);
        popup->scrollRect->SetVerticalNormalizedPosition(c.scrolledTo);
        Frames(2);
        EXPECT_EQ(popup->topMask->activeSelf(), c.top);
        EXPECT_EQ(popup->bottomMask->activeSelf(), c.bottom);
        // The popup is removed before the next case, so that Show finds the new one.
        popups->HideAllPopups();
        Frames(2);
    }
}

TEST_F(ChakraChampViewsTest, AThresholdReachedBeforeTheEndIsPaidHalfASecondAfterTheResultsShow) {
    ChakraChamp& race = MakeRace();
    ArriveOnMap();
    ClearPopups();
    Enter("SceneGame");
    race.SetScoreDebug(5);  // two thresholds reached by the last level
    // The race ends while the level scene is active, so its results have to wait for the return to
    // the map.
    race.End();
    EXPECT_FALSE(popups->IsAnyPopupOpened()) << "nothing while in the level";
    ArriveOnMap();
    auto* results = engine::World::Current().FindObjectOfType<ChakraChampMainPopup>();
    ASSERT_NE(results, nullptr);
    EXPECT_FLOAT_EQ(results->chakraChampProgressBar->NormalizedProgress(), 5.0f / 6);
    // Twenty frames are a third of a second and 35 are about 0.58 s, so the two checks enclose the
    // half second.
    Frames(20);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupDeepLinkReward));
    Frames(15);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupDeepLinkReward));
    // The score of 5 reaches thresholds 2 and 4, and both are recorded as claimed along with the
    // payment; 6 stays open.
    EXPECT_EQ(race.PlayerData().ClaimedBenchmarkRewards, (std::vector<bool>{true, true, false}));
}

// Both states of the main popup drawn off screen.
class ChakraChampRenderTest : public ChakraChampViewsTest {
protected:
    ChakraChampRenderTest() {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames));
        // The app takes over ownership of the backend in the next line. The raw pointer is kept
        // for rendering and screenshots and is valid only as long as the app holds that backend.
        backend = b.get();
        app->SetBackend(std::move(b));
        fs::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Languages", engine::Paths::AssetsFolder() + "/Resources/Languages",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        // Replaces the empty text table set by the base constructor, so that the pictures show
        // real texts instead of keys. The language files must have been copied first.
        KLocalization::LoadLanguage("EN");
    }
    engine::PresentationBackend* backend = nullptr;
};

TEST_F(ChakraChampRenderTest, BothStatesOfTheMainPopupAreDrawn) {
    fs::create_directories("liveops-render");
    struct Case {
        State state;
        int32_t score;
        const char* file;
    };
    for (const Case& c : {Case{State::Normal, 5, "liveops-render/chakra-champ-main.png"},
                          Case{State::EndPopup, 9, "liveops-render/chakra-champ-end.png"}}) {
        ChakraChampMainPopup* popup = Show(Data(c.score, c.state));
        ASSERT_NE(popup, nullptr);
        Frames(40);
        engine::SceneRenderer::Render(backend->renderer());
        ASSERT_TRUE(backend->SaveScreenshot(c.file));
        // The size shows that a picture was written; what it contains is not compared with
        // anything.
        EXPECT_GT(fs::file_size(c.file), 1000u);
        popups->HideAllPopups();
        Frames(2);
    }
}

}  // namespace
}  // namespace chakrachamptest
