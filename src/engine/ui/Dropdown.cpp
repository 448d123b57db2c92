/*
 * Keeps a list of option strings and a chosen index, and builds the popup list anew each time it
 * opens. A click on the control toggles the popup; a click on an item closes it and passes the
 * item's index through Set, which updates the caption and then the listeners. The popup is a child
 * of the control with its own canvas, and the handle to it doubles as the open state. The caption
 * text is also held by handle, so a dropdown without one still works.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::ClearOptions() {
    options_.clear();
    // The choice goes back to the first index without a notification, even if it was another one
    // before.
    value_ = 0;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshCaption();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    const int last = static_cast<int>(options_.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0. Without options `last` is -1, and the
    // inner max keeps the upper bound at 0, since std::clamp needs a low bound that is not above
    // the high one.
    const int clamped = std::clamp(index, 0, std::max(0, last));
    const bool changed = clamped != value_;
    value_ = clamped;
    // Runs before the listeners are called, so they find the new value and caption in place. It
    // also runs when the index is unchanged.
    RefreshCaption();
    if (changed && notify) onValueChanged.Invoke(value_);
}

std::string Dropdown::captionText() const {
    // An empty list still has the value 0, which this test catches before the list is indexed.
    if (value_ < 0 || value_ >= static_cast<int>(options_.size())) return "";
    return options_[static_cast<size_t>(value_)];
}

void Dropdown::SetCaptionText(Text* caption) {
    caption_ = caption ? caption->handle<Text>() : Handle<Text>();
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (Text* t = caption_.get()) t->SetText(captionText());
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    const float height = 36;
    const float total = height * static_cast<float>(options_.size());
    GameObject* list = GameObject::Create("List", &gameObject());
    auto* rt = list->AddComponent<RectTransform>();
    // Anchored along the control's bottom edge with the pivot at the top, so the list hangs down
    // from it at the same width.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 1});
    // A list longer than the room below the control scrolls inside that room, so that every
    // option can be reached on the screen.
    const float room = RoomBelow();
    // Ten options need 360. With room for 200 the list scrolls and is cut to 180, five whole rows;
    // with room for less than three rows (108) it keeps its full height and does not scroll.
    // Infinite room from RoomBelow also means no scrolling, so the floor below works on a finite
    // number.
    const bool scrolls = total > room && room >= 3 * height;
    rt->SetSizeDelta({0, scrolls ? std::floor(room / height) * height : total});
    rt->SetAnchoredPosition({0, 0});
    list->AddComponent<Image>()->SetColor(Color{0.15f, 0.15f, 0.18f, 0.95f});
    GameObject* items = list;
    if (scrolls) {
        GameObject* viewport = GameObject::Create("Viewport", list);
        auto* viewRt = viewport->AddComponent<RectTransform>();
        viewRt->Stretch();
        viewport->AddComponent<Image>()->SetColor(Color{1, 1, 1, 0.01f});
        viewport->AddComponent<Mask>()->showMaskGraphic = false;
        items = GameObject::Create("Content", viewport);
        auto* contentRt = items->AddComponent<RectTransform>();
        contentRt->SetAnchors({0, 1}, {1, 1});
        contentRt->SetPivot({0.5f, 1});
        contentRt->SetSizeDelta({0, total});
        contentRt->SetAnchoredPosition({0, 0});
        auto* scroll = list->AddComponent<ScrollRect>();
        scroll->SetViewport(viewRt);
        scroll->SetContent(contentRt);
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->scrollSensitivity = height;
    }
    // Drawn over the controls that follow this one.
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    // The search starts at the control, not at the list, so it does not find the canvas just
    // added. That canvas gets no GraphicRaycaster; EventSystem::RaycastAll then falls back to the
    // root canvas's one.
    if (Canvas* root = gameObject().GetComponentInParent<Canvas>()) {
        canvas->SetSortingLayerName(root->rootCanvas()->sortingLayerName());
        canvas->SetSortingOrder(root->effectiveSortingOrder() + 1);
    }
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = DefaultControls::CreateButton(items, "Item " + std::to_string(i), options_[i], {0, height - 2});
        auto* itemRt = item->GetComponent<RectTransform>();
        itemRt->SetAnchors({0, 1}, {1, 1});
        itemRt->SetPivot({0.5f, 1});
        // Rows are 36 apart and buttons 34 high, leaving a gap of 2; item 3 starts at -108.
        itemRt->SetAnchoredPosition({0, -height * static_cast<float>(i)});
        const int index = static_cast<int>(i);
        // The listener holds a handle rather than `this`, so it does nothing once the dropdown is
        // gone. Hiding first means that onValueChanged listeners see a closed list.
        item->GetComponent<Button>()->onClick.AddListener([self = handle<Dropdown>(), index] {
            if (Dropdown* d = self.get()) {
                d->Hide();
                d->SetValue(index);
            }
        });
    }
    list_ = list->handle();
}

float Dropdown::RoomBelow() {
    auto* own = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    auto* screen = canvas ? canvas->rootCanvas()->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!own || !screen) return std::numeric_limits<float>::infinity();
    Vector3 mine[4], whole[4];
    own->GetWorldCorners(mine);
    screen->GetWorldCorners(whole);
    // In the control's own units, whatever the canvas's scale.
    const float worldHeight = mine[1].y - mine[0].y;
    const float localHeight = own->rect().height;
    if (worldHeight <= 0 || localHeight <= 0) return std::numeric_limits<float>::infinity();
    // World distance is turned into local units by the control's own ratio: 300 below a control
    // that is 80 high in the world and 40 locally gives 150. A control below the screen's bottom
    // gives 0.
    return std::max(0.0f, (mine[0].y - whole[0].y) * localHeight / worldHeight);
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) GameObject::Destroy(list);
    list_ = {};
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    // Without this the list, a child of the control, would still count as open when the control is
    // enabled again.
    Hide();
    Selectable::OnDisable();
}

GameObject* Dropdown::Create(GameObject* parent, const std::string& name, float width, float height) {
    GameObject* o = GameObject::Create(name, parent);
    Build(*o, width, height);
    return o;
}

Dropdown* Dropdown::Build(GameObject& root, float width, float height) {
    GameObject* o = &root;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({width, height});
    auto* box = o->AddComponent<Image>();
    box->SetSprite(Sprite::RoundedBox(12));
    box->SetType(Image::Type::Sliced);
    GameObject* label = DefaultControls::CreateText(o, "Label", "", 18, Color{0.1f, 0.1f, 0.1f, 1});
    auto* labelRt = label->GetComponent<RectTransform>();
    labelRt->Stretch();
    labelRt->SetOffsetMin({10, 0});
    // Keeps the caption clear of the arrow, which takes the 28 units at the right edge.
    labelRt->SetOffsetMax({-30, 0});
    auto* caption = label->GetComponent<Text>();
    caption->SetAlignment(TextAnchor::MiddleLeft);
    caption->SetRaycastTarget(false);
    GameObject* arrow = DefaultControls::CreateText(o, "Arrow", "v", 18, Color{0.1f, 0.1f, 0.1f, 1});
    auto* arrowRt = arrow->GetComponent<RectTransform>();
    arrowRt->SetAnchors({1, 0}, {1, 1});
    arrowRt->SetPivot({1, 0.5f});
    arrowRt->SetSizeDelta({28, 0});
    arrowRt->SetAnchoredPosition({0, 0});
    arrow->GetComponent<Text>()->SetRaycastTarget(false);
    auto* dropdown = o->AddComponent<Dropdown>();
    dropdown->SetTargetGraphic(o->GetComponent<Image>());
    dropdown->SetCaptionText(caption);
    return dropdown;
}

}  // namespace engine
