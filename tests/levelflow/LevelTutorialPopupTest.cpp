// The older in-level tutorial card over a running level: the locked shooter and the pause, the
// animation picked by the tutorial key, the mouse text, the back key, and the switch animation's
// two variants. Parts are found by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "engine/anim/Animator.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KMain.h"
#include "levelflow/popups/KPopupLevelTutorial.h"
#include "levelflow/popups/KTutorialAnimation2.h"
#include "levelflow/popups/OwlPopups.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/ShooterFixture.h"
#include "SourceDirs.h"

namespace {

using engine::GameObject;
using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// Puts the tutorial card over a level with a working shooter and watches both sides: what the card
// shows, and whether the level is held. Show opens the card by its text key and runs one frame,
// which is enough for the text and the shooter lock. The pause and the animation come only when
// the opening animation ends, so tests run 30 more frames before checking them. Platform, texts
// and pause flags are static, and the destructor puts them back.
class LevelTutorialPopupTest : public testsupport::ShooterTest {
protected:
    LevelTutorialPopupTest() {
        for (const char* relative : {"Animations/PopupLevelTutorial.json", "Animations/LevelTutorialAnimations.json",
                                     "Animations/TutorialAnimation2.json"}) {
            // The templates are read from the assets folder in use, so the three shipped files are
            // copied there. A file that already is the shipped one is skipped, because copying a
            // file onto itself is an error.
            const std::filesystem::path from = std::filesystem::path(MARBLE_ASSETS_DIR) / relative;
            const std::filesystem::path to = std::filesystem::path(engine::Paths::AssetsFolder()) / relative;
            // The level fixture may read the shipped assets themselves.
            if (std::filesystem::exists(to) && std::filesystem::equivalent(from, to)) continue;
            std::filesystem::create_directories(to.parent_path());
            // Without overwrite_existing the copy would throw on a file left by an earlier test.
            std::filesystem::copy(from, to, std::filesystem::copy_options::overwrite_existing);
        }
        OwlPopups::RegisterTemplates();
        GameObject* object = GameObject::Create("PopupController");
        popups = object->AddComponent<Popups>();
        KLocalization::SetTexts("EN", {{"tutorial_switch", "Tap the shooter to switch"}, {"tutorial_mines", "Mines!"}});
        KMain::isGamePaused.Clear();
    }
    ~LevelTutorialPopupTest() override {
        // The mouse test changes the platform, which would otherwise stay changed for the tests
        // that follow.
        PlatformInfo::SetPlatform(PlatformInfo::Platform::Desktop);
        KLocalization::SetTexts("EN", {});
        KMain::isGamePaused.Clear();
    }

    KPopupLevelTutorial* Show(const std::string& key) {
        popups->ShowPopupNow(PopupType::PopupLevelTutorial, {key});
        Frames(1);
        return Card();
    }
    KPopupLevelTutorial* Card() const {
        // Looks only at the top of the stack, so a card covered by another popup counts as absent.
        auto top = popups->popupStack.Top();
        GameObject* object = top && top->type == PopupType::PopupLevelTutorial ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<KPopupLevelTutorial>() : nullptr;
    }
    // The animation the card shows, by its template's name; empty when none.
    std::string Animation() const {
        KPopupLevelTutorial* card = Card();
        // The root stays empty until the opening ends, so an empty name can also mean that it is
        // too early.
        GameObject* root = card ? card->gameObject().FindChild("Panel/AnimationRoot0") : nullptr;
        return root && !root->children().empty() ? root->children().front()->name() : "";
    }
    // Asks for the tutorial's own reason, so a pause held by something else does not count.
    bool Paused() const { return KMain::isGamePaused.Holds(KMain::PauseReason::Tutorial); }

    Popups* popups = nullptr;
};

TEST_F(LevelTutorialPopupTest, TheShooterIsLockedAndTheLevelPausedUntilThePlayButtonClosesIt) {
    ASSERT_TRUE(shooter->CanShoot());
    KPopupLevelTutorial* card = Show("tutorial_mines");
    ASSERT_NE(card, nullptr);
    // The lock is there after the first frame, well before the pause, so no marble can be shot
    // while the card is still opening.
    EXPECT_TRUE(shooter->tutorialAcitve);
    EXPECT_FALSE(shooter->CanShoot());
    EXPECT_EQ(card->gameObject().FindChild("Panel/Description")->GetComponent<engine::Text>()->text(), "Mines!");
    // The opening ends in ShowTutorial: the pause and the animation.
    Frames(30);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Animation(), "LevelTutorialAnimation3");

    GameObject* play = card->gameObject().FindChild("Panel/PlayButton");
    ASSERT_NE(play, nullptr);
    play->GetComponent<engine::Button>()->onClick.Invoke();
    // The press only starts the closing animation. Pause and lock must last until it ends.
    EXPECT_EQ(card->animator->GetCurrentAnimatorStateInfo().name, "Tutorial_new_out");
    EXPECT_TRUE(Paused()) << "until the closing animation ends";
    Frames(30);
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupLevelTutorial));
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(shooter->tutorialAcitve);
    EXPECT_TRUE(shooter->CanShoot());
}

TEST_F(LevelTutorialPopupTest, TheKeyPicksTheAnimationAndAMissingAnimationClosesTheCard) {
    const struct {
        const char* key;
        size_t animations;  // entries kept in the card's table
        const char* shown;  // empty: the card closes
    } cases[] = {
        {"tutorial_gummyhole", 28, "LevelTutorialAnimation22"},
        {"tutorial_defrost", 28, "LevelTutorialAnimation27"},
        {"no_such_tutorial", 28, "LevelTutorialAnimation0"},
        {"tutorial_gummyhole", 20, ""},
        {"tutorial_aim", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.animations));
        KPopupLevelTutorial* card = Show(c.key);
        ASSERT_NE(card, nullptr);
        // Cut down between Show and the end of the opening, the moment at which the animation is
        // picked. tutorial_gummyhole uses entry 22, so a table of 28 serves it and one of 20 does
        // not. An unknown key falls back to entry 0, and an empty table lacks even that.
        card->animacije.resize(c.animations);
        Frames(30);
        if (*c.shown) {
            EXPECT_EQ(Animation(), c.shown);
            // The card is taken down before the next row so that Card() finds the new one.
            card->Hide();
            Frames(1);
        } else {
            EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupLevelTutorial));
            // A card that closes for want of an animation must release the level too, or the
            // player would be stuck behind nothing.
            EXPECT_FALSE(Paused());
            EXPECT_FALSE(shooter->tutorialAcitve);
        }
    }
    // An empty entry counts as no animation.
    KPopupLevelTutorial* card = Show("tutorial_pearl");
    // tutorial_pearl uses entry 9. The table keeps its full length here, so this covers the blank
    // name and not the missing entry.
    card->animacije[9].clear();
    Frames(30);
    EXPECT_FALSE(popups->popupStack.Contains(PopupType::PopupLevelTutorial));
}

TEST_F(LevelTutorialPopupTest, TheSwitchCardSpeaksOfTheMouseOnlyWithAMouse) {
    const struct {
        PlatformInfo::Platform platform;
        const char* key;
        const char* text;
        const char* variant;
    } cases[] = {
        {PlatformInfo::Platform::Desktop, "tutorial_switch", "Right click to switch the marbles.", KTutorialAnimation2::kMouseState},
        {PlatformInfo::Platform::Android, "tutorial_switch", "Tap the shooter to switch", KTutorialAnimation2::kTouchState},
        {PlatformInfo::Platform::Desktop, "tutorial_mines", "Mines!", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Set before Show, because the text is already chosen by the first frame.
        PlatformInfo::SetPlatform(c.platform);
        KPopupLevelTutorial* card = Show(c.key);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->description->text(), c.text);
        Frames(30);
        // Only the switch tutorial has two variants. The mines row has none and shows that a
        // desktop keeps the ordinary text of other tutorials.
        if (c.variant) {
            GameObject* hint = card->gameObject().FindChild("Panel/AnimationRoot0/LevelTutorialAnimation1/SwitchHint");
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, c.variant);
            // A few frames let the chosen variant switch its parts on or off.
            Frames(5);
            EXPECT_EQ(hint->FindChild("Mouse")->activeSelf(), c.platform == PlatformInfo::Platform::Desktop);
        }
        card->Hide();
        Frames(1);
    }
}

TEST_F(LevelTutorialPopupTest, TheBackKeyIsIgnoredWhileTheCardIsUp) {
    ASSERT_NE(Show("tutorial_mines"), nullptr);
    Frames(30);
    // A key press that got through would close the card and end the pause, so both are checked.
    popups->BackButtonClicked();
    Frames(2);
    EXPECT_TRUE(popups->popupStack.Contains(PopupType::PopupLevelTutorial));
    EXPECT_TRUE(Paused());
}

TEST_F(LevelTutorialPopupTest, RemovedWithTheOtherPopupsItLeavesTheLevelFree) {
    ASSERT_NE(Show("tutorial_mines"), nullptr);
    Frames(30);
    ASSERT_TRUE(Paused());
    // This way out does not use the play button, yet the pause and the shooter lock must be
    // released all the same.
    popups->HideAllPopups();
    Frames(2);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(shooter->tutorialAcitve);
}

}  // namespace
