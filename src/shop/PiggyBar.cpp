/*
 * Draws a progress bar and, as a separate component on the same object, a glow that can grow over
 * time. Both use a horizontally filled image inset in the track, and both keep their value between
 * 0 and 1. The bar has to be created before the glow, which looks up the bar's text by name to
 * place itself beneath it.
 */
#include "shop/PiggyBar.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::GameObject;
using engine::Image;

namespace {

Image* FilledImage(GameObject* parent, const std::string& name, Color colour, float inset) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rt = object->AddComponent<engine::RectTransform>();
    rt->Stretch();
    // The image stretches with its parent, so a negative size delta shrinks it: an inset of 4
    // takes 8 off the width and height, 4 on each side.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    auto* image = object->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    image->SetFillAmount(0);
    image->SetColor(colour);
    return image;
}

}  // namespace

PiggyBar* PiggyBar::Create(GameObject* parent, const std::string& name, engine::Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    engine::PlaceAt(object, {0.5f, 0.5f}, size, {0, 0});
    auto* track = object->AddComponent<Image>();
    track->SetSprite(engine::Sprite::RoundedBox(12));
    track->SetType(Image::Type::Sliced);
    track->SetColor(Color::FromRGBA8(20, 28, 24));
    auto* bar = object->AddComponent<PiggyBar>();
    bar->fill = FilledImage(object, "Fill", Color::FromRGBA8(236, 178, 44), 4)->handle<Image>();
    // Created after the fill so that it is drawn on top. PiggyFill::Create finds it by the name
    // "Text", so the two must stay in step.
    GameObject* text = GameObject::Create("Text", object);
    text->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = text->AddComponent<engine::Text>();
    label->SetFontSize(size.y * 0.6f);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    bar->label = label->handle<engine::Text>();
    return bar;
}

void PiggyBar::SetPiggyBarValue(float fraction, const std::string& text) {
    value_ = std::clamp(fraction, 0.f, 1.f);
    if (Image* image = fill.get()) image->SetFillAmount(value_);
    if (engine::Text* t = label.get()) t->SetText(text);
}

PiggyFill* PiggyFill::Create(GameObject* bar) {
    auto* glow = FilledImage(bar, "Glow", Color{1, 0.93f, 0.6f, 0.55f}, 4);
    // Under the text, over the bar's own fill.
    if (GameObject* text = bar->FindChild("Text")) glow->gameObject().SetSiblingIndex(text->GetSiblingIndex());
    auto* widget = bar->AddComponent<PiggyFill>();
    widget->fill = glow->handle<Image>();
    return widget;
}

void PiggyFill::SetPiggyFillValue(float fraction) {
    // A running move would overwrite the new value on its next frame, so it is stopped first.
    move_.Stop();
    value_ = std::clamp(fraction, 0.f, 1.f);
    if (Image* image = fill.get()) image->SetFillAmount(value_);
}

void PiggyFill::SetSmoothPiggyFillValue(float from, float to, float speed) {
    // Also ends an earlier run, so at most one move changes the value.
    SetPiggyFillValue(from);
    if (speed <= 0) {
        SetPiggyFillValue(to);
        return;
    }
    move_ = StartCoroutine(Move(std::clamp(to, 0.f, 1.f), speed));
}

engine::Routine PiggyFill::Move(float to, float speed) {
    // min and max land exactly on the target, so the comparison of floats does end the loop. From
    // 0.2 to 0.5 at speed 0.5 with frames of 0.25 s, the step is 0.125: 0.325, 0.45, then 0.5.
    while (value_ != to) {
        co_await engine::NextFrame();
        const float step = speed * engine::Time::deltaTime();
        value_ = value_ < to ? std::min(to, value_ + step) : std::max(to, value_ - step);
        if (Image* image = fill.get()) image->SetFillAmount(value_);
    }
}
