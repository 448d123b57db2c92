/*
 * Shows text labels that callers ask for again each frame, drawing them through pooled text
 * objects under one shared canvas. A draw call finds or makes the host, and the first call of a
 * new frame starts again at slot zero, so text objects are reused rather than created each time.
 * The host's own per-frame update hides all the lines when no label has been placed in the current
 * frame.
 */
#include "engine/ui/ImmediateLabel.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Handle<ImmediateLabel>& Host() {
    static Handle<ImmediateLabel> host;
    return host;
}
}  // namespace

ImmediateLabel* ImmediateLabel::Instance() {
    // An empty handle means there is no host at the moment, so a canvas is built and the handle is
    // pointed at the new component.
    if (ImmediateLabel* host = Host().get()) return host;
    GameObject* canvas = DefaultControls::CreateCanvas("ImmediateLabels");
    GameObject::DontDestroyOnLoad(canvas);
    auto* host = canvas->AddComponent<ImmediateLabel>();
    Host() = host->handle<ImmediateLabel>();
    return host;
}

void ImmediateLabel::Draw(const std::string& text, const LabelStyle& style) { Instance()->Place(text, style); }

std::vector<std::string> ImmediateLabel::Shown() {
    std::vector<std::string> out;
    // Reads the handle directly instead of calling Instance(), so asking for the texts doesn't
    // create a canvas.
    ImmediateLabel* host = Host().get();
    if (!host) return out;
    for (size_t i = 0; i < host->used_; ++i)
        if (Text* t = host->lines_[i].get(); t && t->gameObject().activeSelf()) out.push_back(t->text());
    return out;
}

void ImmediateLabel::Place(const std::string& text, const LabelStyle& style) {
    if (frame_ != Time::frameCount()) {
        frame_ = Time::frameCount();
        used_ = 0;
    }
    // Above every canvas of the game, whatever layers it defined.
    if (auto* canvas = gameObject().GetComponent<Canvas>()) {
        canvas->SetSortingLayerName(SortingLayers::Names().back());
        canvas->SetSortingOrder(std::numeric_limits<int16_t>::max());
    }
    // A slot whose text object is gone is refilled at the same index, which keeps the slots above
    // and below it in order.
    if (used_ == lines_.size() || !lines_[used_].get()) {
        GameObject* line = DefaultControls::CreateText(&gameObject(), "Label" + std::to_string(used_), "", 20);
        auto* t = line->GetComponent<Text>();
        t->SetRaycastTarget(false);
        if (used_ == lines_.size())
            lines_.push_back(t->handle<Text>());
        else
            lines_[used_] = t->handle<Text>();
    }
    Text* t = lines_[used_].get();
    const float height = style.fontSize * 1.4f;
    float top = 0;
    // Sums the heights of the labels already placed this frame: after sizes 20 and 30, the third
    // label starts 28 + 42 = 70 below the top.
    for (size_t i = 0; i < used_; ++i)
        if (Text* above = lines_[i].get()) top += above->fontSize() * 1.4f;
    auto* rt = t->rectTransform();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, -top});
    t->SetText(text);
    t->SetFontSize(style.fontSize);
    t->SetFontStyle(style.fontStyle);
    t->SetColor(style.color);
    t->SetAlignment(style.alignment);
    t->gameObject().SetActive(true);
    ++used_;
}

void ImmediateLabel::HideFrom(size_t index) {
    for (size_t i = index; i < lines_.size(); ++i)
        if (Text* t = lines_[i].get()) t->gameObject().SetActive(false);
}

void ImmediateLabel::Update() {
    // What was drawn for an earlier frame is gone; this frame's own draws stay.
    if (frame_ != Time::frameCount()) {
        used_ = 0;
        HideFrom(0);
    }
}

}  // namespace engine
