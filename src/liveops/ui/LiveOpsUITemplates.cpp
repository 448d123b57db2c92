/*
 * Builds the event banner and the timed map button in code and registers them, together with the
 * previews and their cells, under their template names. Both builders follow one pattern: a sized
 * root with a rounded picture, child labels from Label, and a component whose handles point at
 * those pieces. The labels are created empty; the banner's are written later by EventBanner and
 * TimerUI.
 */
#include "liveops/ui/LiveOpsUITemplates.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "liveops/previews/ClickRewardPreview.h"
#include "liveops/previews/RewardChestWithPreview.h"
#include "liveops/previews/RewardPreview.h"
#include "liveops/ui/EventBanner.h"
#include "shell/popups/MapTimedIconHandler.h"
#include "shop/OfferRewardItem.h"
#include "shop/RewardItem.h"

namespace {

using engine::Color;
using engine::GameObject;

engine::Text* Label(GameObject* parent, const char* name, float size, engine::Vector2 box,
                    engine::Vector2 at) {
    GameObject* label = engine::DefaultControls::CreateText(parent, name, "", size, Color::White());
    engine::PlaceAt(label, {0.5f, 0.5f}, box, at);
    auto* text = label->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Keeps the text from catching touches meant for the button on the root.
    text->SetRaycastTarget(false);
    return text;
}

void BuildBanner(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({360, 72});
    auto* back = root.AddComponent<engine::Image>();
    back->SetSprite(engine::Sprite::RoundedBox(18));
    back->SetType(engine::Image::Type::Sliced);
    back->SetColor(Color::FromRGBA8(126, 58, 160));
    GameObject* picture = engine::DefaultControls::CreateImage(&root, "Picture", {60, 60}, Color::White());
    // Hung from the left edge: centred 40 in and 60 wide, the picture covers 10 to 70 of the
    // banner's 360.
    engine::PlaceAt(picture, {0, 0.5f}, {60, 60}, {40, 0});
    picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Text* title = Label(&root, "Title", 22, {220, 30}, {30, 14});
    engine::Text* countdown = Label(&root, "Timer", 18, {220, 24}, {30, -16});
    countdown->SetColor(Color::FromRGBA8(255, 226, 120));
    auto* banner = root.AddComponent<EventBanner>();
    banner->image = picture->GetComponent<engine::Image>()->handle<engine::Image>();
    banner->title = title->handle<engine::Text>();
    // TimerUI sits on the text's own object. Its hurryAnimation stays unset, so StartTicking skips
    // the hurry step.
    auto* timer = countdown->gameObject().AddComponent<TimerUI>();
    timer->text = countdown->handle<engine::Text>();
    banner->timer = timer->handle<TimerUI>();
    banner->button = root.AddComponent<engine::Button>()->handle<engine::Button>();
}

void BuildMapButton(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({84, 84});
    auto* picture = root.AddComponent<engine::Image>();
    picture->SetSprite(engine::Sprite::RoundedBox(16));
    picture->SetType(engine::Image::Type::Sliced);
    picture->SetColor(Color::FromRGBA8(126, 58, 160));
    auto* icon = root.AddComponent<MapTimedIconHandler>();
    icon->selectionButton = root.AddComponent<engine::Button>()->handle<engine::Button>();
    // The button reaches 42 below its centre; centred at -54 and 22 high, the label starts at -43,
    // just under it.
    engine::Text* timer = Label(&root, "Timer", 15, {96, 22}, {0, -54});
    icon->timerText = timer->handle<engine::Text>();
}

}  // namespace

void LiveOpsUITemplates::Register() {
    engine::Templates::Register(EventBanner::TemplateName, BuildBanner);
    engine::Templates::Register(EventMapButton, BuildMapButton);
    // The previews instantiate their cells by these two template names unless told otherwise, so
    // both must be registered before a preview is filled.
    RewardItem::RegisterTemplate();
    OfferRewardItem::RegisterTemplate();
    RewardPreview::RegisterTemplate();
    ClickRewardPreview::RegisterTemplate();
    RewardChestWithPreview::RegisterTemplate();
}
