/*
 * Builds and drives a reward chest: an animator for the chest itself and a see-through tap area
 * that shows its rewards. Build assembles the parts and keeps handles to them, Initialize supplies
 * the rewards, and enabling the object replays the animation. A part that could not be made leaves
 * its handle empty, and the later steps skip it.
 */
#include "monthlypass/MonthlyPassChestView.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"

namespace MonthlyPass::View {

MonthlyPassChestView* MonthlyPassChestView::Build(engine::GameObject& chest) {
    // Before the view: an animator enabled after it would start over and drop "OpenState".
    auto* anim = chest.AddComponent<engine::Animator>();
    const bool animated = anim->LoadController("MonthlyPassChest");
    auto* view = chest.AddComponent<MonthlyPassChestView>();
    // If the controller did not load, the handle stays empty and the animation calls do nothing.
    if (animated) view->animator = anim->handle<engine::Animator>();
    // The tap area over the chest opens the bubble of its rewards.
    if (engine::GameObject* preview = engine::Templates::Instantiate(ClickRewardPreview::TemplateName, &chest)) {
        engine::PlaceAt(preview, {0.5f, 0.5f}, {110, 80}, {0, 0});
        // Zero alpha hides the area's own image while leaving the component in place.
        if (auto* back = preview->GetComponent<engine::Image>()) back->SetColor(engine::Color{1, 1, 1, 0});
        if (engine::GameObject* text = preview->FindChild("Label")) text->SetActive(false);
        auto* click = preview->GetComponent<ClickRewardPreview>();
        view->rewardPreview = click->handle<ClickRewardPreview>();
        view->button = click->button;
        view->bubbleLayout = preview->AddComponent<engine::LayoutElement>()->handle<engine::LayoutElement>();
    }
    return view;
}

void MonthlyPassChestView::Initialize(const std::vector<Reward>& rewards) {
    if (auto* b = button.get()) b->SetEnabled(true);
    // An inactive chest skips the trigger here; OnEnable sets it later, because _isInitialized is
    // true by then.
    if (gameObject().activeInHierarchy()) AnimateOpening();
    if (auto* preview = rewardPreview.get()) preview->Initialize(rewards);
    _isInitialized = true;
    // A single reward takes the bubble's whole width.
    if (auto* layout = bubbleLayout.get()) layout->priority = rewards.size() == 1 ? 1 : 0;
}

// Shared by Initialize and OnEnable, so both routes set the same trigger.
void MonthlyPassChestView::AnimateOpening() {
    if (auto* a = animator.get()) a->SetTrigger("OpenState");
}

void MonthlyPassChestView::OnEnable() {
    // Before Initialize has run there are no rewards to present, so the trigger is not set.
    if (_isInitialized) AnimateOpening();
    if (auto* a = animator.get()) {
        const auto state = a->GetCurrentAnimatorStateInfo(0);
        // Plays the current state again from its beginning. An empty name means there is no state
        // to restart.
        if (!state.name.empty()) a->Play(state.name, 0, 0);
    }
}

}  // namespace MonthlyPass::View
