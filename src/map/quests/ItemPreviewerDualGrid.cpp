/*
 * Shows a list of rewards in a bubble with two rows and builds the template for that bubble. The
 * template creates both rows and stores handles to them, which the show and clear steps later
 * read. Showing adds items without removing earlier ones, so the content has to be cleared before
 * a new list is shown.
 */
#include "map/quests/ItemPreviewerDualGrid.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

void ItemPreviewerDualGrid::ShowItems(bool showCount) {
    IRewardPreviewable* previewable = CurrentPreviewable();
    if (!previewable) return;
    const std::vector<Reward> rewards = previewable->Rewards();
    // The second row is shown only if something goes in it: three rewards leave it hidden, while
    // five put indexes 0 to 2 in the first row and 3 and 4 in this one.
    if (auto* second = secondContent.get()) second->SetActive(rewards.size() > kFirstRowCount);
    for (size_t i = 0; i < rewards.size(); ++i)
        AddItem(rewards[i], i < kFirstRowCount ? content.get() : secondContent.get(), showCount);
}

void ItemPreviewerDualGrid::ClearContent() {
    // The second row is declared in this class, so it is emptied here before the base class does
    // its own clearing.
    if (auto* second = secondContent.get())
        for (const auto& child : second->children()) engine::GameObject::Destroy(child.get());
    ItemPreviewer::ClearContent();
}

void ItemPreviewerDualGrid::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({300, 200});
        auto* panel = root.AddComponent<engine::Image>();
        panel->SetColor(Color{1, 0.97f, 0.88f, 1});
        auto* button = root.AddComponent<engine::Button>();
        button->SetTargetGraphic(panel);
        // Two rows of 90 and the spacing of 6 take 186 of the panel's 200 height.
        auto* column = root.AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 6;
        column->childForceExpandHeight = false;
        auto row = [&root](const char* name) {
            engine::GameObject* o = engine::GameObject::Create(name, &root);
            o->AddComponent<engine::RectTransform>()->SetSizeDelta({280, 90});
            auto* layout = o->AddComponent<engine::HorizontalLayoutGroup>();
            layout->spacing = 8;
            layout->childForceExpandWidth = false;
            return o;
        };
        engine::GameObject* first = row("Content");
        engine::GameObject* second = row("SecondContent");
        // Starts hidden; ShowItems decides on each call whether it is needed.
        second->SetActive(false);
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("ItemPreviewer");
        auto* previewer = root.AddComponent<ItemPreviewerDualGrid>();
        previewer->content = first->handle();
        previewer->secondContent = second->handle();
        previewer->selectionButton = button->handle<engine::Button>();
    });
}
