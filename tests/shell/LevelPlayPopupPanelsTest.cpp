// The level start popup's panels as a player sees them, found by name in its template: the
// pictures and panels each kind of level shows, the play button's caption, the connect button,
// the master-level information and the colour chase's multiplier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Scene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/boosters/PreLevelBoosterAddon.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "liveops/LiveOpsService.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "liveops/minesluckystreak/MinesLuckyStreakPlayRoot.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "foundation/TimeProvider.h"
#include "ranking/KArenaData.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "ranking/ReJcDoubleBoosterCard.h"
#include "shell/ui/KSkin.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"
#include "LevelStartPopupFixture.h"

namespace {

using engine::GameObject;
using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// The fixture's table runs from level 1 to this one. Several expected values in the cases are
// worked out from it, such as the destroy-all level at kLevels - 1 = 11, so changing it moves
// those cases too.
constexpr int32_t kLevels = 12;
constexpr int32_t kHardLevel = 10;
constexpr int32_t kTimedLevel = 7;
// Timed like the level before it, but its cached file gives a time of 0, which must read as no
// time limit.
constexpr int32_t kTimedLevelWithoutTime = 8;

// Puts known global state in place for each panel test: sound recorder, texts, level table, level
// files, connectivity and scene. The destructor puts back the parts that would leak into later
// tests. The static helpers look parts up by template path, so renaming a part in the template
// breaks the tests here.
class LevelPlayPopupPanelsTest : public testsupport::LevelStartPopupTest {
protected:
    LevelPlayPopupPanelsTest() : LevelStartPopupTest(kLevels) {
        // Kept as a pointer so that the close button test can clear the recording and read back
        // what was played.
        audio = &engine::Audio::InstallRecorder();
        engine::SortingLayers::Define({"Default", "Popup"});
        // Fixed English texts let the captions be compared as literals, whatever wording the game
        // ships with.
        KLocalization::SetTexts("EN", {{"pop_level_play_level", "Level"},
                                       {"level_hard", "Hard level"},
                                       {"master_level", "Master level"},
                                       {"play", "Play"},
                                       {"retry", "Retry"}});
        for (int32_t level = 1; level <= kLevels; ++level) {
            levels[level].hardLevel = level == kHardLevel;
            // Spreads the types over the table by remainder: level 3 gives 3, level 4 gives 4,
            // level 10 gives 0 and level 11 gives 1. The picture cases expect exactly these types.
            levels[level].levelType = static_cast<LevelType>(level % 5);
        }
        // Has to follow the loop, which writes a type to every level. Level 8 would otherwise keep
        // 8 % 5 = 3, the same type as level 3.
        levels[kTimedLevel].levelType = LevelType::TIMED;
        levels[kTimedLevelWithoutTime].levelType = LevelType::TIMED;
        UseLevels();
        // 75 seconds is one minute and 15 seconds, which the popup is expected to show as 1:15.
        KLevel::cachedLevels[kTimedLevel] = R"({"timeToCompleteLevel": 75})";
        KLevel::cachedLevels[kTimedLevelWithoutTime] = R"({"timeToCompleteLevel": 0})";
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The platform owns the probe from then on, and the pointer is good until the destructor
        // installs null in its place.
        connectivity = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        // The carousel test looks for a CustomScroll inside the popup, so its template is
        // registered before any popup is opened.
        CustomScroll::RegisterTemplate();
        // An empty start hook keeps these tests on the popup itself, with no level begun from it.
        KPopupLevelPlay::startLevel = [](int32_t) {};
        // Entered last, once the table, texts and probe that a popup reads are in place.
        EnterScene(Homescreen::kSceneName);
    }
    // These are statics that outlive the test object. A skin, ranking event or cached level file
    // left behind would change what the next test's popup shows.
    ~LevelPlayPopupPanelsTest() override {
        KPlayer::RankingEvent = rankingEvent;
        KPlayer::TestSkin.reset();
        KLevel::cachedLevels.clear();
        platform::InstallConnectivityProbe(nullptr);
    }

    // Closes the popup and gives the closing 30 frames to finish before checking. The assertion
    // returns only from this helper, so a failed close is reported but the calling test goes on.
    void Close(KPopupLevelPlay& popup) {
        popup.ClosePopup();
        Frames(30);
        ASSERT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    }
    // Paths are relative to the Panel object. A missing part is recorded as a failure and returned
    // as null, which lets the helpers below carry on without dereferencing it.
    static GameObject* Part(KPopupLevelPlay& popup, const std::string& path) {
        GameObject* part = popup.gameObject().FindChild("Panel/" + path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    // Asks for activity in the whole hierarchy, so a part under a hidden parent counts as hidden.
    // A mistyped path also gives false, but Part has already failed the test, so a check for a
    // hidden part cannot pass by mistake.
    static bool Shown(KPopupLevelPlay& popup, const std::string& path) {
        GameObject* part = Part(popup, path);
        return part && part->activeInHierarchy();
    }
    // Reads the text found beneath the part, since a button holds its label in a child. Without a
    // part or a text the result is an empty string.
    static std::string Caption(KPopupLevelPlay& popup, const std::string& path) {
        GameObject* part = Part(popup, path);
        auto* text = part ? part->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Unlike Caption, this looks for the image on the named object itself and not in its children.
    static engine::SpritePtr PictureOf(KPopupLevelPlay& popup, const std::string& path) {
        GameObject* part = Part(popup, path);
        auto* image = part ? part->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite() : nullptr;
    }

    platform::FakeConnectivityProbe* connectivity = nullptr;
    engine::AudioRecorder* audio = nullptr;
    // The initialiser saves the event that was current before the constructor body and the test
    // ran, and the destructor puts it back.
    std::shared_ptr<KReCore> rankingEvent = KPlayer::RankingEvent;
};

// Drawn into an offscreen picture, only where the pixels are the point.
class LevelPlayPopupDrawnTest : public LevelPlayPopupPanelsTest {
protected:
    // Runs after the base constructor, so the scene is already entered when the backend is
    // exchanged. The 540 by 960 size matters: the pixel read in the colour test is given in these
    // coordinates.
    LevelPlayPopupDrawnTest() {
        app->SetBackend(std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames)));
        // The cast holds because the statement above has just installed a backend of this type.
        // The app owns it, and this pointer only borrows it.
        backend = &static_cast<engine::PresentationBackend&>(*app->backend());
    }
    engine::PresentationBackend* backend = nullptr;
};

TEST_F(LevelPlayPopupPanelsTest, EachKindOfLevelShowsItsPictureStarsTimeAndMasterObjects) {
    // Level 3 is given two stars and level 10 three. Levels without an entry here are expected to
    // show three empty stars.
    KPlayer::GetLevelScores()[3] = LevelStats(4000, 2);
    KPlayer::GetLevelScores()[kHardLevel] = LevelStats(9000, 3);
    struct Case {
        const char* what;
        Extensions::Parameters params;
        LevelType type;
        int stars;
        const char* time;  // empty: no time shown
        bool master;
    };
    // The parameters are the level number, then whether it is a retry, then whether it is the
    // master level. The master case reuses level 10, which has three stars as a normal level, and
    // expects none, so the master level must not borrow the normal level's stars.
    const Case cases[] = {
        {"a level with two stars", {int32_t{3}}, LevelType::DRAGONFLY, 2, "", false},
        {"a level not played", {int32_t{4}}, LevelType::VIZOZUD, 0, "", false},
        {"a timed level", {kTimedLevel}, LevelType::TIMED, 0, "1:15", false},
        {"a timed level whose file gives no time", {kTimedLevelWithoutTime}, LevelType::TIMED, 0, "", false},
        {"a hard level with three stars", {kHardLevel}, LevelType::NONE, 3, "", false},
        {"the master level", {kHardLevel, false, true}, LevelType::NONE, 0, "", true},
        {"a destroy-all level", {int32_t{kLevels - 1}}, LevelType::DESTROY_ALL, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KPopupLevelPlay* popup = Open(c.params);
        ASSERT_NE(popup, nullptr);
        // The sprite list is indexed by the numeric value of the level type, so its order has to
        // match the enum's.
        const auto type = static_cast<size_t>(c.type);
        EXPECT_EQ(PictureOf(*popup, "LevelTypeImage"), popup->levelTypeSprites[type]);
        ASSERT_NE(popup->levelTypeSprites[type], nullptr) << "the picture ships";
        for (int star = 1; star <= 3; ++star) {
            const engine::SpritePtr picture = PictureOf(*popup, "Stars/Star" + std::to_string(star));
            ASSERT_NE(picture, nullptr);
            // Stars fill from the left: with two stars, Star1 and Star2 are full and Star3 is
            // empty.
            EXPECT_EQ(picture, star <= c.stars ? popup->starFull : popup->starEmpty) << "star " << star;
        }
        // An empty string starts with the terminating zero, so this expects the time panel hidden
        // exactly for the cases without a time.
        EXPECT_EQ(Shown(*popup, "TimeLimit"), *c.time != 0);
        if (*c.time) {
            EXPECT_EQ(Caption(*popup, "TimeLimit"), c.time);
        }
        EXPECT_EQ(Shown(*popup, "MasterLevelFrame"), c.master);
        EXPECT_EQ(Shown(*popup, "MasterLevelInfoAddOn"), c.master);
        EXPECT_EQ(Shown(*popup, "MasterLevelInfoButton"), c.master);
        EXPECT_FALSE(Shown(*popup, "MinesLuckyStreakRoot")) << "no lucky-streak event runs";
        EXPECT_FALSE(Shown(*popup, "ColorChaseMultiplier"));
        Close(*popup);
    }
}

TEST_F(LevelPlayPopupPanelsTest, TheShooterCarouselIsHostedOnlyOnceShootersAreOffered) {
    // A reference into the shared configuration, so the assignment further down changes what the
    // popup reads.
    int32_t& minimumLevel = ShooterManager::Instance().shooterConfig.MinimumLevel;
    const int32_t minimum = minimumLevel;
    // The first half relies on the configured minimum not being met by a player who has completed
    // nothing. A minimum of 1 or less would make the hidden check meaningless.
    ASSERT_GT(minimum, 1);
    // The roster is a process-wide singleton: its setting goes back even when a check fails.
    struct Restore {
        int32_t& setting;
        int32_t value;
        ~Restore() { setting = value; }
    } restore{minimumLevel, minimum};
    KPopupLevelPlay* popup = Open({int32_t{2}});
    ASSERT_NE(popup, nullptr);
    // The panel's height without the carousel, kept as the baseline for the comparison after the
    // second opening.
    const float compact = popup->frameImage->rectTransform()->sizeDelta().y;
    EXPECT_FALSE(Shown(*popup, "ShooterSelectionRoot"));
    Close(*popup);

    // The threshold is lowered to 3 and three levels are completed, so the opening for level 4 is
    // past the minimum and the carousel must appear.
    minimumLevel = 3;
    CompleteLevels(3);
    popup = Open({int32_t{4}});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(*popup, "ShooterSelectionRoot"));
    EXPECT_NE(Part(*popup, "ShooterSelectionRoot")->GetComponentInChildren<CustomScroll>(), nullptr)
        << "the carousel sits in its host";
    EXPECT_GT(popup->frameImage->rectTransform()->sizeDelta().y, compact) << "the panel makes room for it";
    Close(*popup);
}

TEST_F(LevelPlayPopupPanelsTest, ThePlayButtonReadsRetryAfterALostLevel) {
    // The retry opening comes first, so the second pass also shows that the caption returns to
    // Play and is not left over from the opening before.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        KPopupLevelPlay* popup = Open({int32_t{3}, retry});
        ASSERT_NE(popup, nullptr);
        Frames(1);
        EXPECT_EQ(Caption(*popup, "ButtonPlay"), retry ? "Retry" : "Play");
        // Checks the same caption through the popup's own field, which shows that the field refers
        // to the text inside the button found by name.
        EXPECT_EQ(popup->okButtonText->text(), retry ? "Retry" : "Play");
        Close(*popup);
    }
}

TEST_F(LevelPlayPopupPanelsTest, TheConnectButtonShowsOnlyWhereSigningInHelps) {
    struct Case {
        const char* what;
        int32_t currentLevel;
        bool arena;
        bool online;
        bool shown;
    };
    // The first case meets every condition, and each later one breaks a single condition: the
    // connection, the current level or the arena. A failure therefore points at the rule that
    // broke.
    const Case cases[] = {
        {"online past level 1", 4, false, true, true},
        {"offline", 4, false, false, false},
        {"on level 1", 1, false, true, false},
        {"in the arena", 4, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup is opened for level 4 in every case, so the level 1 case turns on the player's
        // current level and not on the level shown.
        KMetaData::CurrentLevel(c.currentLevel);
        connectivity->SetOnline(c.online);
        KPopupLevelPlay* popup = Open({int32_t{4}});
        ASSERT_NE(popup, nullptr);
        // OnShow sets the arena flag from the scene; an arena run keeps it in other scenes.
        KArenaData::arenaPlaying = c.arena;
        // The buttons were first set up during opening, before the arena flag was changed, so they
        // are set up again to take it into account.
        popup->SetButtons();
        // The connection is looked at once a second, and 70 frames are meant to span at least one
        // such look.
        Frames(70);
        EXPECT_EQ(Shown(*popup, "ButtonConnect"), c.shown);
        // The flag is static and would otherwise carry over into the close and the cases that
        // follow.
        KArenaData::arenaPlaying = false;
        if (c.shown) {
            connectivity->SetOnline(false);
            Frames(70);
            EXPECT_FALSE(Shown(*popup, "ButtonConnect")) << "the button follows the connection once a second";
        }
        Close(*popup);
    }
}

TEST_F(LevelPlayPopupPanelsTest, TheCloseAndMasterInfoButtonsDoWhatTheySay) {
    KPopupLevelPlay* popup = Open({kHardLevel, false, true});
    ASSERT_NE(popup, nullptr);
    Part(*popup, "MasterLevelInfoButton")->GetComponent<engine::Button>()->Press();
    Frames(2);
    auto top = popups->popupStack.Top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->type, PopupType::PopupMasterLevelInfo);
    // Starts as false, so the later check passes only if the first parameter was really read and
    // held true.
    bool opened = false;
    ASSERT_TRUE(Extensions::TryGetElementAtIndex(top->param, 0, opened));
    EXPECT_TRUE(opened) << "opened from the level start popup";
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelPlay)) << "it stays under the information";
    EXPECT_EQ(top->popupObject->parent(), popup->gameObject().parent()) << "in its layer, so drawn over it";
    // The information has to go first, so that the level popup is on top again when its own close
    // button is pressed.
    popups->ClosePopupByType(PopupType::PopupMasterLevelInfo);
    Frames(2);

    // Drops the sounds made by opening and by the information button. What is found afterwards
    // comes from the close button alone.
    audio->Clear();
    Part(*popup, "ButtonClose")->GetComponent<engine::Button>()->Press();
    Frames(30);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelPlay));
    // The opening asked for the master level, so the flag being false here shows that closing
    // clears it.
    EXPECT_FALSE(KMetaData::IsMasterLevel);
    const auto played = audio->Played();
    // The two sounds are searched for separately, so neither their order nor extra sounds matter.
    for (const char* sound : {"FX/Sounds/Click1", "FX/Sounds/PopupClose"})
        EXPECT_NE(std::find(played.begin(), played.end(), sound), played.end()) << sound;
}

// The frame's edge in the hard look and the master frame, drawn: a regression in the layers'
// order would hide them.
TEST_F(LevelPlayPopupDrawnTest, TheFrameIsGoldRedOrVioletByTheLevelsKind) {
    enum class Edge { Gold, Red, Violet };
    struct Case {
        const char* name;
        Extensions::Parameters params;
        Edge edge;
    };
    // Hard and master use the same level 10, so the violet case also shows that the master frame
    // wins over the red one.
    const Case cases[] = {
        {"normal", {int32_t{3}}, Edge::Gold},
        {"hard", {kHardLevel}, Edge::Red},
        {"master", {kHardLevel, false, true}, Edge::Violet},
    };
    std::filesystem::create_directories("popup-render");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPopupLevelPlay* popup = Open(c.params);
        ASSERT_NE(popup, nullptr);
        // Gives the opening animation time to bring the frame to its resting place. Read too
        // early, the pixel could belong to the background.
        Frames(30);
        engine::SceneRenderer::Render(backend->renderer());
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/level-play-") + c.name + ".png"));
        // A point on the frame's left edge, level with the middle of the panel.
        const auto pixel = backend->renderer().ReadPixel(27, 480);
        ASSERT_TRUE(pixel);
        const int r = pixel->r, g = pixel->g, b = pixel->b;
        // The order of the tests matters. Blue above red is taken as violet first, and only then
        // does green above 150 part gold from red. For example 230,180,60 reads as gold, 200,40,30
        // as red and 120,60,200 as violet.
        const Edge seen = b > r ? Edge::Violet : g > 150 ? Edge::Gold : Edge::Red;
        EXPECT_EQ(seen, c.edge) << r << "," << g << "," << b;
        Close(*popup);
    }
}

// A running mines streak, as the registry holds it.
std::shared_ptr<MinesLuckyStreak> RunningLuckyStreak() {
    MinesLuckyStreakConfig config;
    // The window runs from a day ago to a day ahead, so the event counts as running whenever the
    // test is run.
    config.Start = TimeProvider::Current().Now().AddDays(-1);
    config.End = TimeProvider::Current().Now().AddDays(1);
    config.MaxMineStreak = 5;
    auto event = std::make_shared<MinesLuckyStreak>();
    event->LoadNewConfig(config);
    return event;
}

TEST_F(LevelPlayPopupPanelsTest, TheLuckyStreakPanelShowsOnLevelsThatCountAndMakesRoomForItself) {
    KPopupLevelPlay* popup = Open({int32_t{3}});
    ASSERT_NE(popup, nullptr);
    // Height and booster strip position are measured before the event is registered, as the
    // baseline for the openings that show the panel.
    const float height = popup->frameImage->rectTransform()->sizeDelta().y;
    const float strip = Part(*popup, "BoosterRoot")->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    Close(*popup);

    auto* service = GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    service->liveOps.push_back(RunningLuckyStreak());
    // A copy and not a reference, because the cases clear and refill the live scores. It is
    // written back after the loop.
    const auto scores = KPlayer::GetLevelScores();
    struct Case {
        const char* what;
        int32_t completed;  // levels 1 to this one have a score
        Extensions::Parameters params;
        bool shown, hard;
    };
    // With two levels completed, level 3 is the next one and counts. With five completed, level 3
    // already has a score and does not. A master level counts regardless, and it takes the normal
    // background although level 10 is hard.
    const std::vector<Case> cases = {
        {"the next level", 2, {int32_t{3}}, true, false},
        {"the next level, hard", kHardLevel - 1, {kHardLevel}, true, true},
        {"a completed level", 5, {int32_t{3}}, false, false},
        {"a master level", 5, {kHardLevel, false, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from nothing. The nine scores of the hard case would otherwise remain
        // and make level 9 look completed in the cases after it.
        KPlayer::GetLevelScores().clear();
        for (int32_t level = 1; level <= c.completed; ++level) KPlayer::GetLevelScores()[level] = LevelStats(1000, 1);
        popup = Open(c.params);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(Shown(*popup, "MinesLuckyStreakRoot"), c.shown);
        // The remaining checks look into the panel, so a case that expects it hidden ends here,
        // after closing its popup.
        if (!c.shown) {
            Close(*popup);
            continue;
        }
        const MinesLuckyStreakPlayRoot& lucky = *popup->minesLuckyStreakRoot;
        EXPECT_EQ(PictureOf(*popup, "MinesLuckyStreakRoot/Background"), c.hard ? lucky.backgroundHard : lucky.background);
        EXPECT_GT(popup->frameImage->rectTransform()->sizeDelta().y, height);
        EXPECT_GT(Part(*popup, "BoosterRoot")->GetComponent<engine::RectTransform>()->anchoredPosition().y, strip)
            << "the strip moves up over the panel";
        Part(*popup, "MinesLuckyStreakRoot/InfoButton")->GetComponent<engine::Button>()->Press();
        Frames(2);
        ASSERT_NE(popups->popupStack.Top(), nullptr);
        EXPECT_EQ(popups->popupStack.Top()->type, PopupType::MinesLuckyStreakInfoPopup);
        // Closed before the level popup, so that the stack is back to one popup when Close runs.
        popups->ClosePopupByType(PopupType::MinesLuckyStreakInfoPopup);
        Frames(2);
        Close(*popup);
    }
    KPlayer::GetLevelScores() = scores;
    // Never in the arena.
    KArenaData::arenaPlaying = true;
    // Asks the event directly, since opening a popup would set the arena flag from the scene again
    // and undo the line above.
    EXPECT_FALSE(service->GetLiveOps<MinesLuckyStreak>()->ShouldShowOnPlayPopup(3, true));
    KArenaData::arenaPlaying = false;
    // The registry lets go of the event and its object is destroyed, so that later tests find no
    // running streak.
    service->liveOps.clear();
    GameObject::Destroy(&service->gameObject());
}

TEST_F(LevelPlayPopupPanelsTest, TheDoubleBoosterCardComesFromTheSkinWhileTheCarnivalsOrnamentsCount) {
    engine::Templates::Register("TestDoubleBoosterCard", [](GameObject& root) {
        auto* card = root.AddComponent<ReJcDoubleBoosterCard>();
        GameObject* elements = GameObject::Create("Elements", &root);
        // The elements start hidden, so finding them active later proves that the card itself
        // switched them on.
        elements->SetActive(false);
        card->elementsRoot = elements->handle();
        card->timeText = engine::DefaultControls::CreateText(elements, "Time", "", 20)->GetComponent<engine::Text>()->handle<engine::Text>();
    });
    // A template that builds an object with no card component on it, for the case where the skin
    // names something unsuitable.
    engine::Templates::Register("TestCardWithoutCard", [](GameObject&) {});
    KSkin::Lists skin;
    skin.Templates = {{"DoubleBoosterCard", "TestDoubleBoosterCard"}};
    KPlayer::TestSkin = KSkin("carnival", skin);
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    struct Case {
        const char* what;
        KReType type;
        KReCore::KReState state;
        ReJcDoubleBoosterCore::State booster;
        bool arena;
        const char* cardTemplate;
        bool card;
        bool timeShown;
    };
    using S = KReCore::KReState;
    using B = ReJcDoubleBoosterCore::State;
    // The holder gets a child only for a carnival in its rankings. The time needs more: an
    // activated booster, no arena level and a template that carries the card. The last case still
    // counts one child, because the object is made even though it has no card.
    const Case cases[] = {
        {"booster on in the rankings", KReType::JewelCarnival, S::Rankings, B::Activated, false, "TestDoubleBoosterCard", true, true},
        {"booster not yet on", KReType::JewelCarnival, S::Rankings, B::Inactive, false, "TestDoubleBoosterCard", true, false},
        {"still qualifying", KReType::JewelCarnival, S::Qualification, B::Activated, false, "TestDoubleBoosterCard", false, false},
        {"another kind of event", KReType::ScavangerHunt, S::Rankings, B::Activated, false, "TestDoubleBoosterCard", false, false},
        {"an arena level", KReType::JewelCarnival, S::Rankings, B::Activated, true, "TestDoubleBoosterCard", true, false},
        {"a template without the card", KReType::JewelCarnival, S::Rankings, B::Activated, false, "TestCardWithoutCard", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto event = std::make_shared<JewelCarnival>();
        // The object is a JewelCarnival in every case and only its type value changes, so the hunt
        // case shows that the decision goes by that value and not by the class.
        event->Type = c.type;
        event->State = c.state;
        // The end is set ten hours after the moment taken above, and the card's text is compared
        // with 10H:00M.
        event->DateEnd = now.AddHours(10);
        event->reJcDoubleBoosterCore.state = c.booster;
        event->reJcDoubleBoosterCore.ActivationTime = now.Ticks();
        KPlayer::RankingEvent = event;
        skin.Templates[0].Template = c.cardTemplate;
        KPlayer::TestSkin = KSkin("carnival", skin);
        KPopupLevelPlay* popup = Open({int32_t{3}});
        ASSERT_NE(popup, nullptr);
        // Set after opening, which overwrites the flag from the scene. The Init call below then
        // sees the value this case wants.
        KArenaData::arenaPlaying = c.arena;
        // A second call, as on every opening, replaces the card it made.
        popup->reJcDoubleBoosterCard->Init();
        Frames(2);
        GameObject* holder = Part(*popup, "ReJcDoubleBoosterCard");
        ASSERT_NE(holder, nullptr);
        // Init has run more than once by now, so a count of exactly one also shows that the cards
        // do not pile up.
        EXPECT_EQ(holder->childCount(), c.card ? 1 : 0);
        auto* card = holder->GetComponentInChildren<ReJcDoubleBoosterCard>(true);
        const bool timeShown = card && card->elementsRoot->activeSelf();
        EXPECT_EQ(timeShown, c.timeShown);
        if (timeShown) {
            EXPECT_EQ(card->timeText->text(), "10H:00M");
        }
        KArenaData::arenaPlaying = false;
        Close(*popup);
    }
}

TEST_F(LevelPlayPopupPanelsTest, TheColourChaseMultiplierShowsFromAStreakOfTwo) {
    KPopupLevelPlay* popup = Open({int32_t{3}});
    ASSERT_NE(popup, nullptr);
    // The pictures are for streaks of 2, 3, 4 and 5. The test must stop here if there are fewer,
    // since index 3 is read below.
    ASSERT_EQ(popup->multiplierIcons.size(), 4u);
    struct Case {
        int32_t streak;
        int picture;  // -1: hidden
    };
    // The picture index is the streak minus 2, held at the last one: 2 gives 0, 5 gives 3, and 9
    // would give 7 but stays at 3. Ending on 1 again checks that a multiplier already shown is
    // hidden.
    for (const Case& c : {Case{0, -1}, Case{1, -1}, Case{2, 0}, Case{5, 3}, Case{9, 3}, Case{1, -1}}) {
        SCOPED_TRACE(c.streak);
        popup->ShowColorChaseMultiplier(c.streak);
        EXPECT_EQ(Shown(*popup, "ColorChaseMultiplier"), c.picture >= 0);
        if (c.picture >= 0) {
            ASSERT_NE(popup->multiplierIcons[c.picture], nullptr);
            EXPECT_EQ(PictureOf(*popup, "ColorChaseMultiplier"), popup->multiplierIcons[c.picture]);
        }
    }
    Close(*popup);
}

// Needs no fixture, because the formatter is static and works on its argument alone.
TEST(LevelPlayTimeFormatTest, ShortTimesDropTheLeadingZeroOfTheMinutes) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Negative and not-a-number input give a bare 0, unlike zero seconds, which give 0:00.
    // Fractions are cut and not rounded, so 599.9 stays at 9:59. Minutes run on past an hour: 3725
    // is 62 times 60 plus 5, hence 62:05.
    for (const Case& c : {Case{-1, "0"}, Case{NAN, "0"}, Case{0, "0:00"}, Case{65, "1:05"}, Case{599.9f, "9:59"},
                          Case{600, "10:00"}, Case{601, "10:01"}, Case{3725, "62:05"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(KPopupLevelPlay::FloatSecondsToTimeFormat(c.seconds), c.text);
    }
}

}  // namespace
