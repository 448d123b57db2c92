/*
 * Exercises the owl's moves on a loaded map: leaving, landing on a pin, flying to the corner and
 * handing over after the intro. The tests put a flying owl on the map background, call a
 * KotusCharacter method or let the animation clip do so, then run frames until the owl's handle
 * goes empty. The popup stack is the shared state they watch: a move has to take the blocker off
 * the top and leave the popup below it. The resting owl is followed through
 * map->vaduOnPinInitialized, which landing refills.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "map/hud/MapPinArt.h"
#include "map/scene/KAnimationClipRandomizer.h"
#include "map/scene/KotusCharacter.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/dialogues/KDialogueManager.h"
#include "support/MapSceneFixture.h"
#include "SourceDirs.h"

namespace {

using engine::GameObject;

class OwlCompanionTest : public testsupport::MapSceneTestBase {
protected:
    OwlCompanionTest() {
        // The flying owl's timeline and the dialogues, beside what every map test copies.
        for (const char* relative : {"Animations/VaduFlying.json", "Animations/DialogueBox.json", "Resources/Dialogues"}) {
            const std::filesystem::path to = std::filesystem::path(engine::Paths::AssetsFolder()) / relative;
            // The copy needs an existing parent folder. Overwriting lets the constructor run again
            // for the next test when the files are already there.
            std::filesystem::create_directories(to.parent_path());
            std::filesystem::copy(std::filesystem::path(MARBLE_ASSETS_DIR) / relative, to,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The map with two popups open: the blocker the owl's move shows, over another one.
    void ArriveWithBlocker(int32_t passed) {
        CompleteLevels(passed);
        Arrive();
        // The lower popup makes a double close visible: after one close the stack holds PopupInfo
        // alone, after two it would be empty.
        popups->ShowPopupNow(PopupType::PopupInfo, {std::string("t"), std::string("m")});
        popups->ShowPopupOver(PopupType::PopupBlocker);
        ASSERT_EQ(popups->popupStack.Count(), 2);
    }
    // The position is set in world space after parenting, so the background's own offset and scale
    // do not shift the owl from the point asked for.
    GameObject* FlyingOwl(engine::Vector3 at) {
        GameObject* owl = engine::Templates::Instantiate(MapPinArt::kFlyingOwl, &map->backgroundRect->gameObject());
        owl->transform().SetPosition(at);
        return owl;
    }
    // The raycaster is looked up on the object that carries the Canvas, which may be an ancestor
    // of mapCanvas. Switching it off stops taps on the map's UI.
    engine::GraphicRaycaster* MapRaycaster() const {
        auto* canvas = map->mapCanvas->gameObject().GetComponentInParent<engine::Canvas>();
        return canvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    }
};

// The stack goes from 2 to 1 in all four rows. In "leaving twice" the second call comes before any
// frame has run, so it must notice that the first has already closed the blocker; otherwise
// PopupInfo would go too.
TEST_F(OwlCompanionTest, EachMoveEndsByClosingTheTopPopupOnce) {
    const struct {
        const char* move;
        void (*run)(KotusCharacter&);
    } moves[] = {
        {"leaving", [](KotusCharacter& owl) { owl.VaduLerpFinished(); }},
        {"leaving twice", [](KotusCharacter& owl) { owl.VaduLerpFinished(), owl.VaduLerpFinished(); }},
        {"landing", [](KotusCharacter& owl) { owl.CreateNewVadu(); }},
        {"to the corner", [](KotusCharacter& owl) { owl.VaduFlyToCorner(); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        ArriveWithBlocker(2);
        GameObject* owl = FlyingOwl({300, 400, 0});
        // A handle reads as null once its object is destroyed, while the raw pointer would dangle.
        // That is why the wait below tests the handle.
        engine::Handle<GameObject> flying = owl->handle();
        m.run(*owl->GetComponent<KotusCharacter>());
        EXPECT_TRUE(RunUntil([&] { return flying.get() == nullptr; }, 120)) << "the flying owl goes";
        EXPECT_EQ(Top(), PopupType::PopupInfo);
        EXPECT_EQ(popups->popupStack.Count(), 1);
        // ArriveWithBlocker asserts exactly two popups, so PopupInfo has to go before the next
        // row.
        popups->HideAllPopups();
        Frames(1);
    }
}

// The target is a marker object placed a fifth of the screen beyond the left and lower edges. On a
// 1000 by 2000 screen that is (-200, -400).
TEST_F(OwlCompanionTest, TheFlightToTheCornerHeadsJustOffTheLowerLeftOfTheScreen) {
    ArriveWithBlocker(2);
    GameObject* owl = FlyingOwl({300, 400, 0});
    engine::Handle<GameObject> flying = owl->handle();
    owl->GetComponent<KotusCharacter>()->VaduFlyToCorner();
    GameObject* marker = GameObject::Find("VaduCorner");
    ASSERT_NE(marker, nullptr);
    engine::Handle<GameObject> corner = marker->handle();
    // The overlay canvas's world is the screen's pixels.
    EXPECT_NEAR(marker->transform().position().x, -0.2f * engine::Screen::width(), 0.5f);
    EXPECT_NEAR(marker->transform().position().y, -0.2f * engine::Screen::height(), 0.5f);
    // A look in mid-flight: the owl still exists and both coordinates have dropped from the start
    // at (300, 400).
    Frames(20);
    ASSERT_NE(flying.get(), nullptr);
    EXPECT_LT(owl->transform().position().x, 300);
    EXPECT_LT(owl->transform().position().y, 400);
    ASSERT_TRUE(RunUntil([&] { return flying.get() == nullptr; }, 120));
    Frames(1);
    EXPECT_EQ(corner.get(), nullptr) << "the marker goes with the owl";
}

// Landing swaps objects: a new resting owl takes the flying one's x and y, becomes the map's
// current owl, and the previous resting owl is destroyed.
TEST_F(OwlCompanionTest, LandingLeavesOneRestingOwlWhereTheFlyingOneWas) {
    ArriveWithBlocker(2);
    engine::Handle<GameObject> before = map->vaduOnPinInitialized;
    ASSERT_NE(before.get(), nullptr) << "part 1 shows an owl on its first question mark";

    GameObject* owl = FlyingOwl({300, 400, 0});
    // A depth of 9 makes the later check for 0 meaningful: the landed owl must not inherit z from
    // the flying one.
    owl->transform().SetLocalPosition({owl->transform().localPosition().x, owl->transform().localPosition().y, 9});
    owl->GetComponent<KotusCharacter>()->CreateNewVadu();
    // Read without running a frame, so CreateNewVadu has to fill the handle before it returns.
    GameObject* landed = map->vaduOnPinInitialized.get();
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->name(), "vaduOnPinInst");
    EXPECT_EQ(landed->parent(), &map->backgroundRect->gameObject());
    EXPECT_NEAR(landed->transform().position().x, 300, 0.01f);
    EXPECT_NEAR(landed->transform().position().y, 400, 0.01f);
    EXPECT_EQ(landed->transform().localPosition().z, 0);
    // One frame lets the animator enter its landing state and the replaced owl's destruction take
    // effect.
    Frames(1);
    EXPECT_EQ(landed->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, KotusCharacter::kLandState);
    EXPECT_EQ(before.get(), nullptr) << "the owl that rested before is replaced";
    // Counting by name under the background catches an extra owl that the map's single handle
    // would not show.
    int owls = 0;
    for (const auto& child : map->backgroundRect->gameObject().children()) owls += child->name() == "vaduOnPinInst";
    EXPECT_EQ(owls, 1);
    // The landing clip ends standing.
    Frames(40);
    EXPECT_EQ(landed->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "VaduStanding");

    // At the depth of a reference rectangle.
    GameObject* reference = GameObject::Create("Reference", &map->backgroundRect->gameObject());
    // With a rectangle passed in, its local z of 12 replaces the default depth of 0.
    auto* rect = reference->AddComponent<engine::RectTransform>();
    reference->transform().SetLocalPosition({0, 0, 12});
    FlyingOwl({200, 300, 0})->GetComponent<KotusCharacter>()->CreateNewVadu(rect);
    EXPECT_EQ(map->vaduOnPinInitialized->transform().localPosition().z, 12);
}

// The owl's own clips call it: the flying owl's entrance lands it, the resting owl's flight down
// (the map's PlayVaduFly) takes it off the corner; each closes the blocker.
TEST_F(OwlCompanionTest, TheOwlsClipsDriveItsMoves) {
    // No move is called by hand here. The test creates the flying owl and runs frames; the clip
    // has to trigger the landing.
    ArriveWithBlocker(2);
    engine::Handle<GameObject> flying = FlyingOwl({300, 400, 0})->handle();
    Frames(10);
    ASSERT_NE(flying.get(), nullptr);
    auto* anim = flying->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, "VaduFlyIn") << flying->activeInHierarchy() << anim->enabled();
    ASSERT_TRUE(RunUntil([&] { return flying.get() == nullptr; }, 120));
    EXPECT_EQ(popups->popupStack.Count(), 1);
    ASSERT_NE(map->vaduOnPinInitialized.get(), nullptr);
    EXPECT_EQ(map->vaduOnPinInitialized->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name,
              KotusCharacter::kLandState);

    // The landing has used up the first blocker, so a second one is pushed for the flight down.
    // The stack again goes from 2 to 1.
    popups->ShowPopupOver(PopupType::PopupBlocker);
    engine::Handle<GameObject> resting = map->vaduOnPinInitialized;
    // The start is copied now because the resting owl moves and is later destroyed.
    const engine::Vector3 start = resting->transform().position();
    map->PlayVaduFly();
    Frames(30);
    ASSERT_NE(resting.get(), nullptr);
    EXPECT_LT(resting->transform().position().x, start.x) << "it flies toward the lower left";
    EXPECT_LT(resting->transform().position().y, start.y);
    ASSERT_TRUE(RunUntil([&] { return resting.get() == nullptr; }, 120));
    EXPECT_EQ(Top(), PopupType::PopupInfo);
    EXPECT_EQ(popups->popupStack.Count(), 1);
}

// Sets up the state an intro leaves behind, runs ShowDialogue as a coroutine and checks that
// orientation, input and the intro flag are restored whether or not a dialogue opens. With two
// levels passed the dialogue depends on showDialogueStart alone: false gives none, true opens it.
TEST_F(OwlCompanionTest, TheIntrosDialogueStepHandsTheMapOver) {
    const struct {
        const char* name;
        int32_t passed;
        bool flagSetElsewhere;
        bool dialogue;
    } cases[] = {
        {"a new player hears the opening dialogue", 0, false, true},
        {"with finished levels there is none", 2, false, false},
        {"unless the flag was set elsewhere", 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompleteLevels(c.passed);
        KPlayerPrefs::SetIntroPlayed(true);  // the map opens without running an intro of its own
        Arrive();
        // Cleared after arrival so that the true expected below can only come from the dialogue
        // step.
        KPlayerPrefs::SetIntroPlayed(false);
        KSceneMap::alreadyShowedFirstDialogueEver = false;
        KPlayer::showDialogueStart = c.flagSetElsewhere;
        // What the intro's start left.
        map->forceOrientationFlag = true;
        engine::Screen::autorotateToPortrait = engine::Screen::autorotateToLandscapeLeft = false;
        KotusCharacter::overideBackButton(true);
        MapRaycaster()->SetEnabled(false);
        GameObject* boss = map->vizozud_mapPin.get();
        // The earlier visibility is kept because the step flips it instead of setting a fixed
        // value. The figure may be absent, and then the check is skipped.
        const bool bossShown = boss && boss->activeSelf();

        auto* kotus = FlyingOwl({300, 400, 0})->GetComponent<KotusCharacter>();
        // The coroutine belongs to the owl's own component, and one frame is enough for the
        // results checked below.
        kotus->StartCoroutine(kotus->ShowDialogue());
        Frames(1);

        EXPECT_FALSE(map->forceOrientationFlag);
        EXPECT_TRUE(engine::Screen::autorotateToPortrait && engine::Screen::autorotateToLandscapeLeft);
        EXPECT_TRUE(KPlayerPrefs::GetIntroPlayed());
        EXPECT_EQ(KDialogueManager::InDialogue(), c.dialogue);
        if (c.dialogue) {
            EXPECT_EQ(KDialogueManager::Instance()->diagType, KDialogueManager::DialogueType::StartMapDialogue);
            EXPECT_TRUE(KSceneMap::alreadyShowedFirstDialogueEver) << "part 1's dialogue was shown";
        }
        EXPECT_FALSE(KPlayer::showDialogueStart);
        if (boss) {
            EXPECT_NE(boss->activeSelf(), bossShown) << "the boss figure toggles";
        }
        EXPECT_FALSE(popups->introAnimActive) << "the back key works again";
        EXPECT_TRUE(MapRaycaster()->enabled());
        // The dialogue state would otherwise carry into the next row, where InDialogue is expected
        // to be false.
        if (auto* dialogues = KDialogueManager::Instance()) dialogues->SetIsInDialogue(false);
        popups->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
