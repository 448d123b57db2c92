// The chapters popup as the player meets it: one card a chapter in the four looks, the chapter
// featured when it opens, the cards' size and opacity from the middle, and the way into a chapter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelData.h"
#include "levelflow/popups/KPopupLevelComplete.h"
#include "map/chapters/KChapters.h"
#include "map/chapters/KPopupChapters.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "support/PlayerStateFixture.h"
#include "SourceDirs.h"

using Popups = KSingletonePopupController;

namespace {

namespace fs = std::filesystem;

// The fixture for the chapters popup. The base gets 80 levels, which make five chapters, and the
// constructor adds what an open popup draws, plays and reads: an offscreen renderer, a sound
// recorder, the asset files, the texts and the registered templates. A test normally goes through
// ScoreLevels to set progress, Open to show the popup, and Card or Look to read the result.
class PopupChaptersTest : public testsupport::PlayerStateTest {
protected:
    PopupChaptersTest() : PlayerStateTest(80) {
        // The target is 540 by 960 pixels, and the drawing test at the end picks its sample points
        // in that size, so changing it means choosing new points.
        app->SetBackend(std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames)));
        // The cast holds because SetBackend has just installed a backend of exactly this type. The
        // app keeps the ownership, so this pointer is dead once the app is reset.
        backend = &static_cast<engine::PresentationBackend&>(*app->backend());
        driver = std::make_unique<engine::UIDriver>(*app);
        audio = &engine::Audio::InstallRecorder();
        // The popup's pictures and timelines, beside the test's chapter data.
        const fs::path assets = engine::Paths::AssetsFolder();
        // copy_file does not make missing folders, so the target folder has to exist first.
        // overwrite_existing lets the copy succeed when an earlier test has left the same file
        // there.
        fs::create_directories(assets / "Animations");
        for (const char* name : {"PopupChapters.json", "ChapterCard.json"})
            fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Animations" / name, assets / "Animations" / name,
                          fs::copy_options::overwrite_existing);
        // A recursive copy creates the last folder of the target path but not its parents, so the
        // Resources folder must already be there.
        fs::copy(fs::path(MARBLE_ASSETS_DIR) / "Resources/ChapterImages", assets / "Resources/ChapterImages",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        fs::create_directories(assets / "Audio/FX/Sounds");
        for (const char* name : {"Chapters.wav", "Click1.wav", "PopupClose.wav"})
            fs::copy_file(fs::path(MARBLE_ASSETS_DIR) / "Audio/FX/Sounds" / name, assets / "Audio/FX/Sounds" / name,
                          fs::copy_options::overwrite_existing);
        fs::copy(fs::path(MARBLE_ASSETS_DIR) / "Resources/Game/LevelsDataJSON", assets / "Resources/Game/LevelsDataJSON",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        engine::SortingLayers::Define({"Default", "Popup"});
        // Chapters 4 and 5 have no title here, so a test that reads a card's name has to use one
        // of the first three.
        KLocalization::SetTexts("EN", {{"levels", "Levels"},
                                       {"chapters", "Chapters"},
                                       {"play", "Play"},
                                       {"chapter_completed", "Completed"},
                                       {"chapter1_title", "Sunny Meadows"},
                                       {"chapter2_title", "Amber Dunes"},
                                       {"chapter3_title", "Frost Peaks"}});
        // The map's flags and the chapters are static and outlive a test. A completed chapter left
        // by the test before would change which card is featured.
        KSceneMap::ResetStatics();
        KChapters::Clear();
        KPopupChapters::RegisterTemplate();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    }
    // The driver was built on the app, so it goes before the app, and the audio is closed only
    // after the app's objects are gone. The statics are reset here as well, so that tests of other
    // fixtures in the same process start without this one's chapters and texts.
    ~PopupChaptersTest() override {
        engine::Templates::Unregister(KPopupChapters::kTemplate);
        engine::Templates::Unregister(KPopupChapters::kCardTemplate);
        KSceneMap::ResetStatics();
        KChapters::Clear();
        KLocalization::ResetForTests();
        driver.reset();
        app.reset();
        engine::Audio::Close();
    }

    // Opens the popup and runs 40 frames, so that callers read the page and the cards after the
    // opening has played. The popup is looked up by type and is null if none exists, which is why
    // callers assert on it first.
    KPopupChapters* Open() {
        popups->ShowPopupNow(Popups::PopupType::PopupChapters);
        Frames(40);
        return app->world().FindObjectOfType<KPopupChapters>();
    }
    // Cards are numbered from 1 like the chapters: card 1 is element 0, and with five chapters
    // card 6 gives null. Callers dereference the result directly, so they must stay within the
    // range.
    static KChapter* Card(KPopupChapters& popup, int32_t n) {
        return n >= 1 && n <= static_cast<int32_t>(popup.ChaptersObjects.size())
                   ? popup.ChaptersObjects[static_cast<size_t>(n - 1)].get()
                   : nullptr;
    }
    // Which of the card's looks shows: progress, completed ribbon, lock shade.
    static std::string Look(KChapter& card) {
        // Reads the part's own switch and not its parents'. A path that is not found counts as
        // off, so a renamed part shows up as a wrong look and not as a crash.
        auto active = [&card](const char* path) {
            engine::GameObject* part = card.gameObject().FindChild(path);
            return part && part->activeSelf();
        };
        // The words are joined in this fixed order, each but the last with a space after it. A
        // locked card without its enter button therefore reads "locked " with the trailing space,
        // and expected values must keep it.
        std::string look;
        if (active("Card/Progress")) look += "progress ";
        if (active("Card/Completed")) look += "completed ";
        if (active("Card/LockShade")) look += "locked ";
        if (active("Card/EnterButton")) look += "enter";
        return look;
    }
    // Replaces all scores with levels 1 to count at the same stars; a count of 0 leaves a new
    // player. The chapters are cleared afterwards so that none built from the former scores
    // remain. For example, 12 levels at two stars give chapter 1 ten levels and 20 of its 30
    // stars, and chapter 2 its first two levels.
    static void ScoreLevels(int32_t count, int32_t stars) {
        auto& scores = KPlayer::GetLevelScores();
        scores.clear();
        for (int32_t level = 1; level <= count; ++level) scores[level] = LevelStats(1000, stars);
        KChapters::Clear();
    }

    engine::PresentationBackend* backend = nullptr;
    std::unique_ptr<engine::UIDriver> driver;
    engine::AudioRecorder* audio = nullptr;
    Popups* popups = nullptr;
};

TEST_F(PopupChaptersTest, EveryChapterHasACardInItsLookAndTheRightChapterIsFeatured) {
    // Pages count from 0, so page 1 is card 2. The second and third cases have the same scores and
    // looks, and differ only in the completion waiting to be announced, which moves the featured
    // page from chapter 2 back to chapter 1. An empty progress1 skips the text check, since a
    // completed card shows no progress.
    struct Case {
        const char* name;
        int32_t scored, stars, completed;
        const char* looks[3];  // cards 1 to 3
        std::string progress1;
        int32_t featuredPage;
    } cases[] = {
        {"a new player", 0, 0, 0, {"progress enter", "locked ", "locked "}, "0/30", 0},
        {"chapter 1 at three stars", 10, 3, 0, {"completed enter", "progress enter", "locked "}, "", 1},
        {"chapter 1 just completed", 10, 3, 1, {"completed enter", "progress enter", "locked "}, "", 0},
        {"two stars in chapter 2", 12, 2, 0, {"progress enter", "progress enter", "locked "}, "20/30", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreLevels(c.scored, c.stars);
        // Sets the map's flag and both stored values together, and writes 0 in the other cases so
        // that nothing carries over from the case before.
        KSceneMap::chapterCompleted = c.completed;
        KPlayerPrefs::SetCompletedChaptersNumber(c.completed);
        KPlayerPrefs::SetShowNewChaptersFlag(c.completed);
        // The recorder keeps everything played since the last clear, so without this the count
        // below would include the openings of earlier cases.
        audio->Clear();
        KPopupChapters* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->ChaptersObjects.size(), 5u) << "80 levels make five chapters";
        for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(Look(*Card(*popup, n)), c.looks[n - 1]) << "card " << n;
        if (!c.progress1.empty()) {
            EXPECT_EQ(Card(*popup, 1)->chapterProgress->text(), c.progress1);
        }
        EXPECT_EQ(Card(*popup, 1)->chapterLevels->text(), "Levels 1-10");
        EXPECT_EQ(Card(*popup, 3)->chapterName[0]->text(), "Frost Peaks");
        EXPECT_EQ(popup->ChaptersScrollView->currentPage(), c.featuredPage);
        const auto played = audio->Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "FX/Sounds/Chapters"), c.completed ? 1 : 0);
        // Announced once: both stored values and the map's flag are cleared.
        EXPECT_EQ(KSceneMap::chapterCompleted, 0);
        EXPECT_EQ(KPlayerPrefs::GetShowCompletedChaptersNumber(), 0);
        EXPECT_EQ(KPlayerPrefs::GetShowNewChaptersNumber(), 0);
        // Open finds the popup by its type, so the old one has to be gone before the next case
        // looks for its own.
        popups->HideAllPopups();
        Frames(2);
    }
}

TEST_F(PopupChaptersTest, WinningLevelTenAtThreeStarsCompletesChapterOneWhichTheNextPopupCelebrates) {
    ScoreLevels(9, 3);
    // ScoreLevels left the chapters cleared, so they are built again before the score is saved.
    // Nine levels at three stars give chapter 1 27 stars, and level 10 brings the last three.
    KChapters::ResetChapters();  // as the map's entry builds it
    KChapters::SetChapterStarsFromLevelScores();
    KMetaData::ResetForTests();
    KMetaData::CurrentLevel(10);
    LevelData entry;
    ASSERT_TRUE(KMetaData::TryGetLevel(10, entry));
    ASSERT_EQ(entry.scoreStars.size(), 3u);
    auto* complete = engine::GameObject::Create("LevelComplete")->AddComponent<KPopupLevelComplete>();
    // Element 2 is the score for the third star. Using exactly that score also checks that
    // reaching the limit is enough.
    complete->tempScore = entry.scoreStars[2];
    complete->SaveScore();
    ASSERT_EQ(complete->starsCollected, 3);
    EXPECT_EQ(KSceneMap::chapterCompleted, 1);
    EXPECT_EQ(KPlayerPrefs::GetShowCompletedChaptersNumber(), 1);
    EXPECT_EQ(KPlayerPrefs::GetShowNewChaptersNumber(), 2) << "the end of a chapter, and its completion";

    audio->Clear();
    KPopupChapters* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Look(*Card(*popup, 1)), "completed enter");
    EXPECT_EQ(Look(*Card(*popup, 2)), "progress enter");
    EXPECT_EQ(popup->ChaptersScrollView->currentPage(), 0) << "the completed chapter is featured";
    const auto played = audio->Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "FX/Sounds/Chapters"), 1);
    EXPECT_EQ(KPlayerPrefs::GetShowNewChaptersNumber(), 0);
    engine::GameObject::Destroy(&complete->gameObject());
}

TEST_F(PopupChaptersTest, CardsShrinkAndFadeWithTheirDistanceFromTheMiddle) {
    ScoreLevels(12, 3);
    KPopupChapters* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ChaptersScrollView->currentPage(), 1);
    // Neighbouring cards lie 250 units apart. With card 2 in the middle, cards 1 and 3 are at 250,
    // card 4 at 500 and card 5 at 750. Cards are still opaque at 500 and gone at 750.
    const struct {
        int32_t card;
        float distance;
        float alpha;
    } cases[] = {{2, 0, 1}, {1, 250, 1}, {3, 250, 1}, {4, 500, 1}, {5, 750, 0}};
    for (const auto& c : cases) {
        KChapter* card = Card(*popup, c.card);
        EXPECT_NEAR(card->distance, c.distance, 0.5f) << "card " << c.card;
        // The scale sits on the card's first child and not on the card object itself.
        EXPECT_NEAR(card->gameObject().GetChild(0)->transform().localScale().x, KChapter::ScaleAt(c.distance), 1e-3f);
        EXPECT_EQ(card->cardAlpha->alpha(), c.alpha) << "card " << c.card;
    }
    EXPECT_FLOAT_EQ(popup->titleRoot->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(popup->ChaptersScrollView->transform().localScale().x, 0.75f) << "not on the map";

    // A tap on a card features it.
    Card(*popup, 1)->chapterSelectButton->onClick.Invoke();
    Frames(40);
    EXPECT_EQ(popup->ChaptersScrollView->currentPage(), 0);
    EXPECT_NEAR(Card(*popup, 1)->distance, 0, 1.0f);
}

TEST_F(PopupChaptersTest, EnteringTheChapterShownClosesAndAnotherLoadsItsPart) {
    ScoreLevels(30, 3);
    bool mapLoaded = false;
    // The map scene registered here only raises a flag, which is how the test tells a load from a
    // mere close.
    app->world().RegisterScene(KSceneMap::kSceneName, [&mapLoaded](engine::Scene&) { mapLoaded = true; });
    KSceneMap::currentMapPart = 3;
    KPopupChapters* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->LoadChapter(3);
    // These frames give a wrongly started load time to show itself before the flag is checked.
    Frames(5);
    EXPECT_FALSE(popups->IsPopupOpened(Popups::PopupType::PopupChapters));
    EXPECT_FALSE(mapLoaded);

    popup = Open();
    ASSERT_NE(popup, nullptr);
    Card(*popup, 1)->chapterenterButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return mapLoaded; }, 120));
    EXPECT_EQ(KSceneMap::lastPlayedLevel, 9) << "a level inside part 1";
    Frames(5);
    EXPECT_FALSE(popups->IsPopupOpened(Popups::PopupType::PopupChapters));
}

TEST_F(PopupChaptersTest, ALockedCardHasNoWayInAndShowsTheLockedPicture) {
    ScoreLevels(30, 3);
    KPopupChapters* popup = Open();
    ASSERT_NE(popup, nullptr);
    KChapter* locked = Card(*popup, 4);
    EXPECT_EQ(Look(*locked), "locked ");
    EXPECT_EQ(locked->chapterLevels->text(), "");
    // Picture 0 is the locked one and picture n belongs to chapter n, unlike the card list, where
    // chapter n is element n - 1.
    EXPECT_EQ(locked->chapterImage->sprite(), popup->chapterImages[0]);
    EXPECT_EQ(Card(*popup, 3)->chapterImage->sprite(), popup->chapterImages[3]);
    // The button is hidden on a locked card, but invoking its event directly still runs whatever
    // listens, so this checks the action and not only the look.
    locked->chapterenterButton->onClick.Invoke();
    Frames(5);
    EXPECT_TRUE(popups->IsPopupOpened(Popups::PopupType::PopupChapters));
}

TEST_F(PopupChaptersTest, TheCloseButtonPlaysTheOutAnimationWhoseEndCloses) {
    KPopupChapters* popup = Open();
    ASSERT_NE(popup, nullptr);
    audio->Clear();
    popup->closeButton->onClick.Invoke();
    // Two frames are too few for the out animation, so the popup must still be open; the 30 that
    // follow are enough for its end to close it.
    Frames(2);
    EXPECT_TRUE(popups->IsPopupOpened(Popups::PopupType::PopupChapters)) << "still animating";
    Frames(30);
    EXPECT_FALSE(popups->IsPopupOpened(Popups::PopupType::PopupChapters));
    const auto played = audio->Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "FX/Sounds/Click1"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "FX/Sounds/PopupClose"), played.end());
}

TEST_F(PopupChaptersTest, TheOpenPopupIsDrawnWithItsCards) {
    ScoreLevels(12, 3);
    ASSERT_NE(Open(), nullptr);
    engine::SceneRenderer::Render(backend->renderer());
    fs::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/chapters.png"));
    // The featured card's light panel in the middle (beside its Play button), the popup's dark
    // panel between the cards.
    auto& r = backend->renderer();
    // Red above 200 stands for the light panel and below 80 for the dark one. The wide gap lets
    // small changes in the art pass.
    const auto card = r.ReadPixel(330, 590);
    const auto between = r.ReadPixel(160, 500);
    ASSERT_TRUE(card && between);
    EXPECT_GT(card->r, 200);
    EXPECT_LT(between->r, 80);
}

}  // namespace
