// The shared reward row: how each kind is named and counted.
#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "foundation/KLocalization.h"
#include "liveops/KTCRewardItem.h"
#include "ranking/KArenaData.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

class TCRewardItemTest : public testsupport::EngineTest {
protected:
    TCRewardItemTest() {
        // The unit texts begin with a space because they are joined straight to the number: "45"
        // and " minutes" give "45 minutes".
        KLocalization::SetTexts("EN", {{"minutes", " minutes"}, {"hours", " hours"}, {"magic_clover", "Clovers"},
                                       {"magic_potion", "Potions"}, {"infinity_lives", "Lives"}, {"gold", "Gold"},
                                       {"shockwave", "Shockwave"}, {"other", "Other"}});
        KTCRewardItem::RegisterTemplate();
    }
    // As a member it is set up before the constructor body runs, although it is declared below it,
    // so the assets folder is already in place when the template is registered.
    testsupport::ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    ~TCRewardItemTest() override {
        // The arena flag is static and would otherwise carry over into later tests.
        KArenaData::arenaPlaying = false;
        KLocalization::SetTexts("EN", {});
    }
};

TEST_F(TCRewardItemTest, EachKindIsNamedAndCountedAsTheRowShowsIt) {
    struct Case {
        RewardType type;
        int32_t amount;
        bool arena;
        const char* name;
        const char* count;
    };
    // Timed kinds are shown in whole hours from an hour up, rounded down: 90 / 60 gives "1 hours".
    // The arena flag renames lives to Clovers but leaves gold alone, and a kind without a name
    // still shows its count.
    const Case cases[] = {
        {RewardType::infinity_lives, 45, false, "Lives", "45 minutes"},
        {RewardType::infinity_lives, 90, false, "Lives", "1 hours"},
        {RewardType::infinity_lives, 180, false, "Lives", "3 hours"},
        {RewardType::infinity_lives, 30, true, "Clovers", "30 minutes"},
        {RewardType::gold, 250, true, "Gold", "x250"},
        {RewardType::potion, 3, false, "Potions", "x3"},
        {RewardType::shockwave, 2, false, "Shockwave", "x2"},
        {RewardType::none, 5, false, "", "x5"},
    };
    engine::GameObject* row = engine::Templates::Instantiate(KTCRewardItem::TemplateName);
    ASSERT_NE(row, nullptr);
    auto* item = row->GetComponent<KTCRewardItem>();
    // One row is reused for every case, so each call has to overwrite what the last one left; the
    // final case must clear "Shockwave".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.amount));
        // Set before the data, since the name is chosen while SetRewardItemData runs.
        KArenaData::arenaPlaying = c.arena;
        item->SetRewardItemData(Reward::AsStored(c.type, c.amount));
        EXPECT_EQ(item->rewardName->text(), c.name);
        EXPECT_EQ(item->amount->text(), c.count);
    }
    EXPECT_TRUE(row->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("DeepLinkRewardItem_in"));
}

}  // namespace
