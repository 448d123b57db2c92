// The root, player, specials, utility, analytics and vibration pages of the debug panel: what
// each offers, and what pressing, typing into or choosing an item does.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SourceDirs.h"
#include "devtools/DevTools.h"
#include "devtools/LevelEndBlocker.h"
#include "devtools/menus/AnalyticsDebugMenu.h"
#include "devtools/menus/GameplayDebugMenu.h"
#include "devtools/menus/MainDebugMenu.h"
#include "devtools/menus/UserDebugMenu.h"
#include "devtools/menus/UtilsDebugMenu.h"
#include "devtools/menus/VibrationDebugMenu.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "shell/popups/KPopupInfo.h"
#include "engine/Time.h"
#include "engine/ui/UIEvent.h"
#include "gameplay/specials/boosters/PreLevelBoosterType.h"
#include "foundation/Clipboard.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/LegacyHandler.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "foundation/Reward.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/DebugDisplaySpeedBarMessage.h"
#include "platform/RecordingVibration.h"
#include "platform/RewardedAds.h"
#include "player/GoldVaultState.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/startup/KSceneLoading.h"
#include "events/RazoRaviverSupport.h"
#include "liveops/LiveOpsService.h"
#include "support/DebugSwitch.h"
#include "support/PopupFixture.h"
#include "support/ScopedPlatform.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using InfoType = KPopupInfo::InfoType;

// One item as the page shows it: its label, kind and scenes (and colour, when it has one).
struct Row {
    // The label comes from a different member for each kind: the text of a button, the placeholder
    // of an input and the first option of a dropdown.
    std::string label;
    char kind;  // b(utton), i(nput), d(ropdown)
    std::vector<std::string> scenes;
    // Only buttons have one; none is a white element.
    std::optional<engine::Color> colour = {};
    // The defaulted comparison includes the colour, so a button that gains or loses one no longer
    // equals its expected row.
    bool operator==(const Row&) const = default;
};

// Lets gtest print a row in readable form when two lists differ, instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    out << r.kind << " \"" << r.label << "\" [";
    for (const auto& s : r.scenes) out << s << ' ';
    out << "]";
    if (r.colour) out << " (" << r.colour->r << ", " << r.colour->g << ", " << r.colour->b << ", " << r.colour->a << ")";
    return out;
}

// Keeps the order of the items. An item of none of the three kinds adds no row, so it shows up as
// a difference only if the expected list counts it. Inputs and dropdowns leave the colour empty.
std::vector<Row> Rows(const DebugItemList& items) {
    std::vector<Row> rows;
    for (const auto& item : items) {
        if (auto* b = dynamic_cast<DebugButtonData*>(item.get())) rows.push_back({b->Text, 'b', b->Scenes(), b->Color});
        if (auto* i = dynamic_cast<DebugInputData*>(item.get())) rows.push_back({i->Placeholder, 'i', i->Scenes()});
        if (auto* d = dynamic_cast<DebugDropDownData*>(item.get()))
            rows.push_back({d->Options.empty() ? "" : d->Options.front(), 'd', d->Scenes()});
    }
    return rows;
}

// kAll is an empty list: such an item names no scene at all. Scene lists are compared in order, so
// kMapHome matches only an item that names SceneMap before HomescreenScene.
const std::vector<std::string> kAll{}, kPlay{"ScenePlay"}, kGame{"SceneGame"}, kMapHome{"SceneMap", "HomescreenScene"},
    kHome{"HomescreenScene"}, kPlayGame{"ScenePlay", "SceneGame"};

class DebugMenusTest : public testsupport::PopupTest {
protected:
    DebugMenusTest() {
        KPlayer::ResetForTests();
        DevTools::RegisterPopupTemplates();
    }
    // The tests flip these static values, which would otherwise carry over into the next test. The
    // two LegacyHandler flags go back to true, the value from which the toggle test starts.
    ~DebugMenusTest() override {
        engine::Time::SetTimeScale(1);
        LevelEndBlocker::ShouldBlockEnd = false;
        LegacyHandler::BlockGarden = true;
        LegacyHandler::BlockPotions = true;
        KLocalization::testReplaceString = false;
    }

    // The menu object is destroyed on return while its items live on. A handler that kept a
    // reference to its menu would therefore dangle when a test calls it.
    template <class Menu>
    static DebugItemList ItemsOf() {
        Menu menu;
        return menu.CreateItems();
    }
    // Returns the first item of kind Data with this label, as a reference into the list. The
    // caller must keep the list alive as long as it uses the reference. A missing item throws,
    // which gtest reports as a failure of the test.
    template <class Data>
    static Data& Item(const DebugItemList& items, const std::string& label) {
        for (const auto& item : items) {
            auto* data = dynamic_cast<Data*>(item.get());
            if (!data) continue;
            // The choice is made at compile time because each kind keeps its label in another
            // member; an ordinary if would not compile for the other two.
            if constexpr (std::is_same_v<Data, DebugButtonData>) {
                if (data->Text == label) return *data;
            } else if constexpr (std::is_same_v<Data, DebugInputData>) {
                if (data->Placeholder == label) return *data;
            } else {
                if (!data->Options.empty() && data->Options.front() == label) return *data;
            }
        }
        throw std::runtime_error("no item " + label);
    }
    // Builds the page afresh for each press. The temporary list lives until the end of the full
    // statement, so the item still exists while its handler runs.
    template <class Menu>
    static void Press(const std::string& label) {
        Item<DebugButtonData>(ItemsOf<Menu>(), label).OnClick();
    }
    template <class Menu>
    static void Type(const std::string& placeholder, const std::string& text) {
        Item<DebugInputData>(ItemsOf<Menu>(), placeholder).OnChange(text);
    }

    struct Shown {
        std::string title, text;
        InfoType kind;
        bool newRoot;
    };
    // The info popups asked for, oldest first.
    std::vector<Shown> Infos() const {
        std::vector<Shown> out;
        for (const auto& e : manager->popupStack.elements()) {
            // Other popups and those with too few parameters are passed over, since the casts
            // below need three entries. any_cast demands the exact type: a title stored as const
            // char* instead of std::string would throw.
            if (e->type != PopupType::PopupInfo || e->param.size() < 3) continue;
            out.push_back({std::any_cast<std::string>(e->param[0]), std::any_cast<std::string>(e->param[1]),
                           std::any_cast<InfoType>(e->param[2]), e->isNewType});
        }
        return out;
    }
    // Gives the first element of this type, or null when there is none. The pointer belongs to the
    // stack, so it must not be used after ClearPopups.
    const KSingletonePopupController::PopupStackElement* Find(PopupType type) const {
        for (const auto& e : manager->popupStack.elements())
            if (e->type == type) return e.get();
        return nullptr;
    }
    // The two frames let the hidden popups leave the stack, so that a following count of exactly
    // one refers to the next press alone.
    void ClearPopups() {
        manager->HideAllPopups();
        Frames(2);
    }

    // As a member it switches debugging on before the constructor's body registers the popup
    // templates, and keeps it on until the test is over.
    testsupport::DebugSwitch debug{true};
};

TEST_F(DebugMenusTest, EachPageListsItsItemsInOrderWithTheirKindsAndScenes) {
    // The pages are built while the table is initialised, in the state that the fixture leaves.
    // Adding, moving or renaming an item, or changing its scenes, needs the same change in its row
    // here.
    const struct {
        const char* menu;
        DebugItemList items;
        std::vector<Row> rows;
    } pages[] = {
        {"root",
         ItemsOf<MainDebugMenu>(),
         {{"Back", 'b', kAll, engine::Color(1, 0.6745098f, 0.10980392f, 1)},
          {"TestIntro", 'b', kAll},
          {"TestFail", 'b', kAll},
          {"Destroy Balls", 'b', kGame},
          {"Share analytics log", 'b', kAll},
          {"PLB settings", 'b', kPlay},
          {"See logs", 'b', kMapHome},
          {"Share Logs", 'b', kMapHome},
          {"Launch IronSource test suite", 'b', kPlay},
          {"popupGift", 'b', kHome},
          {"DeepLinkReward", 'b', kMapHome},
          {"SELECT SKIN", 'd', kPlay}}},
        {"User",
         ItemsOf<UserDebugMenu>(),
         {{"Set Level", 'b', kPlay},
          {"Set Gold", 'b', kPlay},
          {"Potions Garden", 'i', kPlay},
          {"Segmentation", 'i', kPlay},
          {"0 lives", 'b', kPlay},
          {"Unlock All Skins", 'b', kPlay},
          {"Add All RazoRaviver", 'b', kPlay},
          {"ZeroPlayerBoosters", 'b', kAll},
          {"Boosters+10min", 'b', kAll},
          {"User Info", 'b', kPlay},
          {"ToggleBlockGarden", 'b', kAll},
          {"ToggleBlockPotions", 'b', kAll},
          {"Empty Gold Vault", 'b', kPlay},
          {"Fill Gold Vault", 'b', kPlay}}},
        {"Bombs & Chakra",
         ItemsOf<GameplayDebugMenu>(),
         {{"Fill Chakra", 'b', kGame}, {"Color bomb", 'b', kGame}, {"Fireball", 'b', kGame}, {"Log Shooter Freeze", 'b', kGame}}},
        {"Utils",
         ItemsOf<UtilsDebugMenu>(),
         {{"Localization", 'd', kPlay},
          {"Copy Firebase Token", 'b', kPlay},
          {"Show Ad", 'b', kPlay},
          {"Toggle translation", 'b', kPlay},
          {"Clear PP", 'b', kPlay},
          {"Clear Everything", 'b', kPlay},
          {"Share Logs", 'b', kPlayGame},
          {"See logs", 'b', kPlayGame},
          {"See IntegrationTest", 'b', kPlay},
          {"Rainbow Rush", 'b', kGame},
          {"Log exception", 'b', kAll},
          {"Log crashlytics exception", 'b', kAll},
          {"Force exception", 'b', kAll},
          {"Force crash", 'b', kAll},
          {"Game Speed", 'i', kPlay},
          {"Toggle block lose", 'b', kGame},
          {"HideSpeedTool", 'b', kPlay},
          {"ShowSpeedTool", 'b', kPlay},
          {"Show multi-key setup", 'b', kAll}}},
        {"Utils/Analytics",
         ItemsOf<AnalyticsDebugMenu>(),
         {{"Disable Gametuner Logging", 'b', kAll}, {"Enable Gametuner Logging", 'b', kAll}, {"Error", 'd', kAll}}},
        {"Utils/Vibration",
         ItemsOf<VibrationDebugMenu>(),
         {{"Test Vibration", 'b', kPlay},
          {"DefaultVibration", 'b', kPlay},
          {"PopVibration", 'b', kPlay},
          {"PeakVibration", 'b', kPlay},
          {"NopeVibration", 'b', kPlay}}},
    };
    // The lists are compared as a whole, so order and length count as well. SCOPED_TRACE adds the
    // page's name to a failure.
    for (const auto& page : pages) {
        SCOPED_TRACE(page.menu);
        EXPECT_EQ(Rows(page.items), page.rows);
    }
    const auto root = ItemsOf<MainDebugMenu>();
    const auto& back = Item<DebugButtonData>(root, "Back");
    // Stops the test when there is no colour, because the next line dereferences the optional.
    ASSERT_TRUE(back.Color.has_value());
    EXPECT_FLOAT_EQ(back.Color->g, 0.6745098f);
    const auto utils = ItemsOf<UtilsDebugMenu>();
    // The first option is the dropdown's own title and the codes follow it, so CH has index 1 and
    // DE index 3. The language test below relies on these positions.
    EXPECT_EQ(Item<DebugDropDownData>(utils, "Localization").Options,
              (std::vector<std::string>{"Localization", "CH", "CS", "DE", "EN", "ES", "FR", "IT", "JA", "KO", "PT",
                                        "RU", "TR"}));
}

TEST_F(DebugMenusTest, SegmentationTakesZeroToFiveAndRefusesTheRest) {
    const struct {
        // The rows stand on both sides of each limit: 0 and 5 are taken, -1 and 6 refused. A word
        // and an empty text can't be read as numbers and get the same refusal.
        const char* typed;
        bool taken;
    } cases[] = {{"0", true}, {"5", true}, {"6", false}, {"-1", false}, {"three", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Three lies inside the range but is not typed in any row, so an accepted value is a
        // visible change and a refused one leaves the 3 in place.
        KPlayer::segmentationOld = 3;
        ClearPopups();
        Type<UserDebugMenu>("Segmentation", c.typed);
        const auto infos = Infos();
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].title, "Kreativan naslov");
        EXPECT_TRUE(infos[0].newRoot);
        if (c.taken) {
            // The text is converted only in the accepted branch, since std::stoi throws on "three"
            // and on an empty string.
            EXPECT_EQ(KPlayer::segmentationOld, std::stoi(c.typed));
            EXPECT_EQ(infos[0].text, std::string("Promenio si segmentizaciju u ") + c.typed);
            EXPECT_EQ(infos[0].kind, InfoType::GOOD);
        } else {
            EXPECT_EQ(KPlayer::segmentationOld, 3);
            EXPECT_EQ(infos[0].text, "segment mora biti 0>=segment>=5");
            EXPECT_EQ(infos[0].kind, InfoType::BAD);
        }
    }
}

TEST_F(DebugMenusTest, PotionsComeWithUnlimitedLivesAndZeroLivesStartsTheRefillClockNow) {
    // Text that isn't a number is ignored without a popup, unlike the segmentation input, which
    // answers with a refusal.
    Type<UserDebugMenu>("Potions Garden", "many");
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 0);
    EXPECT_FALSE(KPlayer::InfinityLivesPlayON());
    EXPECT_TRUE(Infos().empty());

    Type<UserDebugMenu>("Potions Garden", "40");
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 40);
    EXPECT_TRUE(KPlayer::InfinityLivesPlayON());
    // Forty potions come with about 2000 seconds of unlimited lives. One second of tolerance
    // allows for time that passes between typing and reading.
    EXPECT_NEAR(KPlayer::InfinityLivesTimeLeftSeconds(), 2000, 1);
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_EQ(Infos()[0].text, "Potions: 40");

    // The player gets lives first, so the press has something to take away. It also has to end the
    // unlimited lives that the potions above started, which it does by setting their end time to
    // now.
    KPlayer::SetPlayerLives(4);
    Press<UserDebugMenu>("0 lives");
    const std::string now = TimeConverter::ToStoredText(TimeProvider::Current().Now());
    EXPECT_EQ(KPlayer::lives, 0);
    EXPECT_EQ(KPlayer::infinityLivesEndTime, now);
    EXPECT_EQ(KPlayer::last5LivesTime, now);
    EXPECT_FALSE(KPlayer::InfinityLivesPlayON()) << "the unlimited lives end";
}

TEST_F(DebugMenusTest, AddAllRazoRaviverCollectsEveryCatalogueBeastAsAnAdultWithoutSaving) {
    using razoraviver_test::Beast;
    razoraviver_test::WriteCatalogue({Beast(BeastType::Fire, BeastSubType::Dragon),
                                      Beast(BeastType::Watter, BeastSubType::Flamingos, {2, 4, 6})});
    // The service is created only on the next line, so this first press must cope with its
    // absence.
    Press<UserDebugMenu>("Add All RazoRaviver");  // no live-ops service: nothing
    engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    BeastData stored;
    // This beast is not in the catalogue. It must survive at the front, with the two catalogue
    // beasts added behind it, which makes three.
    stored.beastiary.collection = {Beast(BeastType::Earth, BeastSubType::Bear, {3, 8, 15}, EvolutionStage::Adult)};
    const std::string storedText = engine::JsonRecord::ToText(stored);
    KPlayerPrefs::SetRazoRaviverBeastData(storedText);

    // In the first pass the record is already in memory. In the second, the reset leaves only the
    // text in the preferences, so the item has to load it from there. Both must end with the same
    // collection.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "record in play" : "only the device's copy");
        RazoRaviver::ResetForTests();
        if (held) RazoRaviver::SetBeastData(stored);
        Press<UserDebugMenu>("Add All RazoRaviver");
        ASSERT_NE(RazoRaviver::GetBeastData(), nullptr);
        const auto& collection = RazoRaviver::GetBeastData()->beastiary.collection;
        ASSERT_EQ(collection.size(), 3u);
        EXPECT_EQ(collection[0].FullAssetName(), "EarthBearAdult");
        EXPECT_EQ(collection[1].FullAssetName(), "FireDragonAdult");
        EXPECT_EQ(collection[2].FullAssetName(), "WatterFlamingosAdult");
        // The evolution levels come along from the catalogue, although the beast is added as an
        // adult straight away.
        EXPECT_EQ(collection[2].levelsForEvolution, (std::vector<int32_t>{2, 4, 6}));
        // The stored text is unchanged after the press: the additions exist in memory only.
        EXPECT_EQ(KPlayerPrefs::GetRazoRaviverBeastData(), storedText);
    }
    // The fixture's destructor doesn't touch the beast data, so this test clears it itself.
    RazoRaviver::ResetForTests();
}

TEST_F(DebugMenusTest, ZeroPlayerBoostersEmptiesTheSixBoostersThenClearsTheUnlimitedOnes) {
    // The six boosters and one unlimited booster are filled first, as the press could otherwise
    // pass by doing nothing.
    for (int32_t i = 1; i <= 6; ++i) KPlayer::UpdatePlayerBoosters(i, i + 2, 1, "test");
    KPlayer::SetInfinitePreLevelBooster(PreLevelBoosterType::MineField, 600, "test");
    // Filling the boosters may have recorded saves of its own. With the list emptied, the last
    // save below can only come from the press.
    saves.clear();
    Press<UserDebugMenu>("ZeroPlayerBoosters");
    for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(i), 0) << i;
    ASSERT_FALSE(saves.saves().empty());
    EXPECT_EQ(saves.last().description, "InfinitePreLevelBoosterSet") << "the unlimited ones last";
}

TEST_F(DebugMenusTest, TheRetiredFeatureSwitchesFlipAndSayWhatTheyWere) {
    const struct {
        const char* press;
        bool garden, potions;
        const char* text;
    } steps[] = {{"ToggleBlockGarden", false, true, "Garden unblocked"},  // the flags start set
                 {"ToggleBlockGarden", true, true, "Garden blocked"},
                 {"ToggleBlockPotions", true, false, "Potions unblocked"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        ClearPopups();
        Press<UserDebugMenu>(step.press);
        EXPECT_EQ(LegacyHandler::BlockGarden, step.garden);
        EXPECT_EQ(LegacyHandler::BlockPotions, step.potions);
        const auto infos = Infos();
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].title, "LegacyHandler");
        EXPECT_EQ(infos[0].text, step.text);
        EXPECT_EQ(infos[0].kind, InfoType::INFO);
        EXPECT_FALSE(infos[0].newRoot);
    }
}

TEST_F(DebugMenusTest, TheGoldVaultItemsSetItsStateAndSave) {
    // Both values start wrong for a filled vault, so the item must clear the purchase mark and
    // overwrite the 7, not just add to it.
    KPlayerPrefs::SetGoldVaultPurchased(true);
    KPlayer::goldVaultProgress = 7;
    Press<UserDebugMenu>("Fill Gold Vault");
    EXPECT_FALSE(KPlayerPrefs::GetGoldVaultPurchased());
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Progressing);
    // A filled vault has its progress at the limit while its state is still Progressing. Emptying
    // it below sets the progress to 0 and the state to Ready.
    EXPECT_EQ(KPlayer::goldVaultProgress, KGameSettings::goldVaultFullLimit);
    EXPECT_EQ(saves.last().description, "Fill Gold Vault");
    EXPECT_FALSE(saves.last().parts.has_value());
    Press<UserDebugMenu>("Empty Gold Vault");
    EXPECT_EQ(KPlayer::goldVaultState, GoldVaultState::Ready);
    EXPECT_EQ(KPlayer::goldVaultProgress, 0);
    EXPECT_EQ(saves.last().description, "Empty Gold Vault");
}

TEST_F(DebugMenusTest, TheSkinDropdownSkipsItsFirstOptionAndTakesTheIncludedSkinBeforeTheChosenOne) {
    // IncludedSkins returns a reference to the shared list, so the assignment below changes it for
    // the whole process. The copy is put back at the end of the test.
    auto& skins = KGameSettings::IncludedSkins();
    const auto saved = skins;
    skins = {KSpecialSkinEdition::SkinType::WINTER, KSpecialSkinEdition::SkinType::EASTER};
    // The list is held in a variable because the dropdown is a reference into it and is used
    // several times.
    const auto items = ItemsOf<MainDebugMenu>();
    auto& dropdown = Item<DebugDropDownData>(items, "SELECT SKIN");
    EXPECT_EQ(dropdown.Options, (std::vector<std::string>{"SELECT SKIN", "WINTER", "EASTER"}));
    EXPECT_EQ(dropdown.SelectedIndex, 0);
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
    KSceneLoading::sceneToLoad.clear();
    dropdown.OnChange(0);
    EXPECT_EQ(KGameSettings::Skin, KSpecialSkinEdition::SkinType::NORMAL);
    EXPECT_EQ(KSceneLoading::sceneToLoad, "") << "the first option reloads nothing";
    // Option 0 is the title, so an index is one ahead of the skin list: 2 picks skins[1], which is
    // EASTER.
    dropdown.OnChange(2);
    EXPECT_EQ(KGameSettings::Skin, KSpecialSkinEdition::SkinType::EASTER);
    EXPECT_EQ(KSceneLoading::sceneToLoad, "ScenePlay") << "the title is drawn again in the chosen skin";
    skins = saved;
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::NORMAL;
}

TEST_F(DebugMenusTest, TheRewardItemOpensTheRewardPopupWithItsFourRewardsAndTheVendorWithoutATestSuiteSaysSo) {
    Press<MainDebugMenu>("DeepLinkReward");
    const auto* reward = Find(PopupType::PopupDeepLinkReward);
    ASSERT_NE(reward, nullptr);
    // The count is checked before the parameters are read by position. Each cast below needs
    // exactly the stored type, so a 1 stored as anything but int would throw.
    ASSERT_EQ(reward->param.size(), 4u);
    const auto rewards = std::any_cast<std::vector<Reward>>(reward->param[0]);
    ASSERT_EQ(rewards.size(), 4u);
    const RewardType kinds[] = {RewardType::shockwave, RewardType::MineField, RewardType::ChakraCharge,
                                RewardType::RainbowRush};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rewards[i].type, kinds[i]);
        EXPECT_EQ(rewards[i].amount, 1);
    }
    EXPECT_TRUE(std::any_cast<bool>(reward->param[1]));
    EXPECT_EQ(std::any_cast<std::string>(reward->param[2]), "test");
    EXPECT_EQ(std::any_cast<int>(reward->param[3]), 1);
    ClearPopups();

    // First with the ads as the fixture leaves them, where the item can only show its text. Then
    // with a fake that claims to have a test suite, where it must launch it and show no popup.
    Press<MainDebugMenu>("Launch IronSource test suite");
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_EQ(Infos()[0].text, MainDebugMenu::kNoTestSuiteText);
    ClearPopups();
    auto fake = std::make_unique<platform::FakeRewardedAds>();
    fake->hasTestSuite = true;
    // The pointer is taken before ownership moves into the installed ads, and is of no use after
    // the InstallRewardedAds(nullptr) that ends the test.
    platform::FakeRewardedAds* ads = fake.get();
    platform::InstallRewardedAds(std::move(fake));
    Press<MainDebugMenu>("Launch IronSource test suite");
    EXPECT_EQ(ads->testSuitesLaunched, 1);
    EXPECT_TRUE(Infos().empty());
    platform::InstallRewardedAds(nullptr);
}

TEST_F(DebugMenusTest, GameSpeedParsesTheTextAndRefusesZero) {
    const struct {
        const char* typed;
        float scale;
        const char* text;
        InfoType kind;
    } cases[] = {{"0.5", 0.5f, "Game Speed: 0.5", InfoType::GOOD},
                 {"3", 3.f, "Game Speed: 3", InfoType::GOOD},
                 {"0", 1.f, "Error input cant be zero", InfoType::BAD},
                 {"fast", 1.f, "Error parse", InfoType::BAD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The scale returns to 1 before each row, so the 1 expected in the refused rows means that
        // the input left it alone.
        engine::Time::SetTimeScale(1);
        ClearPopups();
        Type<UtilsDebugMenu>("Game Speed", c.typed);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
        ASSERT_EQ(Infos().size(), 1u);
        EXPECT_EQ(Infos()[0].title, "Game Speed");
        EXPECT_EQ(Infos()[0].text, c.text);
        EXPECT_EQ(Infos()[0].kind, c.kind);
    }
}

TEST_F(DebugMenusTest, TheLanguageDropdownForcesTheChosenCodeAndItsFirstOptionDoesNothing) {
    // Choosing a language needs its files in the test's own assets folder, so they are copied
    // there first. skip_existing keeps the copy from failing on files that are already present.
    std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Languages",
                          engine::Paths::AssetsFolder() + "/Resources/Languages",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    const auto items = ItemsOf<UtilsDebugMenu>();
    auto& languages = Item<DebugDropDownData>(items, "Localization");
    const std::string before = KLocalization::activeLanguage();
    languages.OnChange(0);
    EXPECT_EQ(KLocalization::activeLanguage(), before);
    EXPECT_TRUE(Infos().empty());
    // Index 3 is DE, since the title takes index 0 and CH and CS come before it.
    languages.OnChange(3);
    EXPECT_EQ(KLocalization::activeLanguage(), "DE");
    ASSERT_EQ(Infos().size(), 1u);
    EXPECT_EQ(Infos()[0].title, "DE");
    EXPECT_EQ(Infos()[0].text, "Promenio si lokalizaciju u DE");
}

TEST_F(DebugMenusTest, ToggleTranslationFlipsTheStarredTextsAndReloadsTheTitle) {
    KLocalization::SetTexts("EN", {{"play", "Play"}});
    // The first press turns the stars on and the second turns them off again. Each must set the
    // scene to load, which is why it is cleared at the start of both passes.
    for (const bool starred : {true, false}) {
        KSceneLoading::sceneToLoad.clear();
        Press<UtilsDebugMenu>("Toggle translation");
        EXPECT_EQ(KLocalization::testReplaceString, starred);
        EXPECT_EQ(KLocalization::Get("play"), starred ? "****" : "Play");
        EXPECT_EQ(KSceneLoading::sceneToLoad, "ScenePlay");
    }
    // The texts are static, so the entry made for this test is removed again.
    KLocalization::SetTexts("EN", {});
}

TEST_F(DebugMenusTest, TheTokenIsCopiedOnlyOnThePhones) {
    // Keeps the text inside the process, so the test neither reads nor overwrites the clipboard of
    // the machine it runs on.
    Clipboard::UseInProcessClipboard(true);
    Clipboard::SetText("before");
    Press<UtilsDebugMenu>("Copy Firebase Token");
    EXPECT_EQ(Clipboard::Text(), "before") << "the desktop does nothing";
    EXPECT_TRUE(Infos().empty());
    {
        // The platform is changed for this block only. Without a stored token the clipboard still
        // receives "-1", and it is the popup that tells the tester there was none.
        testsupport::ScopedPlatform android(PlatformInfo::Platform::Android);
        Press<UtilsDebugMenu>("Copy Firebase Token");
        EXPECT_EQ(Clipboard::Text(), "-1");
        ASSERT_EQ(Infos().size(), 1u);
        EXPECT_EQ(Infos()[0].text, "No Firebase token");
        ClearPopups();
        KPlayerPrefs::SetString(KPlayerPrefs::FB_TOKEN, "token-1");
        Press<UtilsDebugMenu>("Copy Firebase Token");
        EXPECT_EQ(Clipboard::Text(), "token-1");
        ASSERT_EQ(Infos().size(), 1u);
        EXPECT_EQ(Infos()[0].text, "Token copied to clipboard");
    }
    Clipboard::UseInProcessClipboard(false);
}

TEST_F(DebugMenusTest, SeeLogsShowsTheLogFileAndWithoutOneOpensNothing) {
    const auto file = std::filesystem::path(engine::Paths::DataFolder()) / "LogDebugging.txt";
    // Starts without a log file. Removing a file that doesn't exist is no error, so this works
    // either way.
    std::filesystem::remove(file);
    Press<UtilsDebugMenu>("See logs");
    EXPECT_EQ(Find(PopupType::PopupListLogs), nullptr);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next press. That press comes from the root page and the earlier one from the utility page,
    // which covers both items.
    std::ofstream(file) << "line one\nline two\n";
    Press<MainDebugMenu>("See logs");
    const auto* list = Find(PopupType::PopupListLogs);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(list->param.at(0)), "line one\nline two\n");
}

TEST_F(DebugMenusTest, TheExceptionItemsReachTheLogAndTheGameGoesOn) {
    std::vector<std::string> logged;
    const auto token = engine::Log::AddListener([&](const engine::LogMessage& m) { logged.emplace_back(m.message); });
    Press<UtilsDebugMenu>("Log exception");
    Press<UtilsDebugMenu>("Log crashlytics exception");
    // This item returns normally here, so it can be pressed directly. "Force exception" throws out
    // of its handler, and Press would pass that on into the test.
    Press<UtilsDebugMenu>("Force crash");
    // Pressed as a player would, through the UI's dispatch, which reports the escaped exception.
    engine::UIEvent<> click;
    const auto items = ItemsOf<UtilsDebugMenu>();
    click.AddListener(Item<DebugButtonData>(items, "Force exception").OnClick);
    EXPECT_NO_THROW(click.Invoke());
    // The listener writes to a local vector through a reference, so it must be removed before the
    // vector goes out of scope.
    engine::Log::RemoveSink(token);
    // Looks for a part of a message, since the logged text may hold more than the words expected
    // here.
    auto has = [&](const std::string& part) {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& m) { return m.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("Exception logged"));
    EXPECT_TRUE(has("Crashlytics exception logged"));
    EXPECT_TRUE(has("Crash forced"));
    EXPECT_TRUE(has("Exception forced"));
}

TEST_F(DebugMenusTest, TheBlockerAndTheSpeedToolFollowTheirItems) {
    // Records each message in order, so the check at the end covers both the number of messages
    // and their sequence: hide sends false, show sends true.
    std::vector<bool> shown;
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::DebugDisplaySpeedBarMessage>(
        [&](const CustomEventSystem::DebugDisplaySpeedBarMessage& m) { shown.push_back(m.shouldShow); });
    Press<UtilsDebugMenu>("Toggle block lose");
    EXPECT_TRUE(LevelEndBlocker::ShouldBlockEnd);
    Press<UtilsDebugMenu>("Toggle block lose");
    EXPECT_FALSE(LevelEndBlocker::ShouldBlockEnd);
    Press<UtilsDebugMenu>("HideSpeedTool");
    Press<UtilsDebugMenu>("ShowSpeedTool");
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(DebugMenusTest, TheShooterReportHasItsThirteenLinesInOrderAtErrorLevel) {
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
    // The message is copied into a string of its own, because it is read only after the callback
    // has returned.
    const auto token = engine::Log::AddListener(
        [&](const engine::LogMessage& m) { logged.emplace_back(m.level, std::string(m.message)); });
    Press<GameplayDebugMenu>("Log Shooter Freeze");
    engine::Log::RemoveSink(token);
    // The report must be one single message with line breaks inside it, not one message per line.
    // The assertion also guards the access to the first element.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, engine::LogLevel::Error);
    EXPECT_EQ(logged[0].second,
              "This are canShoot conditions:\n!gameIsStarted: True\nisStartSlowDownOn: False\ntutorialActive: False\n"
              "ballFlying: False\nisGamePaused: False\nboosterBlocking: False\nrewindActive: False\n"
              "isInSpeedUpMode: False\nendGameBallsEntering: False\nisEndGame: False\n---\nisPopupBlockerActive: False");
}

TEST_F(DebugMenusTest, TheAnalyticsLevelStartsAtTheStoredLevelAndStoresAChoice) {
    // The level has to be stored before the page is built, because the dropdown takes its selected
    // index at that moment.
    KGameSettings::SetGametunerLoggingLevel(2);
    auto items = ItemsOf<AnalyticsDebugMenu>();
    auto& levels = Item<DebugDropDownData>(items, "Error");
    // Levels count from one and options from zero: stored level 2 selects index 1, and choosing
    // index 2 stores level 3. Here the first option is a real choice and not a title, unlike in
    // the skin and language dropdowns.
    EXPECT_EQ(levels.SelectedIndex, 1);
    levels.OnChange(2);
    EXPECT_EQ(KGameSettings::GametunerLoggingLevel(), 3);
    EXPECT_EQ(levels.SelectedIndex, 1) << "the page keeps the index it was built with";
    Press<AnalyticsDebugMenu>("Disable Gametuner Logging");
    EXPECT_FALSE(KGameSettings::GametunerLoggingEnabled());
    Press<AnalyticsDebugMenu>("Enable Gametuner Logging");
    EXPECT_TRUE(KGameSettings::GametunerLoggingEnabled());
}

TEST_F(DebugMenusTest, TheVibrationItemsPlayTheirEffects) {
    auto recording = std::make_unique<platform::RecordingVibration>();
    // The pointer is taken before the recording is handed over, and is valid until the
    // InstallVibration(nullptr) at the end.
    platform::RecordingVibration* vibration = recording.get();
    platform::InstallVibration(std::move(recording));
    for (const char* label : {"Test Vibration", "DefaultVibration", "PopVibration", "PeakVibration", "NopeVibration"})
        Press<VibrationDebugMenu>(label);
    // Five presses make one default vibration and four predefined effects. The effects are
    // compared in the order of the presses, so exchanging two items would fail as well.
    EXPECT_EQ(vibration->defaultVibrations, 1);
    using platform::PredefinedEffect;
    EXPECT_EQ(vibration->effects(), (std::vector<PredefinedEffect>{PredefinedEffect::Click, PredefinedEffect::Tick,
                                                                   PredefinedEffect::HeavyClick,
                                                                   PredefinedEffect::DoubleClick}));
    platform::InstallVibration(nullptr);
}

}  // namespace
