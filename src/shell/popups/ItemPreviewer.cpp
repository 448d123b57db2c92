/*
 * Runs the preview bubble as one coroutine at a time: a delay, the reward cells, a stay, then the
 * closing. Show picks the previewable, moves the bubble to it and starts the sequence, while a tap
 * or a second Show of the same thing replaces it with the closing part. currentPreviewable_ marks
 * the bubble as in use from Show until Hide, and the previewable is told of opening and closing
 * along the way.
 */
#include "shell/popups/ItemPreviewer.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void ItemPreviewer::Awake() {
    if (auto* a = gameObject().GetComponent<engine::Animator>()) animator_ = a->handle<engine::Animator>();
}

void ItemPreviewer::PlayAnimation(const std::string& stateName) {
    if (auto* a = animator_.get()) a->Play(stateName, -1, 0);
}

void ItemPreviewer::Show(IRewardPreviewable* previewable, engine::Transform* overridePoint, bool showCount) {
    if (!previewable) return;
    // Asking again for the same thing works as a toggle. The pointer stays set until Hide, so this
    // branch is also taken while the bubble is still closing.
    if (previewable == currentPreviewable_) {
        StartRoutine(Closing());
        return;
    }
    ClearContent();
    // Changing over from another preview skips the closing wait: the animation goes back to its
    // start and the old previewable is told before its pointer is overwritten.
    if (currentPreviewable_) {
        PlayAnimation("Start");
        currentPreviewable_->PreviewClose();
    }
    currentPreviewable_ = previewable;
    engine::Transform* at = overridePoint ? overridePoint : previewable->Point();
    if (at) transform().SetPosition(at->position());
    previewable->PreviewOpen();
    StartRoutine(Previewing(showCount));
    if (auto* b = selectionButton.get()) {
        // The button outlives each preview, so listeners would pile up with every Show.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = handle<ItemPreviewer>()] {
            if (auto* p = self.get()) p->StartRoutine(p->Closing());
        });
    }
}

void ItemPreviewer::StartRoutine(engine::Routine routine) {
    // Hide leaves the object inactive, and it has to be active again for the coroutine to run.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // Stopping the old routine keeps the timer of an earlier preview from hiding the new one.
    StopCoroutine(routine_);
    routine_ = StartCoroutine(std::move(routine));
}

// With the default times the cells appear after 0.5 s, closing starts 2.5 s later and the bubble
// is gone 0.5 s after that, 3.5 s in all.
engine::Routine ItemPreviewer::Previewing(bool showCount) {
    ClearContent();
    co_await engine::WaitForSeconds(itemPreviewDelay);
    PlayAnimation("ItemPreviewIn");
    ShowItems(showCount);
    co_await engine::WaitForSeconds(previewDuration);
    // Awaited in place, because StartRoutine would stop the very routine that is running here.
    co_await Closing();
}

engine::Routine ItemPreviewer::Closing() {
    PlayAnimation("ItemPreviewOut");
    // Has to come before Hide, which clears the pointer.
    if (currentPreviewable_) currentPreviewable_->PreviewClose();
    HideItems();
    co_await engine::WaitForSeconds(previewClosingDuration);
    Hide();
}

void ItemPreviewer::ShowItems(bool showCount) {
    if (!currentPreviewable_) return;
    for (const Reward& reward : currentPreviewable_->Rewards()) AddItem(reward, content.get(), showCount);
}

RewardItem* ItemPreviewer::AddItem(const Reward& reward, engine::GameObject* parent, bool showCount) {
    engine::GameObject* o = engine::Templates::Instantiate(itemTemplate, parent);
    RewardItem* item = o ? o->GetComponent<RewardItem>() : nullptr;
    // An object made from a template without a RewardItem is of no use and is destroyed, so no
    // stray cell stays in the row.
    if (!item) {
        if (o) engine::GameObject::Destroy(o);
        return nullptr;
    }
    item->Init(reward.type, true, false, nullptr);
    if (showCount) item->SetCount("x" + std::to_string(reward.amount));
    items.push_back(item->handle<RewardItem>());
    return item;
}

void ItemPreviewer::HideItems() {
    for (auto& h : items)
        if (auto* item = h.get()) item->Hide();
}

void ItemPreviewer::ClearContent() {
    // Only handles are kept here; the cells themselves go as children of the content below.
    items.clear();
    if (auto* parent = content.get())
        for (const auto& child : parent->children()) engine::GameObject::Destroy(child.get());
}

// Closes at once, with no closing animation, no wait and no PreviewClose call. Afterwards the
// pointer to the previewable is cleared.
void ItemPreviewer::ClosePreview() {
    if (!currentPreviewable_) return;
    HideItems();
    Hide();
}

void ItemPreviewer::Hide() {
    currentPreviewable_ = nullptr;
    gameObject().SetActive(false);
}

bool ItemPreviewer::IsPreviewingSameObject(const IRewardPreviewable* previewable) const {
    // The null test matters: while the bubble is closed the stored pointer is null as well, and
    // two nulls would compare equal.
    return previewable && previewable == currentPreviewable_;
}

void ItemPreviewer::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({300, 110});
        auto* panel = root.AddComponent<engine::Image>();
        panel->SetColor(Color{1, 0.97f, 0.88f, 1});
        auto* button = root.AddComponent<engine::Button>();
        button->SetTargetGraphic(panel);
        engine::GameObject* row = engine::GameObject::Create("Content", &root);
        auto* rowRect = row->AddComponent<engine::RectTransform>();
        rowRect->SetSizeDelta({280, 90});
        auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 8;
        layout->childForceExpandWidth = false;
        // Placed on the same object as the previewer, which is where Awake looks for it.
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("ItemPreviewer");
        auto* previewer = root.AddComponent<ItemPreviewer>();
        previewer->content = row->handle();
        previewer->selectionButton = button->handle<engine::Button>();
        // Created hidden: Show opens it.
    });
}
