// The chapter-one intro on the real map: a first visit with nothing scored runs its timeline
// (pins revealed, the heroine's portal jump, the owl's entrance) and hands the map over once.
#include "map/scene/KChapter1Intro.h"
#include "SourceDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "map/scene/KPlayerAvatar.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/dialogues/KDialogueManager.h"
#include "support/MapSceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Steps the chapter-one intro along its timeline on the loaded map and checks the map's state at
// chosen moments, up to the hand-over and after it. Arrive() brings up the map with the intro,
// Seconds() moves time on, and the other helpers read what is shown or blocked. The intro object
// is gone after the hand-over, so Intro() returns null then, and Effect(), which goes through it,
// is usable only before. The played flags and the screen's rotation are static, so the constructor
// resets the former and the destructor the latter.
class Chapter1IntroTest : public testsupport::MapSceneTestBase {
protected:
    explicit Chapter1IntroTest(bool offscreen = false) : MapSceneTestBase(offscreen) {
        const fs::path to = fs::path(engine::Paths::AssetsFolder()) / "Resources/Dialogues";
        fs::create_directories(to);
        // Overwriting is allowed because fs::copy otherwise reports an error when an earlier run
        // has left the files there.
        fs::copy(fs::path(MARBLE_ASSETS_DIR) / "Resources/Dialogues", to,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // A brand-new player on the web road: nothing marks the intro as played.
        KSceneMap::IntroPlayed(false);
        KSceneMap::_introPlayCalledOnce = false;
    }
    // A test may end while the intro still holds the screen in landscape, so the rotation is given
    // back here for the tests that follow.
    ~Chapter1IntroTest() override {
        engine::Screen::autorotateToPortrait = engine::Screen::autorotateToPortraitUpsideDown = true;
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        KPlayer::showDialogueStart = false;
    }

    KChapter1Intro* Intro() const {
        engine::GameObject* o = map ? map->introObject.get() : nullptr;
        return o ? o->GetComponent<KChapter1Intro>() : nullptr;
    }
    bool InputOn() const {
        return map->mapCanvas->gameObject().GetComponent<engine::GraphicRaycaster>()->enabled();
    }
    // What holds the popup manager's back key on the map.
    bool BackBlocked() const { return popups->introAnimActive || KDialogueManager::InDialogue(); }
    float PinsAlpha() const { return map->mapAddon->GetComponent<engine::CanvasGroup>()->alpha(); }
    // Frames run at 60 a second; adding 0.5 rounds to the nearest one before the cast cuts off the
    // fraction, so 3.6 s gives 216 frames even if the product falls just short.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Walks the whole tree below the map's background and counts by name without asking whether an
    // object is active, so an owl left over from the intro would show up as a second one.
    int OwlsOnTheMap() const {
        int count = 0;
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
            if (o.name() == "vaduOnPinInst") ++count;
            for (int i = 0; i < o.childCount(); ++i) walk(*o.GetChild(i));
        };
        walk(map->backgroundRect->gameObject());
        return count;
    }
    // Counts from 0, while stopParticles() counts from 1: Effect(3) is the effect that
    // stopParticles(4) stops.
    engine::ParticleSystem* Effect(size_t i) const {
        return Intro()->pSystem[i]->GetComponent<engine::ParticleSystem>();
    }
};

class Chapter1IntroRenderTest : public Chapter1IntroTest {
protected:
    // Frames are not drawn unless Shot() asks for one, which it has to do before it runs the
    // frame.
    Chapter1IntroRenderTest() : Chapter1IntroTest(true) { backend->SetDrawEveryFrame(false); }
    // Draws the next frame only: the intro's eleven seconds are laid out, not drawn.
    bool Shot(const std::string& path) {
        backend->DrawNextFrame();
        Frames(1);
        return backend->SaveScreenshot(path);
    }
};

// The waits add up to 1, 4.6, 5.1, 8.1 and 10.7 seconds into the intro, so changing one of them
// moves the later checks too.
TEST_F(Chapter1IntroRenderTest, TheIntroRunsToItsEndAndHandsTheMapOver) {
    fs::create_directories("intro-render");
    Arrive();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_FALSE(map->HUD->GetComponent<engine::Canvas>()->enabled()) << "the header is hidden";
    EXPECT_TRUE(map->forceOrientationFlag);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(BackBlocked());
    EXPECT_FALSE(map->playerBox->activeSelf());
    engine::GameObject* boss = map->vizozud_mapPin.get();
    ASSERT_NE(boss, nullptr);
    // Kept because the intro flips the boss rather than setting him: he must differ from this at
    // 4.6 s and match it again after the hand-over.
    const bool bossShown = boss->activeSelf();
    Seconds(1);
    EXPECT_FLOAT_EQ(PinsAlpha(), 0) << "the pins wait for their reveal";
    EXPECT_FALSE(InputOn()) << "the scene's loading does not switch the map on under the intro";
    EXPECT_LT(map->backgroundRect->anchoredPosition().x, -500) << "the view pans in from the far end";

    Seconds(3.6);  // 4.6 s: pans back, pins shown, the first effect stopped, the boss hidden
    EXPECT_NEAR(PinsAlpha(), 1, 0.01);
    EXPECT_FLOAT_EQ(map->backgroundRect->anchoredPosition().x, 0);
    EXPECT_FALSE(Effect(0)->isEmitting());
    EXPECT_TRUE(Effect(1)->isEmitting());
    EXPECT_NE(boss->activeSelf(), bossShown);

    Seconds(0.5);  // 5.1 s: the heroine jumps through the portal
    ASSERT_TRUE(map->playerBox->activeSelf());
    auto* avatar = map->playerBox->GetComponent<KPlayerAvatar>();
    EXPECT_EQ(avatar->lioraRoot->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name,
              "Liora_PortalJump_intro");
    ASSERT_TRUE(Shot("intro-render/portal-jump.png"));

    Seconds(3);  // 8.1 s: the owl comes in on pin 6
    // Kept for comparison: the hand-over puts another owl on the pin, and from then on this
    // pointer is only compared, not followed.
    engine::GameObject* firstOwl = map->vaduOnPinInitialized.get();
    ASSERT_NE(firstOwl, nullptr);
    EXPECT_TRUE(firstOwl->activeSelf());
    EXPECT_EQ(firstOwl->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name,
              "Vadu_intro_anim");
    EXPECT_FALSE(Effect(1)->isEmitting());
    ASSERT_TRUE(Shot("intro-render/owl-entrance.png"));
    // The intro counts as played only from the hand-over on, so a visit broken off before it shows
    // the intro again.
    EXPECT_FALSE(KSceneMap::IntroPlayed());
    EXPECT_TRUE(BackBlocked());

    Seconds(2.6);  // 10.7 s: past the hand-over
    EXPECT_EQ(map->introObject.get(), nullptr) << "the intro removed itself";
    EXPECT_TRUE(KSceneMap::IntroPlayed());
    EXPECT_TRUE(KPlayerPrefs::GetIntroPlayed());
    EXPECT_FALSE(map->forceOrientationFlag);
    EXPECT_TRUE(engine::Screen::autorotateToPortrait);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
    EXPECT_TRUE(map->HUD->GetComponent<engine::Canvas>()->enabled());
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(popups->introAnimActive);
    EXPECT_EQ(boss->activeSelf(), bossShown) << "the boss stands again";
    // The heroine on level 1's pin, one owl on pin 6.
    EXPECT_TRUE(map->playerBox->activeSelf());
    EXPECT_EQ(map->playerBox->transform().localPosition(),
              Pin(1)->gameObject().parent()->transform().localPosition());
    EXPECT_EQ(OwlsOnTheMap(), 1);
    ASSERT_NE(map->vaduOnPinInitialized.get(), nullptr);
    EXPECT_NE(map->vaduOnPinInitialized.get(), firstOwl);
    EXPECT_TRUE(map->vaduOnPinInitialized->activeInHierarchy());
    // The start dialogue of part 1 runs; its end leads to level 1.
    ASSERT_TRUE(KDialogueManager::InDialogue());
    EXPECT_EQ(KDialogueManager::Instance()->indexOFDialogue, 1);
    EXPECT_EQ(KDialogueManager::Instance()->diagType, KDialogueManager::DialogueType::StartMapDialogue);
    EXPECT_TRUE(KSceneMap::alreadyShowedFirstDialogueEver);
    EXPECT_FALSE(KPlayer::showDialogueStart);
    Seconds(1);
    ASSERT_TRUE(Shot("intro-render/handed-over.png"));
    // The condition does the work as well: each time it closes the name popup if it is there and
    // presses OK, until the dialogue is through and the level-play popup is on top.
    ASSERT_TRUE(RunUntil(
        [&] {
            // The dialogue asks for the name on the way; the player keeps the one she has.
            if (popups->popupStack.Contains(PopupType::PopupEnterName))
                popups->ClosePopupByType(PopupType::PopupEnterName);
            if (KDialogueManager::InDialogue()) KDialogueManager::Instance()->OkButtonClicked();
            return Top() == PopupType::PopupLevelPlay;
        },
        600));
    EXPECT_EQ(std::any_cast<int32_t>(TopParameters()[0]), 1);

    // Never again: the next visit has no intro.
    popups->HideAllPopups();
    Arrive();
    EXPECT_EQ(map->introObject.get(), nullptr);
    EXPECT_TRUE(map->playerBox->activeSelf());
}

// With the start dialogue's file gone, the hand-over has no dialogue to run and must still free
// the taps and the back key.
TEST_F(Chapter1IntroTest, WithoutDialogueTextTheHandedOverMapTakesATapOnAPin) {
    RemoveAsset("Resources/Dialogues/dialogue_start_1.json");
    Arrive();
    EXPECT_FALSE(driver->Click(PinPath(1))) << "the intro's map takes no taps";
    Seconds(11);
    ASSERT_EQ(map->introObject.get(), nullptr);
    EXPECT_FALSE(KDialogueManager::InDialogue());
    EXPECT_FALSE(BackBlocked());
    EXPECT_EQ(Top(), PopupType::None);
    EXPECT_TRUE(driver->Click(PinPath(1)));
    Frames(2);
    EXPECT_EQ(Top(), PopupType::PopupLevelPlay);
}

TEST_F(Chapter1IntroTest, LeavingTheMapUnderTheIntroGivesTheBackKeyAndTheRotationBack) {
    // An empty scene is enough: loading it takes the map down two seconds into the intro, while
    // the back key and the rotation are still held.
    engine::SceneManager::Register("SceneAfterIntro", [](engine::Scene&) {});
    Arrive();
    Seconds(2);
    ASSERT_TRUE(popups->introAnimActive);
    ASSERT_FALSE(engine::Screen::autorotateToPortrait);
    engine::SceneManager::LoadScene("SceneAfterIntro");
    Frames(2);
    EXPECT_FALSE(popups->introAnimActive);
    EXPECT_TRUE(engine::Screen::autorotateToPortrait);
    EXPECT_FALSE(KSceneMap::IntroPlayed()) << "it runs again next time";
}

TEST_F(Chapter1IntroTest, TheIntroOperationsIgnoreValuesOutOfRangeAndHandOverOnce) {
    Arrive();
    KChapter1Intro* intro = Intro();
    ASSERT_NE(intro, nullptr);
    // Both starting states are tried, so a stray value taken for either 0 or 1 would show as a
    // change in one of them.
    for (bool blocked : {true, false}) {
        popups->introAnimActive = blocked;
        intro->overideBackButton(2);
        EXPECT_EQ(popups->introAnimActive, blocked);
        intro->overideBackButton(-1);
        EXPECT_EQ(popups->introAnimActive, blocked);
    }
    intro->overideBackButton(0);
    EXPECT_FALSE(popups->introAnimActive);
    intro->overideBackButton(1);
    EXPECT_TRUE(popups->introAnimActive);

    // Valid numbers are 1 to 4, so 0, 5 and -1 must leave the four effects running.
    for (int index : {0, 5, -1}) intro->stopParticles(index);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Effect(i)->isEmitting()) << i;
    intro->stopParticles(4);
    EXPECT_FALSE(Effect(3)->isEmitting());
    EXPECT_FALSE(intro->pSystem[3]->FindChild("Glow")->activeSelf()) << "its glow goes with it";
    EXPECT_TRUE(Effect(2)->isEmitting());
    EXPECT_TRUE(intro->pSystem[2]->FindChild("Glow")->activeSelf());

    // The boss flips twice back to where he was; the hand-over flips him once, however often
    // the timeline names it.
    auto* cutscene = intro->gameObject().GetComponent<KCutsceneManager>();
    engine::GameObject* boss = map->vizozud_mapPin.get();
    const bool shown = boss->activeSelf();
    cutscene->HideVizozud();
    cutscene->HideVizozud();
    EXPECT_EQ(boss->activeSelf(), shown);
    // Both calls come before the next frame. Were each to flip the boss, he would be back where he
    // was; one flip leaves him changed, and the single owl shows that the second call added none.
    intro->ShowDialogue();
    intro->ShowDialogue();
    Frames(2);
    EXPECT_NE(boss->activeSelf(), shown);
    EXPECT_EQ(map->introObject.get(), nullptr);
    EXPECT_EQ(OwlsOnTheMap(), 1);
}

}  // namespace
