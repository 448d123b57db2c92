// The arena's chest pins: a press previews what chests of that type hold, then closes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UIDriver.h"
#include "events/chests/KTreasureChestRewardPreview.h"
#include "events/chests/KTresureChestMap.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using TC = KArenaData::TCTtype;

// Builds one arena level. With nullopt the level has no chest at all; with a type but no rewards
// it has a chest whose rewardItems is never assigned, which is how level 4 below differs from
// level 2.
KArenaData::KArenaLevel Level(int32_t index, std::optional<TC> chest, std::vector<Reward> rewards = {}) {
    KArenaData::KArenaLevel level;
    level.levelIndex = index;
    if (chest) {
        KArenaData::TCArenaReward tc;
        tc.tcType = *chest;
        if (!rewards.empty()) tc.rewardItems = rewards;
        level.treasureChest = tc;
    }
    return level;
}

class ArenaChestPreviewTest : public testsupport::PlayerPrefsTest {
protected:
    ArenaChestPreviewTest() {
        // Place instantiates chests from these templates, so they have to be registered before a
        // test body runs.
        KTresureChestMap::RegisterTemplates();
        KArenaData arena;
        // WOOD sits on levels 1, 4 and 5 and GOLD on level 3 alone, so a wooden chest has to
        // gather rewards across several levels while skipping the others.
        arena.arenaLevels = {
            Level(1, TC::WOOD, {Reward::AsStored(RewardType::thunderbolt, 2), Reward::AsStored(RewardType::gold, 40)}),
            Level(2, std::nullopt),
            Level(3, TC::GOLD, {Reward::AsStored(RewardType::infinity_lives, 30)}),
            // Opened already: nothing left to show.
            Level(4, TC::WOOD),
            Level(5, TC::WOOD, {Reward::AsStored(RewardType::potion, 5)}),
        };
        KPlayerPrefs::SetArenaData(engine::JsonRecord::ToText(arena));
        canvas = engine::DefaultControls::CreateCanvas("Canvas");
    }

    // Puts a chest of the given type under the canvas and lets one frame pass before a test
    // touches it.
    KTresureChestMap* Place(TC type) {
        engine::GameObject* chest = engine::Templates::Instantiate(KTresureChestMap::TemplateFor(type), canvas);
        Frames(1);
        return chest->GetComponent<KTresureChestMap>();
    }
    static std::vector<std::string> Amounts(KTresureChestMap& chest) {
        std::vector<std::string> out;
        // Destroyed previews can still be in the list of children, so those with a pending request
        // are skipped; otherwise a closed preview would still be counted.
        for (const auto& child : chest.previewHolder.get()->children())
            if (!child->IsDestroyRequested())
                out.push_back(child->GetComponent<KTreasureChestRewardPreview>()->amountText.get()->text());
        return out;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(ArenaChestPreviewTest, APressShowsTheRewardsOfEveryChestOfItsTypeThenClosesAndAllowsTheNext) {
    KTresureChestMap* chest = Place(TC::WOOD);
    ASSERT_TRUE(chest->canPreview);
    engine::UIDriver ui(*app);
    ASSERT_TRUE(ui.Click("Canvas/" + std::string(KTresureChestMap::WoodTemplate))) << ui.lastError();
    // Level 1 gives 2 and 40, level 4 adds nothing and level 5 gives 5, in the order of the
    // levels.
    EXPECT_EQ(Amounts(*chest), (std::vector<std::string>{"x2", "x40", "x5"}));
    EXPECT_FALSE(chest->canPreview);
    Frames(1);
    EXPECT_EQ(chest->animator.get()->GetCurrentAnimatorStateInfo(0).name, "PreviewOpen");

    // A second press while open adds nothing.
    chest->PreviewOnPress(chest->delayUntilClose);
    EXPECT_EQ(Amounts(*chest).size(), 3u);

    // The delay is in seconds and is turned into frames at 60 per second, with two to spare: a
    // delay of 2 would run 122 frames.
    Frames(static_cast<int>(chest->delayUntilClose * 60) + 2);
    EXPECT_TRUE(chest->canPreview);
    EXPECT_EQ(Amounts(*chest).size(), 3u) << "the rewards outlive the open lid by a second";
    // Seventy frames are slightly more than the extra second the rewards stay.
    Frames(70);
    EXPECT_TRUE(Amounts(*chest).empty());
    EXPECT_EQ(chest->animator.get()->GetCurrentAnimatorStateInfo(0).name, "ChestIdle");
}

TEST_F(ArenaChestPreviewTest, UnlimitedLivesReadInMinutesAndAnUnknownKindKeepsTheLayout) {
    KTresureChestMap* chest = Place(TC::GOLD);
    chest->PreviewOnPress(1.0f);
    // Infinity lives are shown as a duration, "30min", where other rewards read as "x" and the
    // amount.
    EXPECT_EQ(Amounts(*chest), (std::vector<std::string>{"30min"}));

    auto* preview = engine::Templates::Instantiate(KTreasureChestRewardPreview::TemplateName, canvas)
                        ->GetComponent<KTreasureChestRewardPreview>();
    // The reward is the same in both calls; the chest type passed with it picks the sprite, the
    // arena one for SILVER and the plain one for GOLD.
    preview->SetReward(Reward::AsStored(RewardType::infinity_lives, 30), TC::SILVER);
    EXPECT_EQ(preview->rewardImage.get()->sprite(), preview->infiniteLivesArena);
    preview->SetReward(Reward::AsStored(RewardType::infinity_lives, 30), TC::GOLD);
    EXPECT_EQ(preview->rewardImage.get()->sprite(), preview->infiniteLives);
    // Gem changes neither text nor image, so what the GOLD call just before set must still be
    // there. The order of these calls matters.
    preview->SetReward(Reward::AsStored(RewardType::Gem, 3), TC::GOLD);
    EXPECT_EQ(preview->amountText.get()->text(), "30min");
    EXPECT_EQ(preview->rewardImage.get()->sprite(), preview->infiniteLives);
}

TEST_F(ArenaChestPreviewTest, WithoutAStoredArenaAPressOnlyOpensTheLid) {
    // Replaces the record the fixture stored, before the chest is placed.
    KPlayerPrefs::SetArenaData("");
    KTresureChestMap* chest = Place(TC::SILVER);
    chest->PreviewOnPress(1.0f);
    EXPECT_TRUE(Amounts(*chest).empty());
    // The press still counts as an opening, so canPreview drops although there was nothing to
    // list.
    EXPECT_FALSE(chest->canPreview);
}

}  // namespace
