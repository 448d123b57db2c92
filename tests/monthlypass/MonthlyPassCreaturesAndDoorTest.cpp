// The pass's creatures on the home screen and the door popups of a new season.
#include <gtest/gtest.h>

#include <string>

#include "PassFixture.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "monthlypass/MonthlyPassCreatures.h"
#include "monthlypass/MonthlyPassDoor.h"
#include "monthlypass/MonthlyPassTemplates.h"

namespace passtest {
namespace {

using MonthlyPass::View::MonthlyPassCreature;
using MonthlyPass::View::MonthlyPassCreatureController;
using MonthlyPass::View::MonthlyPassDoor;
namespace ces = CustomEventSystem;

// Registers the controller's template for the length of one test. A test has to store what Make()
// returns in `controller` before it calls State(), which reads through that pointer without a null
// check.
class CreaturesTest : public PassTest {
protected:
    CreaturesTest() { MonthlyPassCreatureController::RegisterTemplate(); }
    ~CreaturesTest() override { engine::Templates::Unregister(MonthlyPassCreatureController::TemplateName); }

    MonthlyPassCreatureController* Make() {
        engine::GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {540, 960});
        engine::GameObject* o = engine::Templates::Instantiate(MonthlyPassCreatureController::TemplateName, canvas);
        auto* made = o->GetComponent<MonthlyPassCreatureController>();
        // The service is handed over before the two frames run, so those frames already find it.
        made->service = service.get();
        Frames(2);
        return made;
    }
    std::string State(size_t i) {
        MonthlyPassCreature* creature = controller->creatures[i].get();
        // Checked first, so the animator of an inactive creature is never asked for a state. The
        // word "inactive" is this helper's own, apart from the states Hidden, PopIn and Visible.
        if (!creature->gameObject().activeInHierarchy()) return "inactive";
        return creature->CreatureAnimator()->GetCurrentAnimatorStateInfo(0).name;
    }
    bool Blocked() const { return popups->IsPopupOpened(PopupType::PopupBlocker); }
    // Counts over the whole log of shown popups, so a dialogue that has since closed still counts.
    // A total that stays at 1 means that no second dialogue was shown.
    int Dialogues() const {
        int n = 0;
        for (const auto& shown : testsupport::RecordingPopups::Log()) n += shown.type == PopupType::HomescreenDialoguePopup;
        return n;
    }
    // Reveals creature `index`, as the milestone service does once the reward popup has closed.
    void Claimed(int32_t index) {
        // The record changes before the message goes out, so a listener that looks up the unlocked
        // creatures already finds this index.
        Data().UnlockCreature(index);
        ces::Notifier::Instance().Notify(ces::MonthlyPassShowCreatureMessage(index));
    }

    MonthlyPassCreatureController* controller = nullptr;
};

TEST_F(CreaturesTest, AClaimedCreaturePopsInThenBlocksInputAndTheFirstBringsTheDialogue) {
    Initialised(testsupport::PassConfig({10, 20}));
    controller = Make();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(State(i), "Hidden") << i;

    Claimed(2);
    // The checks fall 27, 32, 72 and 80 frames after the message and bracket the two waits: the
    // reveal after 0.5 s and the release 0.75 s later. At 60 frames a second those come at frames
    // 30 and 75.
    Frames(27);
    EXPECT_EQ(State(2), "Hidden") << "0.5 s after the reward popup closed";
    EXPECT_FALSE(Blocked());
    Frames(5);
    EXPECT_EQ(State(2), "PopIn");
    EXPECT_TRUE(Blocked());
    Frames(40);
    EXPECT_TRUE(Blocked()) << "0.75 s of blocked input";
    EXPECT_EQ(Dialogues(), 0);
    Frames(8);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Dialogues(), 1) << "the heroine's creature dialogue";
    EXPECT_EQ(State(2), "Visible");

    popups->HideAllPopups();
    Claimed(4);
    // Longer than the 80 frames the first creature needed, so both the reveal and the block are
    // over when the state is read.
    Frames(90);
    EXPECT_EQ(State(4), "Visible");
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Dialogues(), 1) << "only the first creature brings it";
}

TEST_F(CreaturesTest, OwnedCreaturesShowAndANewSeasonsRefreshHidesThemAll) {
    MonthlyPassData data = MonthlyPassData::CreateStartingData(*testsupport::PassConfig({10, 20}));
    // No show message is sent in this test, so creatures 0 and 5 can become Visible only from the
    // record. They are the first and last of the six.
    data.UnlockedCreatures = {0, 5};
    Initialised(testsupport::PassConfig({10, 20}), data);
    controller = Make();
    Frames(2);
    EXPECT_EQ(State(0), "Visible");
    EXPECT_EQ(State(1), "Hidden");
    EXPECT_EQ(State(5), "Visible");
    Data().UnlockedCreatures.clear();
    ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshCreaturesMessage{});
    Frames(2);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(State(i), "Hidden") << i;
        // The scale is checked beside the state, because an animator in Hidden does not by itself
        // prove that the transform has shrunk to nothing.
        EXPECT_FLOAT_EQ(controller->creatures[i]->transform().localScale().x, 0.f) << i;
    }
}

TEST_F(CreaturesTest, ThePassDownHidesEveryCreatureAndRevealsNothing) {
    controller = Make();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(State(i), "inactive") << "not initialised";
    ces::Notifier::Instance().Notify(ces::MonthlyPassShowCreatureMessage(1));
    // The first test sees the blocker by frame 32, so 40 frames would be enough for a wrongly
    // accepted message to show.
    Frames(40);
    EXPECT_FALSE(Blocked());

    Initialised(testsupport::PassConfig({10, 20}));
    network->SetOnline(false);
    ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshCreaturesMessage{});
    // No frame runs between the message and this check, so the creatures must be switched off
    // while the message is handled.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(State(i), "inactive") << "offline";
    network->SetOnline(true);
    ces::Notifier::Instance().Notify(ces::MonthlyPassRefreshCreaturesMessage{});
    Frames(1);
    EXPECT_EQ(State(3), "Hidden") << "back with the pass";
}

class DoorTest : public PassTest {
protected:
    DoorTest() {
        MonthlyPass::View::MonthlyPassOpenDoorPopup::RegisterTemplate();
        MonthlyPass::View::MonthlyPassOpenDoorAfterVideoPopup::RegisterTemplate();
    }
    ~DoorTest() override {
        engine::Templates::Unregister("MonthlyPassOpenDoorPopup");
        engine::Templates::Unregister("MonthlyPassOpenDoorAfterVideoPopup");
    }
    // Gives null when no popup is open. The pointer is borrowed from the popup on top of the stack
    // and must not be used once that popup has closed.
    engine::GameObject* TopObject() const {
        auto top = popups->popupStack.Top();
        return top ? top->popupObject.get() : nullptr;
    }
};

TEST_F(DoorTest, TheDoorDetachesItsEffectsAndItsTimelineClosesBothDoorPopupsAtOnce) {
    const struct {
        PopupType type;
        const char* effect;
    } cases[] = {{PopupType::MonthlyPassOpenDoorPopup, "CloudLeft"},
                 {PopupType::MonthlyPassOpenDoorAfterVideoPopup, "CloudParticles"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        popups->ShowPopupNow(c.type, {}, true);
        Frames(2);
        engine::GameObject* root = TopObject();
        ASSERT_NE(root, nullptr);
        auto* door = root->GetComponentInChildren<MonthlyPassDoor>(true);
        ASSERT_NE(door, nullptr);
        engine::GameObject* effect = root->FindChild(c.effect);
        ASSERT_NE(effect, nullptr) << "moved out of the door onto the popup";
        EXPECT_EQ(effect->parent(), root);
        EXPECT_EQ(door->gameObject().FindChild(c.effect), nullptr);
        // Were the effect still a child of the door, its world scale would become 2 along with the
        // door's. It stays 1 because its parent is now the popup.
        door->transform().SetLocalScale({2, 2, 1});
        EXPECT_FLOAT_EQ(effect->transform().lossyScale().x, 1.f) << "the door's moves leave it";
        // Nothing here calls Close(), so the popup has to end by itself within the limit. That
        // also leaves the way free for the next case.
        ASSERT_TRUE(RunUntil([&] { return !popups->IsPopupOpened(c.type); }, 200)) << "the door's timeline ends it";
    }
}

TEST_F(DoorTest, ClosingADoorPopupHidesItWithoutAClosingAnimation) {
    popups->ShowPopupNow(PopupType::MonthlyPassOpenDoorPopup, {}, true);
    Frames(2);
    TopObject()->GetComponent<MonthlyPass::View::MonthlyPassOpenDoorPopup>()->Close();
    // Read straight after Close() with no frame in between, so a popup still playing a closing
    // animation would fail here.
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassOpenDoorPopup));
}

}  // namespace
}  // namespace passtest
