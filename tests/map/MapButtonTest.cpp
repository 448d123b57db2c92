// A level pin's looks, as the map dresses it.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/hud/KAnimatedPinHandler.h"
#include "map/hud/KMapButton.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// A pin with every child the template names, a chest, and a canvas above it.
class MapButtonTest : public testsupport::EngineTest {
protected:
    // Builds the tree first and adds KMapButton last, because the pin is expected to have found
    // the root's Image and Button by the time it is created. The handles to the children are
    // filled in afterwards, so nothing the pin does on creation can rely on them.
    MapButtonTest() {
        canvas = GameObject::Create("MapCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        GameObject* root = GameObject::Create("Pin", canvas);
        root->AddComponent<engine::RectTransform>();
        auto* image = root->AddComponent<engine::Image>();
        root->AddComponent<engine::Button>()->SetTargetGraphic(image);
        // Without a parent argument the new object goes under the pin's root. A RectTransform is
        // added to each, since the pin and the tests move some of these objects by their anchored
        // position.
        auto child = [&](const char* name, GameObject* parent = nullptr) {
            GameObject* o = GameObject::Create(name, parent ? parent : root);
            o->AddComponent<engine::RectTransform>();
            return o;
        };
        GameObject* stars = child("Stars");
        GameObject* shadow = child("Shadow", stars);
        GameObject* number = child("Number");
        number->AddComponent<engine::Text>();
        GameObject* type = child("Type");
        type->AddComponent<engine::Image>();
        GameObject* extra = child("Additional");
        extra->AddComponent<engine::Image>();
        // No field of the pin is given the chest or its two looks, so the pin has to find them in
        // the tree itself. Names and nesting (Chest, then Looks, then Closed and Open) therefore
        // matter here, unlike for the parts handed over as handles below.
        GameObject* chest = child("Chest");
        chest->AddComponent<engine::Animator>();
        child("Shadow", chest);
        GameObject* looks = child("Looks", chest);
        closedChest = child("Closed", looks);
        openChest = child("Open", looks);
        off = child("Off");
        on = child("On");
        glow = child("AwardGlow");
        pin = root->AddComponent<KMapButton>();
        pin->starsRoot = stars->handle();
        pin->starsShadow = shadow->handle();
        // The three empty stars share one name, and so do the three full ones, so the array index
        // alone tells left from right in the tests.
        for (size_t i = 0; i < 3; ++i) {
            pin->EmptyStars[i] = child("Empty", stars)->handle();
            pin->FullStars[i] = child("Full", stars)->handle();
        }
        pin->LevelNumber = number->handle();
        pin->LevelType = type->handle();
        pin->additionalImage = extra->handle();
        pin->OffRoot = off->handle();
        pin->OnRoot = on->handle();
        pin->starAnimGlowRoot = glow->handle();
        pin->starsAnimator = stars->AddComponent<engine::Animator>()->handle<engine::Animator>();
        chestObject = chest;
    }

    // Reads the object's own flag, so a hidden ancestor makes no difference. The handle must refer
    // to a living object, as it is dereferenced unchecked.
    bool Shown(const KMapButton::Object& o) const { return o.get()->activeSelf(); }
    // Draws the row as text, one character for each place: a full star wins over an empty one, and
    // a blank means neither is shown. Two stars won read "**-", a level never won reads as three
    // blanks.
    std::string Stars() const {
        std::string s;
        for (size_t i = 0; i < 3; ++i)
            s += Shown(pin->FullStars[i]) ? '*' : Shown(pin->EmptyStars[i]) ? '-' : ' ';
        return s;
    }

    GameObject* canvas = nullptr;
    KMapButton* pin = nullptr;
    GameObject *closedChest = nullptr, *openChest = nullptr, *chestObject = nullptr;
    GameObject *off = nullptr, *on = nullptr, *glow = nullptr;
};

TEST_F(MapButtonTest, TheStarsShowWhatWasWonAndNothingForNone) {
    ASSERT_NE(pin->mapButton.get(), nullptr) << "found when the pin is created";
    ASSERT_NE(pin->mapButtonImage.get(), nullptr);
    // With 0 stars even the empty outlines and the shadow stay hidden; from 1 star on the missing
    // ones appear as outlines.
    const struct {
        int32_t stars;
        const char* look;
        bool shadow;
    } cases[] = {{0, "   ", false}, {1, "*--", true}, {2, "**-", true}, {3, "***", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // The reset makes the cases independent of their order: without it the stars of the
        // previous case could still be showing.
        pin->ResetAllValues();
        EXPECT_EQ(Stars(), "   ");
        pin->SetStarsImages(c.stars);
        EXPECT_EQ(Stars(), c.look);
        EXPECT_EQ(Shown(pin->starsShadow), c.shadow);
    }
    pin->ResetAllValues();
    EXPECT_FALSE(pin->mapButton.get()->interactable());
    EXPECT_FALSE(Shown(pin->LevelNumber));
    EXPECT_EQ(pin->starsRoot.get()->GetComponent<engine::RectTransform>()->anchoredPosition().y, 40);
}

TEST_F(MapButtonTest, AQuestionMarkLocksThePinAndHidingItGivesItBack) {
    pin->SetLevelNumber(17);
    EXPECT_EQ(pin->LevelNumber.get()->GetComponent<engine::Text>()->text(), "17");
    // The mark is kept in a variable so that the test can check the pin shows this very sprite and
    // not just some sprite.
    auto mark = engine::Sprite::Disc();
    pin->ShowQuestionMark(mark);
    EXPECT_FALSE(pin->mapButton.get()->interactable());
    EXPECT_FALSE(Shown(pin->LevelNumber));
    EXPECT_FALSE(Shown(pin->LevelType));
    EXPECT_TRUE(Shown(pin->additionalImage));
    EXPECT_EQ(pin->additionalImage.get()->GetComponent<engine::Image>()->sprite(), mark);

    // Hiding the mark has to undo each of the four changes checked above: the lock, the number,
    // the type picture and the extra image.
    pin->HideQuestionMark();
    EXPECT_TRUE(pin->mapButton.get()->interactable());
    EXPECT_TRUE(Shown(pin->LevelNumber));
    EXPECT_TRUE(Shown(pin->LevelType));
    EXPECT_FALSE(Shown(pin->additionalImage));

    // With both looks present they follow the button.
    pin->SetInteractable(false);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    pin->SetInteractable(true);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(MapButtonTest, TheChestOpensAndMovesOnlyOnTwoSlotsOfPartThree) {
    pin->SetChest(false);
    EXPECT_TRUE(closedChest->activeSelf());
    EXPECT_FALSE(openChest->activeSelf());
    pin->SetChest(true);
    EXPECT_FALSE(closedChest->activeSelf());
    EXPECT_TRUE(openChest->activeSelf());

    auto* rect = chestObject->GetComponent<engine::RectTransform>();
    // The start differs from both target positions and from zero, so a pin that leaves the chest
    // alone can be told from one that resets it.
    const engine::Vector2 start{7, 9};
    // Slot and part must match together: slot 12 moves the chest on part 3 but not on part 2, and
    // slot 3 on part 3 but not on part 4.
    const struct {
        int32_t slot, part;
        engine::Vector2 at;
    } cases[] = {{12, 3, {-131, -114}}, {3, 3, {-149, -24}}, {5, 3, start}, {12, 2, start}, {3, 4, start}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " of part " << c.part);
        // Back to the start before each case, otherwise a case that must not move the chest would
        // inherit the position from the one before.
        rect->SetAnchoredPosition(start);
        pin->SetChestLocation(c.slot, c.part);
        EXPECT_EQ(rect->anchoredPosition().x, c.at.x);
        EXPECT_EQ(rect->anchoredPosition().y, c.at.y);
    }

    // A pin without a chest ignores both.
    chestObject->SetParent(nullptr);
    // The chest is both detached and renamed, so neither the pin's children nor its name lead to
    // it. Nothing is asserted afterwards: the two calls pass by returning normally.
    chestObject->SetName("Elsewhere");
    pin->SetChest(true);
    pin->SetChestLocation(12, 3);
}

TEST_F(MapButtonTest, TheStarAwardDrawsAboveItsNeighbours) {
    // These counts lie outside 1 to 3, where no award exists: the clip name is empty and the
    // length is 0, so a caller gets a value instead of a failed lookup.
    for (int32_t stars : {-1, 0, 4, 7}) {
        EXPECT_EQ(KMapButton::StarClip(stars), "") << stars;
        EXPECT_EQ(pin->GetStarAnimLength(stars), 0) << stars;
    }
    EXPECT_EQ(KMapButton::StarClip(2), "Pin2Star");
    // The sound for a single star carries no digit, while the one for three does, so the name
    // cannot be built by inserting the number in every case.
    EXPECT_EQ(KMapButton::StarSound(1), "GetStarOnMap");
    EXPECT_EQ(KMapButton::StarSound(3), "Get3StarOnMap");

    pin->ResetAllValues();
    EXPECT_FALSE(glow->activeSelf());
    pin->PlayStarAnimation(3);
    // The order is raised on the canvas above the pin, as the fixture gives the pin no canvas of
    // its own.
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->sortingOrder(), 3);
    EXPECT_TRUE(glow->activeSelf());
}

TEST_F(MapButtonTest, TheBossPinMovesItsStarsAndNumberUp) {
    pin->SetVizozudAddons();
    EXPECT_TRUE(pin->bossLevel);
    // An ordinary type is tried first and leaves the stars at height 0, which shows that the 57
    // below comes from the boss type and not from bossLevel being set.
    pin->TranslateElements(LevelType::TIMED);
    EXPECT_EQ(pin->starsRoot.get()->transform().localPosition().y, 0);
    pin->TranslateElements(LevelType::VIZOZUD);
    EXPECT_EQ(pin->starsRoot.get()->transform().localPosition().y, 57);
    EXPECT_EQ(pin->LevelNumber.get()->transform().localPosition().y, 20);
    EXPECT_FALSE(Shown(pin->LevelType));
}

// Each coordinate has its own source. The x is the middle star's world x of 3, and the y is its
// world y of 2 plus 0.05. The local z is the pin's own -4, neither the star's nor the 9 of the
// layer that holds the owl.
TEST_F(MapButtonTest, TheOwlStandsOverTheMiddleStarAtThePinsDepth) {
    // Templates are registered by name outside the fixture, so the test takes its own away again
    // at the end; a name nobody registered gives a null owl.
    engine::Templates::Register("TestOwl", [](GameObject& root) { root.AddComponent<engine::RectTransform>(); });
    pin->gameObject().transform().SetLocalPosition({0, 0, -4});
    pin->EmptyStars[1].get()->transform().SetPosition({3, 2, 0});
    GameObject* owls = GameObject::Create("Owls", canvas);
    owls->transform().SetLocalPosition({0, 0, 9});

    GameObject* owl = pin->SetVaduOnPin("TestOwl", owls);
    ASSERT_NE(owl, nullptr);
    EXPECT_EQ(owl->name(), "vaduOnPinInst");
    EXPECT_EQ(owl->transform().parent(), &owls->transform());
    EXPECT_NEAR(owl->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(owl->transform().position().y, 2.05, 1e-4);
    EXPECT_EQ(owl->transform().localPosition().z, -4);
    EXPECT_EQ(pin->SetVaduOnPin("NoSuchOwl", owls), nullptr);
    engine::Templates::Unregister("TestOwl");
}

TEST_F(MapButtonTest, AnAnimatedCopyBringsThePinBackAndGoes) {
    pin->gameObject().SetActive(false);
    GameObject* copy = GameObject::Create("PinCopy", canvas);
    auto* handler = copy->AddComponent<KAnimatedPinHandler>();
    handler->prevLvlButton = pin->gameObject().handle();
    handler->BringOldPinBack();
    EXPECT_TRUE(pin->gameObject().activeSelf());
    // A handle is kept because the raw pointer would dangle once the object is destroyed, while
    // the handle then reads as null. The frame in between lets a deferred destruction happen.
    auto alive = copy->handle();
    handler->DestroyMe();
    Frames(1);
    EXPECT_EQ(alive.get(), nullptr);
}

}  // namespace
