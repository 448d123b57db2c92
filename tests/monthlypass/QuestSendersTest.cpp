/*
 * Checks that real game code, not only hand-posted messages, moves the quests: the HUD's score
 * task and the player's gold ledger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/KHUD.h"
#include "gameplay/KMain.h"
#include "monthlypass/quests/QuestSystemService.h"
#include "player/KPlayer.h"
#include "support/HUDFixture.h"

namespace {

using namespace MonthlyPass::Logic;
using MonthlyPass::Logic::Quest;

// The game's own senders reach the kinds: the HUD's combo award and the player's gold ledger.
class QuestSendersTest : public testsupport::HUDTest {
protected:
    static std::shared_ptr<Quest> Make(const char* kind) {
        return QuestSystemService::CreateQuestFromConfig(
            {kind, QuestGroup::A, QuestTierGoals(100, 100, 100)});
    }
};

TEST_F(QuestSendersTest, TheHudsThirdComboAndAGoldSpendCount) {
    OpenLevel({});
    // Made after the level is open, so nothing sent while opening it is counted.
    auto one = Make("Make1ChainComboQuest"), three = Make("Make3ChainComboQuest"),
         four = Make("Make4ChainComboQuest"), gold = Make("UseGoldQuest");

    // A third combo counts once for the one-chain and three-chain kinds but falls short of four.
    main->comboCounter = 3;
    hud->IncreseScoreTask(3, {0, 0, 0});
    EXPECT_EQ(one->Progress(), 1);
    EXPECT_EQ(three->Progress(), 1);
    EXPECT_EQ(four->Progress(), 0);

    // The whole amount arrives as one progress step.
    KPlayer::RecordGoldSpend(250, "MonthlyPassPremium");
    EXPECT_EQ(gold->Progress(), 250);
}

}  // namespace
