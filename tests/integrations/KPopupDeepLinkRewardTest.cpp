// The general reward popup: reading its parameters, laying out the icons, the glow, the title,
// granting once while showing, and the closing sequence.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "foundation/KLocalization.h"
#include "foundation/PlayerGift.h"
#include "foundation/TimeProvider.h"
#include "integrations/KPopupDeepLinkReward.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupInfo.h"
#include "support/PopupFixture.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

// Each entry is worth one potion, so count is both the number of icons and the number of potions a
// granting popup hands out.
std::vector<Reward> Potions(int count) {
    return std::vector<Reward>(static_cast<size_t>(count), Reward::AsStored(RewardType::potion, 1));
}

class KPopupDeepLinkRewardTest : public testsupport::PopupTest {
protected:
    // Parameters are read by position: the rewards, whether to grant them, the cause, a title key,
    // then an action. The one frame lets the popup be built, and callers check the result for null
    // before using it.
    KPopupDeepLinkReward* Show(KSingletonePopupController::Parameters params) {
        manager->ShowPopupNow(PopupType::PopupDeepLinkReward, std::move(params));
        Frames(1);
        return Top<KPopupDeepLinkReward>();
    }
    // A hidden or missing row counts as 0 whatever it holds, so a test need not care whether an
    // unused second row is switched off or merely empty.
    static int ActiveChildren(engine::GameObject* row) {
        int n = 0;
        if (!row || !row->activeSelf()) return 0;
        for (const auto& child : row->children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(KPopupDeepLinkRewardTest, RowsSplitAboveFourIcons) {
    // Up to four icons stay in one row. Above that the sampled counts put n / 2 + 1 in the first
    // row, in whole numbers: 5 gives 3 and 2, 6 gives 4 and 2, 8 gives 5 and 3, so even counts are
    // not halved.
    const struct {
        int rewards, first, second;
    } rows[] = {{1, 1, 0}, {4, 4, 0}, {5, 3, 2}, {6, 4, 2}, {8, 5, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rewards);
        KPopupDeepLinkReward* popup = Show({Potions(row.rewards), false});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(ActiveChildren(popup->rewardRootFirstRow.get()), row.first);
        EXPECT_EQ(ActiveChildren(popup->rewardRootSecondRow.get()), row.second);
        EXPECT_FALSE(popup->rewardObject->activeSelf());
        // Closed before the next round so that Show finds the new popup on top and not the old
        // one.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(KPopupDeepLinkRewardTest, TheGlowMarksExactlyOneInfiniteLivesReward) {
    const Reward lives = Reward::AsStored(RewardType::infinity_lives, 30);
    const Reward gold = Reward::AsStored(RewardType::gold, 30);
    // The special colour needs a list of exactly one reward that is also infinite lives. A second
    // reward, even of the same kind, brings back the regular colour.
    const struct {
        std::vector<Reward> rewards;
        bool livesColour;
    } cases[] = {{{lives}, true}, {{lives, lives}, false}, {{gold}, false}, {{lives, gold}, false}};
    for (const auto& c : cases) {
        KPopupDeepLinkReward* popup = Show({c.rewards, false});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->backGlow->color(), c.livesColour ? popup->onlyLivesColor : popup->regularColor);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(KPopupDeepLinkRewardTest, MissingOrMistypedRequiredParametersFailTheShow) {
    // The types have to match exactly: neither the number 1 nor the text "true" passes for the
    // flag, and a bool does not pass for the rewards. The flag has no default either, so leaving
    // it out fails as well.
    const std::vector<KSingletonePopupController::Parameters> bad = {
        {}, {Potions(1)}, {Potions(1), 1}, {Potions(1), std::string("true")}, {true, true}};
    for (const auto& params : bad) {
        manager->ShowPopupNow(PopupType::PopupDeepLinkReward, params);
        Frames(1);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    }
    // Three of the rows carry a valid list of potions, so this also shows that nothing is granted
    // before the parameters have been accepted.
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 0);
}

TEST_F(KPopupDeepLinkRewardTest, WelcomeShowsItsTitleAndGrantsNothing) {
    KPopupDeepLinkReward* popup = Show({Potions(2), false, std::string("welcome")});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->WelcomeBackTitle->activeSelf());
    EXPECT_FALSE(popup->titleLocalization->gameObject().activeSelf());
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 0);
}

TEST_F(KPopupDeepLinkRewardTest, TitleKeysAndTheHiddenTitle) {
    KLocalization::SetTexts("EN", {{"well_done", "Well done!"}, {"quests", "Quest prize"}});
    // A text in fourth place is the title key and wins over the cause; without it the cause itself
    // is looked up. A number in fourth place hides the title, as does having no cause.
    const struct {
        KSingletonePopupController::Parameters params;
        bool shown;
        std::string text;
    } cases[] = {
        {{Potions(1), false, std::string("TutorialPassedReward"), std::string("well_done")}, true, "Well done!"},
        {{Potions(1), false, std::string("quests")}, true, "Quest prize"},
        {{Potions(1), false, std::string("seasonalTicket"), 1}, false, ""},
        {{Potions(1), false}, false, ""},
    };
    for (const auto& c : cases) {
        KPopupDeepLinkReward* popup = Show(c.params);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->titleLocalization->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(popup->titleLocalization->text(), c.text);
        }
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(KPopupDeepLinkRewardTest, APlayerGiftShowsItsTitles) {
    PlayerGift gift;
    gift.Title = "gift_title";
    gift.Subtitle = "gift_sub";
    gift.Rewards = Potions(1);
    KLocalization::SetTexts("EN", {{"gift_title", "From the team"}, {"gift_sub", "Enjoy"}});
    // The third parameter may hold a PlayerGift in place of a cause text. The rewards are still
    // passed separately, and the single potion at the end shows that the gift's own list is not
    // granted on top of them.
    KPopupDeepLinkReward* popup = Show({gift.Rewards, true, gift});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->causeOfOpening, KPopupDeepLinkReward::playerGift);
    EXPECT_EQ(popup->giftTitleLocalization->text(), "From the team");
    EXPECT_EQ(popup->giftSubTitleLocalization->text(), "Enjoy");
    EXPECT_FALSE(popup->titleLocalization->gameObject().activeSelf());
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 1);
}

TEST_F(KPopupDeepLinkRewardTest, GrantsOnceAfterTheActionAndNeverOnClosing) {
    // Starts at -1 so that an action that never ran cannot be confused with one that ran and saw 0
    // potions.
    int potionsSeenByAction = -1;
    std::function<void()> action = [&] { potionsSeenByAction = KPlayer::GetPlayerPotions(); };
    KPopupDeepLinkReward* popup =
        Show({std::vector<Reward>{Reward::AsStored(RewardType::potion, 3), Reward::AsStored(RewardType::superstorm, 2)},
              true, std::string("seasonalTicket"), 1, action});
    ASSERT_NE(popup, nullptr);
    // The action saw 0 although the balance is 3 by now, so it runs before the grant. Code passed
    // as the action cannot count on the rewards being there yet.
    EXPECT_EQ(potionsSeenByAction, 0);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 3);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 2);
    EXPECT_FALSE(popup->titleLocalization->gameObject().activeSelf());

    // Closing takes time: the popup is still open two frames after the press and gone 60 frames
    // later. The balances are then read again, because a second grant on closing would show as 6
    // potions and 4 boosters.
    popup->claimButton->Press();
    Frames(2);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));  // the closing animation runs
    Frames(60);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 3);
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 2);
}

TEST_F(KPopupDeepLinkRewardTest, SourcesFromTheCause) {
    // Both columns are compared letter by letter, spelling included, so rewording a cause or a
    // source breaks its row. An empty cause has a source of its own, and seasonalTicket maps to
    // itself.
    const std::pair<const char*, const char*> rows[] = {
        {"", "TresureChest"},
        {"fupdate_thank_you_for_updating", "afterUpdate"},
        {"Thank you for completing the survey!", "survey"},
        {"here_is_something_for_the_start_of_your_journey", "treasureMapInit"},
        {"thank_you_for_helping_your_friends", "tribesReward"},
        {"seasonalTicket", "seasonalTicket"},
    };
    for (const auto& [cause, source] : rows) EXPECT_EQ(KPopupDeepLinkReward::SourceFor(cause), source) << cause;
}

TEST_F(KPopupDeepLinkRewardTest, EachKindGrantsToItsOwner) {
    // The gem balance need not start at 0, so it is read first and the grant is checked as a
    // difference of 7.
    const int32_t before = EconomyWrapper::Instance().GetBalance(EconomyWrapper::Gem);
    // The rows share one player without a reset, which works because no two of them add to the
    // same store. For lives, 30 minutes are 1800 seconds, and requiring more than 1740 leaves a
    // minute for time passing during the test.
    const struct {
        RewardType type;
        int32_t amount;
        std::function<bool()> granted;
    } rows[] = {
        {RewardType::superstorm, 2, [] { return KPlayer::GetPlayerBoostersNumber(1) == 2; }},
        {RewardType::thunderbolt, 3, [] { return KPlayer::GetPlayerBoostersNumber(2) == 3; }},
        {RewardType::shockwave, 4, [] { return KPlayer::GetPlayerBoostersNumber(3) == 4; }},
        {RewardType::potion, 5, [] { return KPlayer::GetPlayerPotions() == 5; }},
        {RewardType::infinity_lives, 30, [] { return KPlayer::InfinityLivesTimeLeftSeconds() > 29 * 60; }},
        {RewardType::MineField, 1, [] { return KPlayer::preLevelboosters[static_cast<size_t>(PreLevelBoosterType::MineField) - 1] >= 1; }},
        {RewardType::InfiniteRainbowRush, 10,
         [] {
             // The arrays have no place for enum value 0, so a booster type is found at its value
             // minus one.
             return KPlayer::unlimitedPreLevelBoostersEndTimes[static_cast<size_t>(PreLevelBoosterType::RainbowRush) - 1] >
                    TimeProvider::Current().Now();
         }},
        {RewardType::Gem, 7, [before] { return EconomyWrapper::Instance().GetBalance(EconomyWrapper::Gem) == before + 7; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        KPopupDeepLinkReward::ClaimReward(Reward::AsStored(row.type, row.amount), "test");
        EXPECT_TRUE(row.granted());
    }
}

TEST_F(KPopupDeepLinkRewardTest, AmountsOfZeroOrLessGrantNothing) {
    // Starting at 2 makes a wrong subtraction visible: adding -5 would leave -3, which a check
    // starting from 0 could miss if the result were held at 0.
    KPlayer::boosters = {2, 2, 2};
    for (int32_t amount : {0, -5, INT_MIN}) {
        KPopupDeepLinkReward::ClaimReward(Reward::AsStored(RewardType::superstorm, amount), "link");
        KPopupDeepLinkReward::ClaimReward(Reward::AsStored(RewardType::potion, amount), "link");
        KPopupDeepLinkReward::ClaimReward(Reward::AsStored(RewardType::infinity_lives, amount), "link");
    }
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 2);
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 0);
    EXPECT_FALSE(KPlayer::InfinityLivesPlayON());
    // INT_MAX times 60 does not fit in an int, so the conversion stops at INT_MAX instead of
    // wrapping round to a negative time. Ordinary values are exact: 90 minutes give 5400 seconds.
    EXPECT_EQ(KPopupDeepLinkReward::MinutesToSeconds(INT_MAX), INT_MAX);
    EXPECT_EQ(KPopupDeepLinkReward::MinutesToSeconds(90), 5400);
}

TEST_F(KPopupDeepLinkRewardTest, GoldOfflineIsRefusedWithTheConnectionProblem) {
    // The connection has to be down before the popup opens, because the grant happens while it is
    // showing. The result of Show is ignored, since the information popup is also open by then.
    network->SetOnline(false);
    const int32_t gold = KPlayer::gold;
    Show({std::vector<Reward>{Reward::AsStored(RewardType::gold, 50)}, true});
    EXPECT_EQ(KPlayer::gold, gold);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupInfo));
}

TEST_F(KPopupDeepLinkRewardTest, AMissingCreatureTemplateIsLoggedNotFatal) {
    KPopupDeepLinkReward* popup = Show({std::vector<Reward>{Reward::AsStored(RewardType::RazoRaviver, 1)}, false});
    ASSERT_NE(popup, nullptr);
    // The popup still opens, with the creature's place left empty, so one missing template does
    // not cost the player the whole popup.
    EXPECT_EQ(popup->beastRewardRoot->childCount(), 0);
}

}  // namespace
