// Level 2 played without input, as the game runs it: the marbles reach the hole and the continue
// offer of a new player's early level shows only its free button, which plays on.
#include <gtest/gtest.h>

#include <string>

#include "LevelSimulation.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Depth first: a child's name is tested before its own subtree, and the first match wins. The
// starting object itself is not compared.
engine::GameObject* Find(engine::GameObject& object, const std::string& name) {
    for (const auto& child : object.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = Find(*child, name)) return found;
    }
    return nullptr;
}

// A missing controller, an empty stack and a different popup on top all give null, so the test can
// use the result as its loop condition.
KPopupLevelRewind* TopOffer() {
    auto* popups = KSingletonePopupController::Instance();
    auto top = popups ? popups->popupStack.Top() : nullptr;
    auto* object = top ? top->popupObject.get() : nullptr;
    return object ? object->GetComponent<KPopupLevelRewind>() : nullptr;
}

// An element that does not exist counts as not shown, the same as one that is inactive or sits
// under an inactive parent.
bool Shown(KPopupLevelRewind& offer, const std::string& name) {
    engine::GameObject* object = Find(offer.gameObject(), name);
    return object && object->activeInHierarchy();
}

TEST(LevelRewindRoad, AnUntouchedEarlyLevelEndsOnTheFreeContinueWhichPlaysOn) {
    engine::LogCapture quiet;
    LevelSimulation sim({.level = 2, .seed = 0});
    ASSERT_TRUE(sim.Start());
    // The limit is 60 * 240 = 14400 steps, four minutes at 60 steps a second, so a level that
    // never ends fails the test instead of hanging it.
    int frames = 0;
    while (!TopOffer() && frames++ < 60 * 240) sim.Step();
    KPopupLevelRewind* offer = TopOffer();
    ASSERT_NE(offer, nullptr) << "the marbles reach the hole within four minutes";
    EXPECT_TRUE(Shown(*offer, "FreeButton"));
    EXPECT_FALSE(Shown(*offer, "PayPopupButton"));
    // Opening the offer alone must not count as a rewind; the counter reaches 1 only after the
    // press below.
    EXPECT_EQ(static_cast<int>(KMain::Instance()->rewindCounter), 0);

    for (int i = 0; i < 60; ++i) sim.Step();  // past the tap guard
    auto* button = Find(offer->gameObject(), "FreeButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(button->Press());
    for (int i = 0; i < 60; ++i) sim.Step();
    EXPECT_FALSE(KSingletonePopupController::Instance()->IsPopupOpened(PopupType::PopupLevelRewind));
    EXPECT_FALSE(KEndLevel::IsEndGame()) << "the level plays on";
    EXPECT_EQ(KMain::Instance()->rewindCounter, 1);
}

}  // namespace
