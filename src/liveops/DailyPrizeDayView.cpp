/*
 * Create builds a day's row once and keeps handles to its parts; SetData then refills those same
 * parts for whichever day the row shows, and SetEmpty hides the row. The background has no sprite
 * and the title no text until the first SetData. Creation order matters, since later siblings are
 * drawn over earlier ones: glow, background, then title, cells and check mark.
 */
#include "liveops/DailyPrizeDayView.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"

namespace {

using engine::Color;

engine::SpritePtr Box() { return engine::Sprite::RoundedBox(18); }

// Both anchors sit on one point of the parent, so the position is an offset from that point and
// the size delta is the full size.
void Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}

}  // namespace

void DailyPrizeDayView::SetData(const ViewData& data) {
    // The row may have been hidden by SetEmpty.
    gameObject().SetActive(true);
    if (engine::Text* t = title.get()) {
        // Dark text for today's golden background, white for the darker ones.
        t->SetColor(data.isToday ? Color::FromRGBA8(70, 36, 110) : Color::White());
        t->SetText(data.isToday ? KLocalization::Get("today")
                                : KLocalization::Get("daily_prize_day") + " " + std::to_string(data.day));
    }
    if (engine::Image* b = background.get()) {
        // Today is tested first, so a day flagged as both today and past gets today's look, though
        // its check mark still shows.
        b->SetSprite(data.isToday ? todayBackground : data.isPastDay ? pastBackground : normalBackground);
        b->SetColor(data.isToday ? Color::FromRGBA8(255, 196, 64)
                    : data.isPastDay ? Color::FromRGBA8(120, 150, 128)
                                     : Color::FromRGBA8(104, 78, 168));
    }
    if (engine::GameObject* g = glow.get()) g->SetActive(data.isToday);
    if (engine::GameObject* c = checkMark.get()) c->SetActive(data.isPastDay);
    // The number of cells is fixed: spare ones are hidden, which also clears what a day with more
    // rewards left there, and rewards beyond the last cell are not shown.
    for (size_t i = 0; i < rewardCells.size(); ++i) {
        RewardItem* cell = rewardCells[i].get();
        if (!cell) continue;
        if (i < data.rewards.size())
            cell->Init(data.rewards[i], {}, false, nullptr, data.isPastDay, false);
        else
            cell->Hide();
    }
}

void DailyPrizeDayView::SetEmpty() {
    gameObject().SetActive(false);
}

DailyPrizeDayView* DailyPrizeDayView::Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject* root = engine::GameObject::Create(name, &parent);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    auto* view = root->AddComponent<DailyPrizeDayView>();
    view->todayBackground = Box();
    view->pastBackground = Box();
    view->normalBackground = Box();

    // With 24 added to both dimensions, the glow stands out 12 on each side of the background.
    engine::GameObject* glow = engine::DefaultControls::CreateImage(root, "Glow", {size.x + 24, size.y + 24},
                                                                    Color::FromRGBA8(255, 240, 120, 200));
    glow->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(28));
    // Slicing keeps the rounded corners in shape when the box is stretched to the row's size.
    glow->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    view->glow = glow->handle();
    engine::GameObject* back = engine::DefaultControls::CreateImage(root, "Background", size, Color::White());
    back->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    view->background = back->GetComponent<engine::Image>()->handle<engine::Image>();

    engine::GameObject* text = engine::DefaultControls::CreateText(root, "Title", "", 26, Color::White());
    Place(text, {0, 0.5f}, {100, 0}, {180, 40});
    view->title = text->GetComponent<engine::Text>()->handle<engine::Text>();

    for (size_t i = 0; i < view->rewardCells.size(); ++i) {
        engine::GameObject* cell = engine::Templates::Instantiate(RewardItem::TemplateName, root);
        // The handle of a cell that could not be made stays empty, and SetData skips it.
        if (!cell) continue;
        // Counted from the right end, so the last cell stays at -96 and earlier ones step 90 to
        // the left. With three cells the centres would be -276, -186 and -96, leaving 26 between
        // cells 64 wide.
        Place(cell, {1, 0.5f}, {-96 - 90 * static_cast<float>(view->rewardCells.size() - 1 - i), 0}, {64, 84});
        auto* item = cell->GetComponent<RewardItem>();
        // The count label may be absent from the template; where present it is made white to stand
        // out on the row.
        if (engine::Text* count = item->countText.get()) count->SetColor(Color::White());
        view->rewardCells[i] = item->handle<RewardItem>();
    }

    engine::GameObject* check = engine::DefaultControls::CreateText(root, "CheckMark", "\u2714", 40,
                                                                    Color::FromRGBA8(60, 200, 90));
    // At the right end, clear of the title and the cells.
    Place(check, {1, 0.5f}, {-30, 0}, {40, 48});
    view->checkMark = check->handle();
    return view;
}
