/*
 * Runs the carousel from its registered template, with simulated drags and taps, and checks what
 * the player would see and what gets stored. The fixture fills the shared roster, texts and
 * preferences; Open then supplies items and a last used shooter, instantiates the template and
 * runs two frames. After that the tests send gestures, advance frames until the animation is over,
 * and compare the middle shooter, arrow state, sprites, stored name and selection messages. A last
 * test covers the container that hides the selection until enough levels are scored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backend/economy/EconomyWrapper.h"
#include "engine/DateTime.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ShooterSelectedMessage.h"
#include "gameplay/specials/shooters/CustomScroll.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "gameplay/specials/shooters/ShooterSelectionRoot.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/PresentationFixture.h"
#include "support/TempStore.h"

namespace {

using engine::DateTime;

// The carousel's own template on a 540 x 960 screen (half the reference width, so a swipe
// needs 100 pixels and the middle band is 60 pixels either side of x = 270).
class CustomScrollViewTest : public testsupport::PresentationTest {
protected:
    CustomScrollViewTest() : PresentationTest(540, 960) {
        KPlayerPrefs::ResetForTests();
        KPlayer::ResetForTests();
        // Open instantiates the template by name, so it has to be registered before then.
        CustomScroll::RegisterTemplate();
        saved_ = ShooterManager::Instance().shooters;
        // The carousel writes the selected name into this singleton, so the name is saved along
        // with the roster and put back in the destructor.
        savedName_ = ShooterManager::Instance().ShooterName;
        EconomyWrapper::Instance().ResetForTests();
        auto& shooters = ShooterManager::Instance().shooters;
        shooters.clear();
        for (const char* id : {"Default", "Defrost", "Degummy", "Gun", "Ricochet"})
            shooters.push_back({id, ShooterData{.name = id, .price = 100, .tryoutAttempts = 3,
                                                .availableAtStartup = std::string(id) == "Default"}});
        // The display names differ from the ids (Gun reads "Blaster"), so the text checks can tell
        // a looked-up name from a bare id.
        KLocalization::SetTexts("EN", {{"gun_shooter_name", "Blaster"}, {"default_shooter_name", "Classic"}, {"minutes", "m"}, {"seconds", "s"}});
        // Keeps the premium flag of each selection message in order of arrival: true for Gun,
        // false for Default. Its length therefore also shows how many selections were announced.
        selected_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::ShooterSelectedMessage>(
            [this](const auto& m) { premiums.push_back(m.premium); });
    }
    ~CustomScrollViewTest() override {
        ShooterManager::Instance().shooters = saved_;
        ShooterManager::Instance().ShooterName = savedName_;
        EconomyWrapper::Instance().ResetForTests();
        KLocalization::ResetForTests();
        KPlayerPrefs::ResetForTests();
        KPlayer::ResetForTests();
    }

    static PlayerInventoryItem Trial(const std::string& id, double minutesAgo) {
        PlayerInventoryItem item;
        item.ItemGUID = id;
        item.Created = DateTime::Now().AddMinutes(-minutesAgo);
        item.Uses = 3;
        return item;
    }
    // The carousel with these items and this last used shooter, after its first frame.
    void Open(std::vector<PlayerInventoryItem> items, const std::string& lastUsed) {
        // Items and last used shooter are set before the template is instantiated, so the carousel
        // finds them when its first frames run.
        EconomyWrapper::Instance().SetListOfPlayerItems(std::move(items));
        KPlayerPrefs::SetLastUsedShooter(lastUsed);
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        engine::DefaultControls::CreatePanel(canvas, "Background", engine::Color::FromRGBA8(36, 62, 110));
        root = engine::Templates::Instantiate(CustomScroll::TemplateName, canvas);
        // The ASSERT macros return from the enclosing function without a value, so this helper has
        // to stay void.
        ASSERT_NE(root, nullptr);
        scroll = root->GetComponent<CustomScroll>();
        Frames(2);
    }
    std::string Stored() const { return KPlayerPrefs::GetLastUsedShooter(); }
    std::string Middle() const { return scroll->MiddleShooter()->name; }
    // Layer 1 is the one the arrow states play on; the gesture test resets that same layer.
    std::string Arrows() const { return scroll->animator->GetCurrentAnimatorStateInfo(1).name; }
    CustomScrollSelectionIcon& Slot(int i) const { return *scroll->shooterIcons[static_cast<size_t>(i)].get(); }
    // Visibility is read from the label's parent object, so text left in a hidden label does not
    // count as shown.
    bool CountdownShown(int i) const { return Slot(i).dateTimeExpiration->gameObject().parent()->activeSelf(); }
    std::string SlotSprite(int i) const { return Slot(i).icon->sprite()->name(); }
    static std::string Path() { return "Canvas/CustomScroll/InputDetection"; }

    engine::GameObject* root = nullptr;
    CustomScroll* scroll = nullptr;
    std::vector<bool> premiums;
    testsupport::TempStore temp;

private:
    std::vector<std::pair<std::string, ShooterData>> saved_;
    std::string savedName_;
    // The callback writes to premiums through this. Members are destroyed in reverse order of
    // declaration, so keeping the subscription below premiums means it goes first.
    CustomEventSystem::Subscription selected_;
};

TEST_F(CustomScrollViewTest, TheFirstFrameShowsTheLastUsedTrialWithItsCountdownAndStoresIt) {
    // Gun tried 1 minute ago (9 minutes left), Degummy's try-out over; Gun last used.
    Open({Trial("Gun", 1), Trial("Degummy", 30)}, "Gun");
    EXPECT_EQ(Middle(), "Gun");
    EXPECT_EQ(Stored(), "Gun");
    EXPECT_EQ(ShooterManager::Instance().ShooterName, "Gun");
    EXPECT_EQ(scroll->shooterText->text(), "Blaster");
    // One message only, although two frames have run.
    EXPECT_EQ(premiums, std::vector<bool>{true});
    EXPECT_TRUE(CountdownShown(CustomScroll::MainSelection));
    const std::string left = Slot(CustomScroll::MainSelection).dateTimeExpiration->text();
    // A little under nine minutes remain by now, so the label may have moved on from 9 minutes to
    // 8 minutes 59 seconds; either way it contains a 9.
    EXPECT_NE(left.find("9"), std::string::npos) << left;
    EXPECT_EQ(left.find('-'), std::string::npos) << left;
    // Ring: Defrost, Degummy, Ricochet, Default, Gun; Gun in the middle means Ricochet, Default
    // on its left and Defrost, Degummy (both unplayable, grey) on its right.
    EXPECT_EQ(SlotSprite(1), "ShooterArtDefault");
    EXPECT_EQ(SlotSprite(3), "ShooterArtDefrostGrey");
    EXPECT_EQ(SlotSprite(4), "ShooterArtDegummyGrey");
    // Only the middle may show a countdown, so Degummy's slot hides its own even though it has a
    // try-out item.
    for (int i : {0, 1, 3, 4}) EXPECT_FALSE(CountdownShown(i)) << i;

    Draw();
    // The path is relative to the working directory; a folder that already exists is not an error
    // here.
    std::filesystem::create_directories("popup-render");
    EXPECT_TRUE(backend->SaveScreenshot("popup-render/shooter-carousel.png"));
}

TEST_F(CustomScrollViewTest, ASwipeTurnsThroughTheWrapAndTheTimelineEndStoresTheNewMiddle) {
    Open({Trial("Gun", 1)}, "Gun");
    // The finger moving left (+1) would bring Defrost, which cannot be played: a shake. Moving
    // right (-1) brings Default.
    ASSERT_TRUE(driver->Drag(Path(), {-150, 0})) << driver->lastError();
    // A finger moving left asks for the shooter on the right, so the refusal shakes the right
    // arrow.
    EXPECT_EQ(Arrows(), "ShakeRightArrow");
    EXPECT_EQ(Middle(), "Gun");
    // 150 pixels is over the 100 that a swipe needs on this screen.
    ASSERT_TRUE(driver->Drag(Path(), {150, 0}));
    // Mid-turn: not stored yet, and a second turn is ignored.
    EXPECT_FALSE(scroll->_can_scroll);
    EXPECT_EQ(Stored(), "Gun");
    // If this call counted, Next from Default would lead back to Gun; finding Default after the
    // frames below shows it was dropped.
    scroll->ScrollIt(CustomScroll::Next);
    // Enough frames for the turn's timeline to finish; its end allows scrolling again and stores
    // the new middle.
    Frames(30);
    EXPECT_TRUE(scroll->_can_scroll);
    EXPECT_EQ(Middle(), "Default");
    EXPECT_EQ(Stored(), "Default");
    EXPECT_EQ(scroll->shooterText->text(), "Classic");
    // One entry from opening and one from the finished turn; the refused swipe and the ignored
    // call added nothing.
    EXPECT_EQ(premiums, (std::vector<bool>{true, false}));
    // Back the other way: Default -> Gun wraps to the ring's end.
    driver->TapAt({420, 480 + 20});
    // The tap at x = 420 was 150 pixels right of the centre, well outside the 60-pixel band, so it
    // asked for Next. The turn must finish before the stored name is read.
    Frames(30);
    EXPECT_EQ(Middle(), "Gun");
    EXPECT_EQ(Stored(), "Gun");
    EXPECT_EQ(premiums.back(), true);
}

TEST_F(CustomScrollViewTest, WithOnlyDefaultPlayableEveryGestureShakesAndTheMiddleBandDoesNothing) {
    Open({}, "Gun");
    EXPECT_EQ(Middle(), "Default");
    // Gun has no item, so the fallback to Default also replaces the stored name.
    EXPECT_EQ(Stored(), "Default");
    // The threshold drag tells the two readings apart: a swipe to the right would shake the left
    // arrow, while a tap at its end, 100 pixels right of the centre, shakes the right one. The tap
    // at 300 is only 30 from the centre and must leave the arrows idle.
    const struct {
        const char* gesture;
        float x;  // a tap's x, or a drag's distance
        bool drag;
        const char* arrows;
    } cases[] = {
        {"swipe left", -150, true, "ShakeRightArrow"}, {"swipe right", 150, true, "ShakeLeftArrow"},
        {"tap right", 400, false, "ShakeRightArrow"},  {"tap left", 100, false, "ShakeLeftArrow"},
        // Exactly the threshold: a tap where the drag ends, right of the band.
        {"threshold drag", 100, true, "ShakeRightArrow"},
        {"tap in the band", 300, false, "ArrowsIdle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        // Back to idle first, so a shake left from the previous case cannot pass for this one's
        // result.
        scroll->animator->Play("ArrowsIdle", 1, 0);
        if (c.drag)
            ASSERT_TRUE(driver->Drag(Path(), {c.x, 0}));
        else
            driver->TapAt({c.x, 500});
        EXPECT_EQ(Arrows(), c.arrows);
        EXPECT_EQ(Middle(), "Default");
        Frames(30);
    }
    // The single entry comes from opening; no refused gesture announced a selection.
    EXPECT_EQ(premiums, std::vector<bool>{false});
}

TEST_F(CustomScrollViewTest, TheContainerHidesBelowTheShootersLevel) {
    // The two sides of the limit: 39 scored levels keep the container hidden, 40 show it.
    for (const auto& [scored, shown] : std::map<int32_t, bool>{{39, false}, {40, true}}) {
        SCOPED_TRACE(scored);
        std::map<int32_t, LevelStats> scores;
        for (int32_t level = 1; level <= scored; ++level) scores[level] = LevelStats{1000, 3};
        // Scores are set before the component is added, so they are in place when it decides
        // during the frame below. Each case uses a new container, so the first result cannot carry
        // over.
        KPlayer::SetLevelScores(scores);
        engine::GameObject* container = engine::GameObject::Create("ShooterSelectionRoot");
        container->AddComponent<ShooterSelectionRoot>();
        Frames(1);
        EXPECT_EQ(container->activeSelf(), shown);
    }
}

}  // namespace
