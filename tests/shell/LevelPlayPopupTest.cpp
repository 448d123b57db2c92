// The level start popup on its own: which level it shows, its entrance and exit states, the
// level type, the pre-level boosters it sets up, and where each way out leads.
#include "levelflow/popups/KPopupLevelPlay.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/PreLevelLoadMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

constexpr int32_t kLevels = 12;
constexpr int32_t kHardLevel = 10;
constexpr int32_t kSpecialLevel = 11;
constexpr const char* kOtherScene = "LevelPlayPopupTestLevel";

class LevelPlayPopupTest : public testsupport::PlayerStateTest {
protected:
    LevelPlayPopupTest() : PlayerStateTest(kLevels) {
        KLocalization::SetTexts("EN", {{"pop_level_play_level", "Level"},
                                       {"level_hard", "Hard level"},
                                       {"master_level", "Master level"},
                                       {"play", "Play"},
                                       {"retry", "Retry"},
                                       {"level_description_none", "none"},
                                       {"level_description_destroy_all", "destroy all"},
                                       {"level_description_timed", "timed"},
                                       {"level_description_dragonfly", "dragonfly"},
                                       {"level_description_boss", "boss"}});
        KGameSettings::ResetForTests();
        KGameSettings::speciallevels() = {kSpecialLevel};
        Homescreen::ResetForTests();
        KSceneLoading::ResetForTests();
        KMetaData::ResetForTests();
        KArenaData::arenaPlaying = false;
        for (int32_t level = 1; level <= kLevels; ++level) {
            levels[level].hardLevel = level == kHardLevel;
            levels[level].levelType = static_cast<LevelType>(level % 5);
        }
        KMetaData::SetAllLevelsData(&levels);
        KPopupPlaceholder::Install();
        PreLevelBoosterAddon::RegisterTemplate();
        KPopupLevelPlay::RegisterTemplate();
        KPopupLevelPlay::numberOfLevel = 1;
        KPopupLevelPlay::startLevel = [this](int32_t level) { started.push_back(level); };
        Homescreen::Register();
        if (!engine::SceneManager::IsRegistered(kOtherScene)) engine::SceneManager::Register(kOtherScene, [](engine::Scene&) {});
        engine::GameObject* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        popups = object->AddComponent<Popups>();
        KPlayer::lives = KPlayer::maxLives;
        loads = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::PreLevelLoadMessage>(
            [this](const auto& m) { announced.push_back(m.numberOfLevel); });
    }
    ~LevelPlayPopupTest() override {
        KPopupLevelPlay::startLevel = nullptr;
        KPopupLevelPlay::numberOfLevel = 1;
        KPopupPlaceholder::Uninstall();
        KLocalization::SetTexts("EN", {});
        KGameSettings::ResetForTests();
        KArenaData::arenaPlaying = false;
        Homescreen::ResetForTests();
        KMetaData::ResetForTests();
    }

    void EnterScene(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        Frames(10);
        popups->DeactivateAllOtherPopups(PopupType::None);
        Frames(2);
    }
    KPopupLevelPlay* Open(Extensions::Parameters params) {
        popups->ShowPopupNow(PopupType::PopupLevelPlay, std::move(params), true);
        Frames(2);
        auto top = popups->popupStack.Top();
        if (!top || top->type != PopupType::PopupLevelPlay || !top->popupObject) return nullptr;
        return top->popupObject->GetComponent<KPopupLevelPlay>();
    }
    static std::string State(KPopupLevelPlay& popup) {
        return popup.popUpAnimator ? popup.popUpAnimator->GetCurrentAnimatorStateInfo(0).name : std::string();
    }

    // The shipped timelines and pictures of the popup.
    testsupport::ScopedAssetsFolder shipped{MARBLE_ASSETS_DIR};
    std::map<int32_t, LevelData> levels;
    Popups* popups = nullptr;
    std::vector<int32_t> started;
    std::vector<int32_t> announced;
    CustomEventSystem::Subscription loads;
};

TEST_F(LevelPlayPopupTest, TheLevelShownIsClampedAndKeptFromTheLastOpening) {
    EnterScene(Homescreen::kSceneName);
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    ASSERT_GT(last, 7);
    struct Case {
        const char* what;
        std::optional<std::any> level;
        int32_t before;
        int32_t shown;
    };
    const Case cases[] = {
        {"zero", int32_t{0}, 5, 1},
        {"negative", int32_t{-7}, 5, 1},
        {"one above the last", last + 1, 5, last},
        {"a float", 4.9f, 5, 4},
        {"no parameters", std::nullopt, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KPopupLevelPlay::numberOfLevel = c.before;
        KPopupLevelPlay* popup = Open(c.level ? Extensions::Parameters{*c.level} : Extensions::Parameters{});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(KPopupLevelPlay::numberOfLevel, c.shown);
        const std::string number = " " + std::to_string(c.shown);
        EXPECT_TRUE(popup->levelNum->text().ends_with(number)) << popup->levelNum->text();
        ASSERT_NE(popup->prelevelBoosters.get(), nullptr);
        EXPECT_EQ(popup->prelevelBoosters->level, c.shown) << "the boosters are set up for the level shown";
        popup->ClosePopup();
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    }
}

TEST_F(LevelPlayPopupTest, EachLevelTypeShowsItsPictureAndDescription) {
    EnterScene(Homescreen::kSceneName);
    const char* descriptions[] = {"none", "destroy all", "timed", "dragonfly", "boss"};
    for (int32_t level = 5; level <= 9; ++level) {
        SCOPED_TRACE(level);
        KPopupLevelPlay* popup = Open({level});
        ASSERT_NE(popup, nullptr);
        const size_t type = static_cast<size_t>(level % 5);
        EXPECT_EQ(popup->descriptionText->text(), descriptions[type]);
        ASSERT_NE(popup->levelTypeSprites[type], nullptr);
        EXPECT_EQ(popup->levelTypeImage->sprite(), popup->levelTypeSprites[type]);
        popup->ClosePopup();
        Frames(30);
    }
}

TEST_F(LevelPlayPopupTest, TheEntranceAndExitStatesFollowTheLevelsKind) {
    EnterScene(Homescreen::kSceneName);
    struct Case {
        Extensions::Parameters params;
        const char* title;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {{int32_t{3}}, "Level 3", "Normal_in", "Normal_out"},
        {{int32_t{kHardLevel}}, "Hard level 10", "Hard_in", "Hard_out"},
        {{int32_t{kSpecialLevel}}, "Level 11", "Normal_in_special", "Normal_out_special"},
        {{int32_t{kHardLevel}, false, true}, "Master level", "Normal_in_special", "Normal_out_special"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        KPopupLevelPlay* popup = Open(c.params);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->popUpAnimator) << "the template carries its timelines";
        EXPECT_EQ(popup->levelNum->text(), c.title);
        EXPECT_EQ(State(*popup), c.in);
        popup->ClosePopup();
        Frames(1);
        EXPECT_EQ(State(*popup), c.out);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay)) << "closed only at the out state's end";
        Frames(30);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        EXPECT_FALSE(KMetaData::IsMasterLevel);
    }
}

TEST_F(LevelPlayPopupTest, PlayStartsTheLevelAtTheEndOfItsOutStateAndAnnouncesMapLevelsOnly) {
    EnterScene(Homescreen::kSceneName);
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "map");
        started.clear();
        announced.clear();
        KPopupLevelPlay* popup = Open({int32_t{4}});
        ASSERT_NE(popup, nullptr);
        KArenaData::arenaPlaying = arena;
        popup->PlayButtonAction();
        popup->PlayButtonAction();
        Frames(1);
        EXPECT_TRUE(started.empty()) << "the out state plays first";
        Frames(30);
        EXPECT_EQ(started, std::vector<int32_t>{4}) << "a second press starts nothing more";
        EXPECT_EQ(announced, arena ? std::vector<int32_t>{} : std::vector<int32_t>{4});
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
        KArenaData::arenaPlaying = false;
    }
}

TEST_F(LevelPlayPopupTest, ClosingOverALevelGoesHomeAndFromTheHomeScreenStaysThere) {
    EnterScene(kOtherScene);
    KPopupLevelPlay* popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(started.empty());

    EnterScene(Homescreen::kSceneName);
    popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    Frames(40);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), Homescreen::kSceneName);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(started.empty());
}

TEST_F(LevelPlayPopupTest, WithoutLivesPlayOffersLivesAndThePopupStays) {
    EnterScene(Homescreen::kSceneName);
    KPlayer::lives = 0;
    KPopupLevelPlay* popup = Open({int32_t{6}});
    ASSERT_NE(popup, nullptr);
    popup->PlayButtonAction();
    Frames(30);
    auto top = popups->popupStack.Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->type, PopupType::PopupMoreLives);
    ASSERT_FALSE(top->param.empty());
    EXPECT_EQ(std::any_cast<int32_t>(top->param[0]), 6);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(announced.empty());
}

}  // namespace

namespace {

TEST_F(LevelPlayPopupTest, TheNextPlayableLevelIsTheOneAfterTheScoredOnesOrAMasterLevel) {
    EnterScene(Homescreen::kSceneName);
    const int32_t last = KMetaData::GetNumberOfAllLevels();
    struct Case {
        int32_t scored;
        int32_t shown;
        bool master;
    };
    const Case cases[] = {{0, 1, false}, {3, 4, false}, {last - 1, last, false}, {last, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scored);
        KPlayer::levelScores = std::map<int32_t, LevelStats>{};
        CompleteLevels(c.scored);
        KPopupLevelPlay::OpenWithNextPlayableLevel(true);
        Frames(3);
        auto top = popups->popupStack.Top();
        ASSERT_TRUE(top);
        ASSERT_EQ(top->type, PopupType::PopupLevelPlay);
        KPopupLevelPlay* popup = top->popupObject->GetComponent<KPopupLevelPlay>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_masterLevel, c.master);
        EXPECT_EQ(KMetaData::IsMasterLevel, c.master);
        if (!c.master) {
            EXPECT_EQ(KPopupLevelPlay::numberOfLevel, c.shown);
        }
        popup->ClosePopup();
        Frames(30);
        EXPECT_FALSE(KMetaData::IsMasterLevel) << "closing on the home screen clears the master flag";
    }
}

}  // namespace
