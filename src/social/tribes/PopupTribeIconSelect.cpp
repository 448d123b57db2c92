/*
 * Shows the selectable emblems as a grid of buttons and reports the chosen one by its position in
 * the list. Two templates are registered, one for a single emblem row and one for the popup;
 * OnShow instantiates a row per icon and keeps handles to them in selections. A tap runs
 * SelectIcon, which moves the highlight, calls the opener's callback and then starts Close.
 * Closing has two stages when there is an animator: Close plays the out clip, and Hide, bound to
 * an animation event in Awake, removes the popup.
 */
#include "social/tribes/PopupTribeIconSelect.h"

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

void PopupTribeIconSelect::RegisterTemplate() {
    engine::Templates::Register(IconTemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({96, 96});
        auto* ring = root.AddComponent<engine::Image>();
        ring->SetColor(Color::FromRGBA8(255, 214, 90));
        auto* button = root.AddComponent<engine::Button>();
        button->SetTargetGraphic(ring);
        auto* row = root.AddComponent<IconSelection>();
        // The root's own image serves as both the button's target graphic and the selection
        // indicator. The 84-unit picture centred on its 96 units leaves a rim of 6 visible on each
        // side.
        row->selectedIndicator = ring->handle<engine::Image>();
        row->selectionButton = button->handle<engine::Button>();
        row->animationCurve = SerializableAnimationCurve({{0, 0}, {1, 1}});
        engine::GameObject* icon =
            engine::DefaultControls::CreateImage(&root, "Icon", {84, 84}, Color::White());
        engine::PlaceAt(icon, {0.5f, 0.5f}, {84, 84}, {0, 0});
        // The picture covers most of the button, so it is taken out of raycasts and pointer hits
        // land on the ring behind it.
        icon->GetComponent<engine::Image>()->SetRaycastTarget(false);
        row->iconImage = icon->GetComponent<engine::Image>()->handle<engine::Image>();
    });
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeIconSelect>(root);
        PlainPopupPanel look;
        look.size = {480, 380};
        look.colour = engine::Color::FromRGBA8(40, 46, 70);
        look.lines = {{"Title", 30, -45, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("tribe_icon_select_title"));
        engine::GameObject* grid =
            engine::CreatePlaced(parts.panel, "Content", {0.5f, 1}, {440, 220}, {0, -100});
        auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
        // Four columns take 4 * 96 + 3 * 12 = 420 of the 440 units of width, and two rows take 2 *
        // 96 + 12 = 204 of the 220 in height. Check both sums when changing cell size, spacing or
        // column count.
        layout->cellSize = {96, 96};
        layout->spacing = {12, 12};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 4;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        popup->content = grid->handle();
        popup->closeButton =
            PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeIconSelect::Awake() {
    // The event name must match the one raised by the out clip, since Close does not call Hide
    // itself when it has an animator.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void PopupTribeIconSelect::OnShow(const Parameters& params) {
    gameObject().transform().SetLocalPosition({0, 0, -110});
    // Starting at time 0 rewinds the clip, so a popup shown again after its out animation plays
    // its entrance from the beginning.
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* b = closeButton.get())
        Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupTribeIconSelect::Close));
    engine::GameObject* parent = content.get();
    // Rows of an earlier showing go before the parameter is checked, so opening without a callback
    // leaves an empty grid rather than old emblems.
    if (parent)
        for (const auto& child : parent->children()) engine::GameObject::Destroy(child.get());
    selections.clear();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The opener
    // must store exactly a SaveCallback; a bare lambda put into the parameter would not match, and
    // no rows would be built.
    const SaveCallback* callback = params.empty() ? nullptr : std::any_cast<SaveCallback>(&params[0]);
    if (!callback || !parent) return;
    const auto& icons = Tribes::References().GetSelectableIcons(true);
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::GameObject* object = engine::Templates::Instantiate(IconTemplateName, parent);
        auto* row = object ? object->GetComponent<IconSelection>() : nullptr;
        // A row that cannot be made is skipped, but i still advances, so the remaining rows keep
        // the index of their icon in the list.
        if (!row) continue;
        selections.push_back(row->handle<IconSelection>());
        row->Init(
            static_cast<int32_t>(i), icons[i],
            [self = handle<PopupTribeIconSelect>()](IconSelection* chosen) {
                if (PopupTribeIconSelect* popup = self.get()) popup->SelectIcon(chosen);
            },
            false);
    }
    // Copied because callback points into params, which belongs to the caller, while the taps that
    // use it come later.
    saveCallback = *callback;
}

// Deselects any other highlighted row first, so one remains marked. Tapping the row already chosen
// skips that step but still reports its index and closes. The callback runs before Close, while
// the popup is still up.
void PopupTribeIconSelect::SelectIcon(IconSelection* row) {
    if (!row) return;
    for (auto& other : selections)
        if (IconSelection* shown = other.get(); shown && shown != row && shown->IsSelected())
            shown->OnDeselected();
    currentSelectedIndex = row->index;
    row->OnSelected();
    if (saveCallback) saveCallback(row->index);
    Close();
}

void PopupTribeIconSelect::Close() {
    PopupBase::PlaySound("PopupClose");
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void PopupTribeIconSelect::Hide() {
    if (auto* manager = KSingletonePopupController::Instance())
        manager->ClosePopupByTypeReverse(KSingletonePopupController::PopupType::PopupTribesIconSelect);
}
