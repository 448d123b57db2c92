// The reward previews: the press bubble, the tap bubble and the placing's chest.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/PointerEventData.h"
#include "liveops/previews/ClickRewardPreview.h"
#include "liveops/previews/RewardChestWithPreview.h"
#include "liveops/previews/RewardPreview.h"
#include "shop/OfferRewardItem.h"
#include "shop/RewardItem.h"
#include "support/EngineFixture.h"

namespace {

// One plain amount and two timed ones on either side of an hour: 30 minutes stays "30m" and 120
// minutes becomes "2h", so both ways of writing a duration are covered.
const std::vector<Reward> kRewards = {Reward::AsStored(RewardType::gold, 250),
                                      Reward::AsStored(RewardType::infinity_lives, 30),
                                      Reward::AsStored(RewardType::infinity_lives, 120)};

class RewardPreviewTest : public testsupport::EngineTest {
protected:
    // Make finds templates by name, so all of them are registered before any test body runs. The
    // previews also need the two reward item templates for their cells.
    RewardPreviewTest() {
        RewardItem::RegisterTemplate();
        OfferRewardItem::RegisterTemplate();
        RewardPreview::RegisterTemplate();
        ClickRewardPreview::RegisterTemplate();
        RewardChestWithPreview::RegisterTemplate();
    }
    template <class T>
    T* Make(const char* name) {
        // Null comes back both for an unknown template and for one without the component T.
        engine::GameObject* object = engine::Templates::Instantiate(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class Item>
    static std::vector<Item*> Cells(const engine::Handle<engine::GameObject>& parent) {
        // One entry per child, in child order, so an index here matches the index of the reward. A
        // child without the component gives a null entry instead of being left out.
        std::vector<Item*> cells;
        for (const auto& child : parent->children()) cells.push_back(child->template GetComponent<Item>());
        return cells;
    }
    static float Scale(const engine::Handle<engine::Animator>& animator) {
        return animator->gameObject().transform().localScale().x;
    }

    engine::PointerEventData pointer;
};

TEST_F(RewardPreviewTest, PressGrowsTheBubbleAndReleaseShrinksItBack) {
    auto* preview = Make<RewardPreview>(RewardPreview::TemplateName);
    ASSERT_NE(preview, nullptr);
    auto& bubble = *preview->bubbleAnimator;
    // Direction is the sign the bubble's animation is played with: 0 at rest, 1 while growing, -1
    // while shrinking.
    EXPECT_EQ(bubble.GetFloat("Direction"), 0);
    // Some frames pass first, so a bubble that started growing by itself would be caught.
    Frames(10);
    EXPECT_EQ(Scale(preview->bubbleAnimator), 0);  // idle: hidden

    preview->OnPointerDown(pointer);
    EXPECT_EQ(bubble.GetFloat("Direction"), 1);
    // Long enough to finish the growth and to let the state's time run on past its end, which the
    // check after the release depends on.
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(preview->bubbleAnimator), 1);

    preview->OnPointerUp(pointer);
    EXPECT_EQ(bubble.GetFloat("Direction"), -1);
    // Going back from the end, not from wherever the clock of the state had run on to.
    EXPECT_LE(bubble.GetCurrentAnimatorStateInfo().normalizedTime, 1);
    // Five frames stop the shrinking halfway. The upper bound lies a little above 1, so a bubble
    // that swells slightly beyond full size on its way back still passes.
    Frames(5);
    const float shrinking = Scale(preview->bubbleAnimator);
    EXPECT_GT(shrinking, 0);
    EXPECT_LT(shrinking, 1.08f);
    Frames(30);
    EXPECT_EQ(Scale(preview->bubbleAnimator), 0);

    // A press again starts the state over.
    preview->OnPointerDown(pointer);
    // Read with no frame in between, so the restart has to happen inside OnPointerDown itself.
    EXPECT_EQ(bubble.GetCurrentAnimatorStateInfo().normalizedTime, 0);

    // Disabled, it ignores the finger.
    preview->OnPointerUp(pointer);
    // The release just before left Direction at -1. An ignored press keeps that value, while an
    // accepted one would set it to 1.
    preview->SetEnabled(false);
    preview->OnPointerDown(pointer);
    EXPECT_EQ(bubble.GetFloat("Direction"), -1);
}

TEST_F(RewardPreviewTest, CellsShowEachRewardsAmountAndAreOnlyEverAdded) {
    auto* preview = Make<RewardPreview>(RewardPreview::TemplateName);
    // An empty list is valid input and makes no cells.
    preview->Initialize({});
    EXPECT_TRUE(preview->rewardsParent->children().empty());

    preview->Initialize(kRewards);
    auto cells = Cells<RewardItem>(preview->rewardsParent);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->rewardType(), RewardType::gold);
    EXPECT_EQ(cells[0]->countText->text(), "250");
    EXPECT_EQ(cells[1]->countText->text(), "30m");  // timed kinds: minutes below an hour
    EXPECT_EQ(cells[2]->countText->text(), "2h");
    EXPECT_TRUE(cells[0]->gameObject().activeSelf());

    // Initialize does not clear what is there: three cells plus one make four. Calling it again on
    // the same preview extends the list.
    preview->Initialize({kRewards[0]});
    EXPECT_EQ(preview->rewardsParent->children().size(), 4u);
}

TEST_F(RewardPreviewTest, TheTapPreviewTogglesOneBubbleAtATime) {
    auto* first = Make<ClickRewardPreview>(ClickRewardPreview::TemplateName);
    auto* second = Make<ClickRewardPreview>(ClickRewardPreview::TemplateName);
    ASSERT_TRUE(first && second && first->infoBubble());
    const auto state = [](ClickRewardPreview* p) {
        return p->bubbleAnimator->GetCurrentAnimatorStateInfo().name;
    };

    // The button toggles: the first press opens and plays Bubble_PopOut, the next closes and plays
    // Bubble_PopIn.
    first->button->Press();
    EXPECT_TRUE(first->infoBubble()->IsOpen());
    EXPECT_EQ(state(first), "Bubble_PopOut");
    first->button->Press();
    EXPECT_EQ(state(first), "Bubble_PopIn");

    // The first bubble is open again when the second is pressed. Nobody touches the first one, so
    // it can only have closed because the second opened.
    first->button->Press();
    second->button->Press();
    EXPECT_FALSE(first->infoBubble()->IsOpen());
    EXPECT_TRUE(second->infoBubble()->IsOpen());

    // Shown again, it starts closed.
    second->gameObject().SetActive(false);
    second->gameObject().SetActive(true);
    EXPECT_FALSE(second->infoBubble()->IsOpen());

    // Destroyed with its popup, it leaves the others alone.
    first->button->Press();
    engine::GameObject::Destroy(&first->gameObject());
    Frames(1);
    second->button->Press();
    EXPECT_TRUE(second->infoBubble()->IsOpen());
}

TEST_F(RewardPreviewTest, TheTapPreviewShowsTimedKindsInTheTimerStyle) {
    auto* preview = Make<ClickRewardPreview>(ClickRewardPreview::TemplateName);
    preview->Initialize(kRewards);
    // The cells are OfferRewardItem here, where the press preview uses RewardItem. This kind has
    // separate texts for amounts and for times.
    auto cells = Cells<OfferRewardItem>(preview->rewardsParent);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(cells[0]->ShowsTimer());
    EXPECT_EQ(cells[0]->countText->text(), "250");
    // For a timed kind the text goes to timerText and the amount bar is hidden; 30 minutes gives
    // "30m" and 120 gives "2h". Gold keeps using countText.
    EXPECT_TRUE(cells[1]->ShowsTimer());
    EXPECT_EQ(cells[1]->timerText->text(), "30m");
    EXPECT_FALSE(cells[1]->amountBar->activeSelf());
    EXPECT_EQ(cells[2]->timerText->text(), "2h");
}

TEST_F(RewardPreviewTest, TheChestPreviewsOrWaitsForItsClaimAndSetsItsStateEachTimeItShows) {
    auto* chest = Make<RewardChestWithPreview>(RewardChestWithPreview::TemplateName);
    ASSERT_NE(chest, nullptr);
    // Each call runs a frame before reading, because a state asked for by the chest is looked at
    // only after the animator has updated. Calling it therefore also moves time on.
    const auto state = [&] {
        Frames(1);
        return chest->chestAnimator->GetCurrentAnimatorStateInfo().name;
    };
    EXPECT_EQ(state(), "Closed");

    chest->InitializeAsRewardPreview({kRewards[0]});
    EXPECT_EQ(state(), "Open");
    EXPECT_TRUE(chest->showingPreview());
    EXPECT_EQ(chest->rewardPreview->rewardsParent->children().size(), 1u);
    chest->rewardPreview->OnPointerDown(pointer);
    EXPECT_EQ(chest->rewardPreview->bubbleAnimator->GetFloat("Direction"), 1);
    // The release matters later: it leaves Direction at -1, the value the ignored press is
    // compared with after the chest becomes a claim button.
    chest->rewardPreview->OnPointerUp(pointer);

    int claims = 0;
    // The extra listener adds 100, so a result of 1 proves that it was dropped. Had it been kept,
    // one press would give 101.
    chest->button->onClick.AddListener([&] { claims += 100; });
    chest->InitializeAsClaimButton([&] { ++claims; });
    EXPECT_EQ(state(), "RewardWaiting");
    EXPECT_TRUE(chest->waitingForClaim());
    EXPECT_FALSE(chest->showingPreview());
    chest->button->Press();
    EXPECT_EQ(claims, 1);                          // the claim is the only handler
    chest->rewardPreview->OnPointerDown(pointer);  // the preview is off
    EXPECT_EQ(chest->rewardPreview->bubbleAnimator->GetFloat("Direction"), -1);

    // Hidden and shown again, the animator starts over: the chest puts its state back.
    chest->gameObject().SetActive(false);
    Frames(1);
    chest->gameObject().SetActive(true);
    EXPECT_EQ(state(), "RewardWaiting");
    // The name alone could belong to a state that never stopped. A time close to zero shows that
    // it was started anew on showing.
    EXPECT_LT(chest->chestAnimator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f);

    // Prepared while hidden, it takes its state when shown.
    auto* hidden = Make<RewardChestWithPreview>(RewardChestWithPreview::TemplateName);
    // While inactive, the chest's animator cannot be expected to hold a state, so the chest has to
    // remember its mode and apply it when it becomes active.
    hidden->gameObject().SetActive(false);
    hidden->InitializeAsRewardPreview(kRewards);
    hidden->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(hidden->chestAnimator->GetCurrentAnimatorStateInfo().name, "Open");
}

}  // namespace
