// The map's view: its left-most position, centring on a pin, the glide, the positions after a part
// change, and the part-switch buttons on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KLoadingMapIndicator.h"
#include "map/scene/KPointerListener.h"
#include "engine/ui/PointerEventData.h"
#include "player/KPlayer.h"
#include "support/MapSceneFixture.h"

namespace {

using engine::Vector2;

// A bare map: a view 1200 wide over a background 3000 wide shown at 0.8.
class MapViewGeometryTest : public testsupport::PlayerStateTest {
protected:
    // Builds only what the view geometry needs: the map component gets its scroll rect and
    // background, and its other members stay unset. The statics are reset first so that no part or
    // snap state is carried in from another test.
    MapViewGeometryTest() : PlayerStateTest(80) {
        KSceneMap::ResetStatics();
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {1200, 960});
        engine::GameObject* view = engine::GameObject::Create("View", canvas);
        auto* viewRt = view->AddComponent<engine::RectTransform>();
        viewRt->SetSizeDelta({1200, 960});
        engine::GameObject* content = engine::GameObject::Create("Content", view);
        contentRt = content->AddComponent<engine::RectTransform>();
        // With anchors and pivot in the corner, the anchored x is the distance of the map's left
        // edge from the view's. It runs from 0 at the left end down to a negative boundary at the
        // right end.
        contentRt->SetAnchors({0, 0}, {0, 0});
        contentRt->SetPivot({0, 0});
        contentRt->SetSizeDelta({3000, 1200});
        content->transform().SetLocalScale({0.8f, 0.8f, 1});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(contentRt);
        scroll->SetViewport(viewRt);
        scroll->vertical = false;
        map = canvas->AddComponent<KSceneMap>();
        // Handed over after the component is added, and before a test calls anything that reads
        // them.
        map->scrollRect = scroll->handle<engine::ScrollRect>();
        map->backgroundRect = contentRt->handle<engine::RectTransform>();
    }
    // Clears the statics again, since they outlive this map.
    ~MapViewGeometryTest() override { KSceneMap::ResetStatics(); }

    float X() const { return contentRt->anchoredPosition().x; }

    engine::RectTransform* contentRt = nullptr;
    KSceneMap* map = nullptr;
};

TEST_F(MapViewGeometryTest, BoundaryAndCentringOnAPinStayWithinTheMapsEdges) {
    // The view width less the scaled map width: 1200 - 3000 * 0.8 = -1200.
    EXPECT_FLOAT_EQ(map->CalculateBoundary(), -1200);
    // Pin positions are in unscaled map units. A pin at 400 would centre at 600 - 320 = 280 and
    // bare the left edge, so it gives 0. One at 2500 would centre at 600 - 2000 = -1400 and is
    // held at -1200. An `xCord` of 0 means that no x is given.
    struct Case {
        float pin, xCord, expected;
    } cases[] = {
        {400, 0, 0},        // near the left edge
        {2500, 0, -1200},   // near the right edge
        {1000, 0, -200},    // centred: 600 - 800
        {1000, -300, -300}, // a given x wins
        {1000, -5000, -1200},  // but never left of the boundary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        map->SnapTo(c.pin, 0, false, c.xCord);
        EXPECT_FLOAT_EQ(X(), c.expected);
        // The call also stores the boundary in the map, where the default screen state later takes
        // it from.
        EXPECT_FLOAT_EQ(map->boundary, -1200);
    }
}

TEST_F(MapViewGeometryTest, TheGlideLandsExactlyOnItsTarget) {
    // Without the glide flag the view jumps at once, which gives the glide a known start at -1200.
    map->SnapTo(2500, 0, false, 0);
    map->SnapTo(1000, 0, true, 0);
    EXPECT_FLOAT_EQ(X(), -1200) << "the glide starts next frame";
    // Half the time gives half the way from -1200 to -200, so -700. A steady glide covers about 11
    // units a frame, and the tolerance of 15 allows for being one frame off.
    Frames(45);  // 0.75 s of 1.5
    EXPECT_NEAR(X(), -700, 15);
    // Together 105 frames or 1.75 s, past the end of the glide. The target is then compared
    // without the wider tolerance, so the last step has to set it and not merely come near.
    Frames(60);
    EXPECT_FLOAT_EQ(X(), -200);
}

TEST_F(MapViewGeometryTest, APointerListenerShowsItsPressedLookAndScrollsItsContentToATarget) {
    engine::GameObject* holder = engine::GameObject::Create("Listener", &map->gameObject());
    auto* listener = holder->AddComponent<KPointerListener>();
    engine::GameObject* pressed = engine::GameObject::Create("Pressed", holder);
    engine::GameObject* released = engine::GameObject::Create("Released", holder);
    pressed->SetActive(false);
    // `root1` is the look while pressed and `root2` the look while released. They start the other
    // way round from what a press sets, so the change can be seen.
    listener->root1 = pressed->handle();
    listener->root2 = released->handle();
    engine::PointerEventData event;
    Frames(1);
    EXPECT_FALSE(pressed->activeSelf()) << "nothing happens while released";
    listener->OnPointerDown(event);
    // The press is followed by a frame before the looks are checked; the release below is checked
    // at once, on the flag alone.
    Frames(1);
    EXPECT_TRUE(pressed->activeSelf());
    EXPECT_FALSE(released->activeSelf());
    listener->OnPointerUp(event);
    EXPECT_FALSE(listener->_pressed);

    engine::GameObject* target = engine::GameObject::Create("Target", &contentRt->gameObject());
    auto* targetRt = target->AddComponent<engine::RectTransform>();
    // Anchored to the content's corner, which is also its pivot, so the anchored position is the
    // offset from the content's origin.
    targetRt->SetAnchors({0, 0}, {0, 0});
    targetRt->SetAnchoredPosition({1000, 300});
    listener->scrollRect = map->scrollRect;
    listener->contentPanel = contentRt->handle<engine::RectTransform>();
    listener->SnapTo(*targetRt);
    // The content moves by the target's offset from its origin (800, 240 at scale 0.8).
    EXPECT_NEAR(contentRt->anchoredPosition().x, -800, 0.05f);
    // The content moves in y as well, although the scroll rect has vertical scrolling off: the
    // position is set directly and not by scrolling.
    EXPECT_NEAR(contentRt->anchoredPosition().y, -240, 0.05f);
}

class MapScrollingTest : public testsupport::MapSceneTestBase {
protected:
    float X() const { return map->backgroundRect->anchoredPosition().x; }
    float ViewWidth() const { return map->scrollRect->gameObject().GetComponent<engine::RectTransform>()->rect().width; }
    // Works out the expected view position independently of the map's own code. The edge tests
    // compare the unscaled pin with half a view, and only the centring applies the 0.8 scale. For
    // a view of 1200 and a pin at 1000 that is 600 - 800 = -200. The level must have a pin on the
    // open part.
    float Centred(int32_t level) const {
        const float x = KSceneMap::GetLvlButtonPositionRelativeToMap(Pin(level)).x;
        const float w = ViewWidth();
        if (x < 0.5f * w) return 0;
        if (x > map->backgroundRect->rect().width - 0.5f * w) return map->CalculateBoundary();
        return 0.5f * w - 0.8f * x;
    }
    // On a part after the first, 0 is the way back and 1 the way on. A missing button makes at()
    // throw instead of reading past the end.
    KLoadingMapIndicator* Indicator(size_t index) const {
        return map->buttonsMapLoad.at(index)->gameObject().GetComponent<KLoadingMapIndicator>();
    }
    // Part 2 with part 3 reached; the switch buttons have started.
    void OnPartTwo() {
        // With 30 scored the player's own part is 3, and the last played level 12 makes the scene
        // show part 2. That gives a part to go to on both sides. The assertion below ends only
        // this helper, not the test that called it.
        CompleteLevels(30);
        KSceneMap::lastPlayedLevel = 12;
        Arrive(40);
        ASSERT_EQ(KSceneMap::currentMapPart, 2);
    }
    // The drag distance that counts as a wish to switch, in pixels: a screen 1200 wide gives 15.
    float Threshold() const { return static_cast<float>(engine::Screen::width()) / 80; }
};

TEST_F(MapScrollingTest, EachScreenStatePlacesTheViewAndResetsToDefault) {
    OnPartTwo();
    const float boundary = map->CalculateBoundary();
    // NAN marks rows whose target depends on the pin and is worked out when the row runs. It is
    // tested with isnan because it compares unequal even to itself. A level of 0 leaves the
    // current level untouched.
    struct Case {
        const char* name;
        KSceneMap::SetScreenTo state;
        float startX;
        int32_t currentLevel;
        float expected;  // NAN: centred on currentLevel's pin
    } cases[] = {
        {"begin", KSceneMap::SetScreenTo::Begin, -300, 0, 0},
        {"end", KSceneMap::SetScreenTo::End, 0, 0, boundary},
        {"a visited pin from the start of the map", KSceneMap::SetScreenTo::AlreadyVisitedPin, 0, 22, NAN},
        {"a visited pin keeps a view already moved", KSceneMap::SetScreenTo::AlreadyVisitedPin, -150, 22, -150},
        {"default off the player's part: the stored boundary", KSceneMap::SetScreenTo::Default, 0, 0, boundary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->backgroundRect->SetAnchoredPosition({c.startX, 0});
        if (c.currentLevel) KMetaData::CurrentLevel(c.currentLevel);
        // Set to the same state as the argument, so that the check for Default shows that the call
        // resets it after use.
        KSceneMap::snapState = c.state;
        map->SnapTo(c.state);
        EXPECT_FLOAT_EQ(X(), std::isnan(c.expected) ? Centred(c.currentLevel) : c.expected);
        EXPECT_EQ(KSceneMap::snapState, KSceneMap::SetScreenTo::Default);
    }
}

TEST_F(MapScrollingTest, DefaultOnThePlayersPartCentresOnTheHeroine) {
    // With 15 scored the heroine stands on 16, which is on part 2, so the part shown is the
    // player's own and the default state follows her instead of the boundary.
    CompleteLevels(15);
    Arrive(40);
    ASSERT_EQ(KSceneMap::currentMapPart, 2);
    map->backgroundRect->SetAnchoredPosition({0, 0});
    map->SnapTo(KSceneMap::SetScreenTo::Default);
    EXPECT_NEAR(X(), Centred(16), 0.01f);
    // Moved back to the left end so that the second call has to do the centring itself and can't
    // pass on the result of the first.
    map->backgroundRect->SetAnchoredPosition({0, 0});
    map->SetSnapToAvatar();
    EXPECT_NEAR(X(), Centred(16), 0.01f);
}

TEST_F(MapScrollingTest, SwitchToRectTransformGivesThePositionInTheTargetsCoordinates) {
    CompleteLevels(3);
    Arrive();
    auto* box = map->playerBox->GetComponent<engine::RectTransform>();
    auto* anchor = map->currentLevel->GetComponent<engine::RectTransform>();
    const Vector2 at = anchor->anchoredPosition();
    for (Vector2 offset : {Vector2{0, 0}, Vector2{50, 30}, Vector2{-120, 8}}) {
        const engine::Vector3 local = map->currentLevel->transform().localPosition();
        // The box and the anchor share one local coordinate frame, so the box is placed by adding
        // an offset to the anchor's place. An offset of (50, 30) has to come back as the anchor's
        // anchored position plus (50, 30), and no offset as that position itself.
        map->playerBox->transform().SetLocalPosition({local.x + offset.x, local.y + offset.y, 0});
        const Vector2 result = KSceneMap::switchToRectTransform(*box, *anchor);
        EXPECT_NEAR(result.x, at.x + offset.x, 0.05f);
        EXPECT_NEAR(result.y, at.y + offset.y, 0.05f);
    }
}

TEST_F(MapScrollingTest, TheNormalisedPositionIsKeptWithinTheMap) {
    OnPartTwo();
    const float boundary = map->CalculateBoundary();
    // A positive x would bare the left edge and a value below the boundary the right one. Update
    // is called directly, so a single call has to bring the view back, to 0 on one side and to 1
    // on the other.
    map->backgroundRect->SetAnchoredPosition({400, 0});
    map->Update();
    EXPECT_FLOAT_EQ(map->scrollRect->horizontalNormalizedPosition(), 0);
    EXPECT_NEAR(X(), 0, 0.01f);
    map->backgroundRect->SetAnchoredPosition({boundary - 500, 0});
    map->Update();
    EXPECT_FLOAT_EQ(map->scrollRect->horizontalNormalizedPosition(), 1);
    EXPECT_NEAR(X(), boundary, 0.5f);
}

TEST_F(MapScrollingTest, TheMapDragsAndGlidesSideways) {
    CompleteLevels(2);
    Arrive(40);
    const float start = X();
    // Six steps to the left, 240 in all. The check asks for at least 100 units of map movement,
    // which leaves room for the screen scale and for the distance before a drag starts.
    ASSERT_TRUE(driver->Drag("MapCanvas/MapScroll", {-240, 0}, 6)) << driver->lastError();
    const float released = X();
    EXPECT_LT(released, start - 100) << "the map follows the pointer";
    EXPECT_FALSE(KSceneMap::mapRectIsDraging);
    Frames(30);
    const float glided = X();
    EXPECT_LT(glided, released) << "and glides on after the release";
    Frames(120);
    // The next 120 frames may not move the map farther than the first 30 did, so the glide has to
    // be dying out.
    EXPECT_NEAR(X(), glided, std::fabs(glided - released)) << "until it stops";
    EXPECT_GE(X(), map->CalculateBoundary() - 0.5f);
    EXPECT_EQ(map->backgroundRect->anchoredPosition().y, 0) << "never up or down";
}

// ---- The part-switch buttons ------------------------------------------------------------------

TEST_F(MapScrollingTest, HoldingASwitchButtonHalfASecondSwitchesEvenOverAPopup) {
    // Going on shows the start of the next part and stores 26, its first level. Going back shows
    // the end of part 1 and stores 9, one less than its last level.
    struct Case {
        bool next;
        KSceneMap::SetScreenTo snap;
        int32_t lastPlayed, part;
    } cases[] = {{true, KSceneMap::SetScreenTo::Begin, 26, 3}, {false, KSceneMap::SetScreenTo::End, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next ? "next" : "back");
        KPlayer::SetLevelScores({});
        OnPartTwo();
        popups->ShowPopupNow(PopupType::PopupBlocker);
        KLoadingMapIndicator* indicator = Indicator(c.next ? 1 : 0);
        // Set by hand in place of a pointer press, with a popup open that does not stop a held
        // button.
        indicator->buttonPressed = true;
        bool running = true;
        int steps = 0;
        // Step answers false once the switch is made. Five steps bring the timer to about 0.5, the
        // sixth to 0.6, and the seventh switches. The limit of ten ends the loop if that never
        // happens.
        while (running && steps < 10) {
            running = indicator->Step(0.1f);
            ++steps;
            if (running) {
                // The ring fills with the timer and stops at full: 0.3 s gives 0.6, and 0.6 s
                // still gives 1.
                EXPECT_NEAR(indicator->loadingMapProgress->fillAmount(), std::min(indicator->mapChangeTimer / 0.5f, 1.f), 1e-5);
            }
        }
        EXPECT_FALSE(running);
        EXPECT_EQ(steps, 7) << "the frame after the timer passes 0.5 s";
        EXPECT_EQ(KSceneMap::snapState, c.snap);
        EXPECT_EQ(KSceneMap::lastPlayedLevel, c.lastPlayed);
        popups->HideAllPopups();
        // Gives the requested scene time to load before the part is read.
        Frames(4);
        EXPECT_EQ(KSceneMap::currentMapPart, c.part);
        // Put back so that the snap of this case does not place the view of the next.
        KSceneMap::snapState = KSceneMap::SetScreenTo::Default;
    }
}

TEST_F(MapScrollingTest, DraggingPastTheEdgeSwitchesOnlyBeyondItsThresholdAndWithoutPopups) {
    // Outside the sticker event's segmentations: its start on first sight would queue its popup.
    KPlayer::SetSegmentation(3);
    struct Case {
        const char* name;
        bool shortDrag;  // half the threshold instead of one and a half
        bool popup;
        bool switches;
    } cases[] = {
        {"beyond 1/80 of the screen", false, false, true},
        {"beyond, with a popup open", false, true, false},
        {"short of the threshold", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::SetLevelScores({});
        OnPartTwo();
        // The next button reacts to a pull at the right end of the map, so the view is placed
        // there first.
        map->SnapTo(KSceneMap::SetScreenTo::End);
        if (c.popup) popups->ShowPopupNow(PopupType::PopupBlocker);
        KLoadingMapIndicator* next = Indicator(1);
        engine::InputState& input = engine::Input::mutableState();
        Vector2 pointer{400, 400};
        input.BeginFrame();
        input.PointerDown(pointer);
        // A held pointer is the first touch, whose move counts in pixels; the whole drag adds up
        // to 1.5 or 0.5 thresholds.
        const float total = (c.shortDrag ? 0.5f : 1.5f) * Threshold();
        // Set by hand because the indicator is stepped directly and no drag reaches the scroll
        // rect.
        KSceneMap::mapRectIsDraging = true;
        bool running = true;
        // Five steps of 0.01 s come to 0.05 s, far less than the half second a switch takes, so
        // this loop only builds up the drag distance.
        for (int i = 0; i < 5 && running; ++i) {
            input.BeginFrame();
            pointer.x -= total / 5;
            input.PointerMove(pointer);
            running = next->Step(0.01f);
        }
        KSceneMap::mapRectIsDraging = false;
        // The pointer stays down without moving for up to 2 s. A drag beyond the threshold
        // switches in that time, and the map can't be scrolled sideways while the switch is under
        // way.
        for (int i = 0; i < 120 && running; ++i) {
            input.BeginFrame();
            running = next->Step(1.f / 60);
            if (!c.popup && c.switches && running) {
                EXPECT_FALSE(map->scrollRect->horizontal);
            }
        }
        EXPECT_EQ(!running, c.switches);
        if (!c.switches) {
            EXPECT_FLOAT_EQ(next->mapChangeTimer, 0);
            if (!c.popup) {
                EXPECT_NEAR(next->nextMapScrollVector, 0.5f * Threshold(), 1e-3);
                // Halfway to the threshold gives half the dimming: 1 - 0.5 * 0.25 = 0.875.
                EXPECT_NEAR(next->buttonImage->color().r, 0.875f, 1e-3) << "the button dims towards 0.75";
            }
            input.BeginFrame();
            input.PointerUp(pointer);
            next->Step(0.01f);
            EXPECT_FLOAT_EQ(next->nextMapScrollVector, 0) << "a release resets the drag";
        }
        input.BeginFrame();
        popups->HideAllPopups();
        // Lets a requested part load finish before the next case sets up part 2 again.
        Frames(4);
    }
}

TEST_F(MapScrollingTest, PartOneNeverGoesBackAndTheLastPartOpensAMasterLevel) {
    OnPartTwo();
    KLoadingMapIndicator* back = Indicator(0);
    // Part 1 has no back button of its own, so the one of part 2 is used and told that it is on
    // part 1.
    KSceneMap::currentMapPart = 1;
    map->SnapTo(KSceneMap::SetScreenTo::Begin);
    back->nextMapScrollVector = Threshold() * 3;
    // A full second with three times the needed distance, twice as long as a switch takes. Each
    // step has to answer that it is still running, and the stored distance has to be dropped.
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(back->Step(1.f / 60));
    EXPECT_FLOAT_EQ(back->nextMapScrollVector, 0);
    KSceneMap::currentMapPart = 2;

    KPlayer::SetLevelScores({});
    CompleteLevels(80);
    KSceneMap::instance = {};
    // No last played level, so the 80 scores alone choose the part, which is 5.
    KSceneMap::lastPlayedLevel = -1;
    Arrive(40);
    ASSERT_EQ(KSceneMap::currentMapPart, 5);
    KLoadingMapIndicator* next = Indicator(1);
    next->buttonPressed = true;
    // The same seven steps that switch a part elsewhere. Here the indicator keeps running, because
    // it opens the popup instead of leaving the scene.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(next->Step(0.1f));
    ASSERT_EQ(Top(), PopupType::PopupLevelPlay);
    const auto params = TopParameters();
    ASSERT_EQ(params.size(), 3u);
    EXPECT_TRUE(std::any_cast<bool>(params[2]));
    // The press and the timer are both reset, so a button still held does not open the popup again
    // at once.
    EXPECT_FALSE(next->buttonPressed);
    EXPECT_LT(next->mapChangeTimer, 0.5f);
    // Time enough for a part load to come through, had one been requested.
    Frames(4);
    EXPECT_EQ(KSceneMap::currentMapPart, 5);
}

}  // namespace
