/*
 * Keeps a bottle's segments and draws them through one material: the slot colours say what is in
 * it, and "_FillAmount" says how high the liquid stands. Init has to succeed before anything is
 * drawn. Update derives the level from the bottle's tilt unless StartFill has taken it over
 * through myFloat. The pour methods lift the pictures, switch the taps and run the stream, and the
 * finished and pouring flags together decide when taps come back.
 */
#include "colorsort/BottleController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/anim/Tween.h"

namespace ColorSort {

int32_t BottleController::maxFill = 0;

void BottleController::Awake() {
    rotationTransform = &transform();
    transparent = engine::Color::Clear();
    // A negative value means that no fill is running and Update follows the tilt.
    myFloat = -1;
}

void BottleController::Update() {
    engine::Material* m = liquidMaterial();
    if (!m) return;
    if (myFloat >= 0) {
        m->SetFloat("_FillAmount", myFloat);
        return;
    }
    float z = std::fmod(rotationTransform ? rotationTransform->rotation() : 0.f, 360.f);
    if (z < 0) z += 360;
    // The level depends on the tilt alone, since unused slots are transparent: upright gives cos 0
    // = 1, cut to 0.75, 60 degrees gives 0.5, and 90 degrees or more up to 270 gives 0.
    m->SetFloat("_FillAmount", std::clamp(std::cos(z * engine::Mathf::Deg2Rad), 0.f, 0.75f));
}

void BottleController::OnPointerClick(engine::PointerEventData&) {
    if (bottlePressed) bottlePressed(*this);
}

engine::Material* BottleController::liquidMaterial() {
    auto* liquid = bottleLiquid.get();
    return liquid && isInitialized ? &liquid->material() : nullptr;
}

bool BottleController::Init(const std::vector<ColorSegmentPtr>& segments, int32_t vialFill) {
    if (!isInitialized) {
        auto mask = std::find_if(bottleAmounts.begin(), bottleAmounts.end(),
                                 [vialFill](const BottleAmountMask& m) { return m.amount == vialFill; });
        if (mask == bottleAmounts.end()) {
            engine::Log::Error("No config with " + std::to_string(vialFill));
            return false;
        }
        if (auto* liquid = bottleLiquid.get()) {
            liquid->SetSharedMaterial(mask->material);
            liquid->material();
        }
        BottleFillData = *mask;
        maxFill = vialFill;
        // Must be set before Recolor, because liquidMaterial returns null until then and the first
        // colours would be lost.
        isInitialized = true;
    }
    // Reversed so that back() is the top: a file order of red, blue, green is stored as green,
    // blue, red.
    bottleFill.assign(segments.rbegin(), segments.rend());
    Recolor();
    return true;
}

void BottleController::Recolor() {
    oldFill = 0;
    engine::Material* m = liquidMaterial();
    // Runs over the whole capacity, not just the held segments, so slots emptied by a pour or an
    // undo turn transparent.
    for (int32_t i = 0; i < maxFill; ++i) {
        const bool held = static_cast<size_t>(i) < bottleFill.size() && bottleFill[static_cast<size_t>(i)];
        if (held) oldFill += 1;
        if (m)
            m->SetColor("_Color" + std::to_string(i + 1),
                        held ? bottleFill[static_cast<size_t>(i)]->SegmentColor() : transparent);
    }
}

int BottleController::PourClipNumber(int32_t fillAmount) {
    // Three segments left give clip 1 and none left gives clip 4; four left would give 0 and is
    // raised to 1.
    return std::clamp(4 - fillAmount, 1, 4);
}

std::string BottleController::PourClipName(bool left, int32_t fillAmount) {
    return std::string(left ? "Left" : "Right") + "Pour" + std::to_string(PourClipNumber(fillAmount));
}

void BottleController::StartAnimation(int32_t fillAmount, bool left, bool runAnimation) {
    pouring_ = true;
    if (runAnimation)
        if (auto* animator = bottleAnimation.get()) animator->Play(PourClipName(left, fillAmount), -1, 0);
    for (auto& s : sprites)
        if (auto* r = s.get()) r->SetSortingOrder(r->sortingOrder() + kPourLift);
    SetColliderOn(false);
}

void BottleController::EndAnimation(bool /*runAnimation*/) {
    // Without this test a second call would lower the sorting orders below where they began.
    if (!pouring_) return;
    pouring_ = false;
    for (auto& s : sprites)
        if (auto* r = s.get()) r->SetSortingOrder(r->sortingOrder() - kPourLift);
    SetColliderOn(!finished_);
}

void BottleController::AddLine(BottleController& bottleIn, BottleController& bottleOut,
                               const ColorSegment& segment, bool left) {
    auto* stream = lRenderer.get();
    // A pourer standing on the left tips to the right, so the liquid leaves by its right lip.
    engine::GameObject* lip = (left ? bottleOut.rightPour : bottleOut.leftPour).get();
    if (!stream || !lip) return;
    stream->AddLine(*lip, bottleIn.gameObject(), segment);
}

void BottleController::EnableLine() {
    if (StartPour) StartPour();
    if (auto* stream = lRenderer.get()) stream->ActivateLine();
}

void BottleController::DisableLine() {
    if (auto* stream = lRenderer.get()) stream->DisableLine();
}

void BottleController::StartFill() {
    engine::Tween::Kill(this);
    // oldFill still holds the count of the last Recolor, before the new segments came, so it must
    // be read before the next line renews it. One segment held and two received rise from 0.1875
    // to 0.5625.
    myFloat = oldFill * kFillPerSegment;
    Recolor();
    // Written at once, as the new slots are already coloured and would show at the previous level
    // until the next Update.
    if (auto* m = liquidMaterial()) m->SetFloat("_FillAmount", myFloat);
    const float target = static_cast<float>(bottleFill.size()) * kFillPerSegment;
    auto self = handle<BottleController>();
    engine::Tween::Value(myFloat, target, 0.3f,
                         [self](float v) {
                             if (auto* b = self.get()) b->myFloat = v;
                         })
        .SetTarget(this)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (auto* b = self.get()) b->myFloat = -1;
        });
}

void BottleController::FinishBottle() {
    finished_ = true;
    SetColliderOn(false);
}

void BottleController::FinishBottleAnimation() {
    SetColliderOn(false);
    if (auto* animator = bottleAnimation.get()) animator->Play("CorkIn", -1, 0);
}

void BottleController::ReopenBottle() {
    if (!finished_) return;
    finished_ = false;
    // A bottle reopened in the middle of its own pour stays untappable; EndAnimation turns the
    // taps on later.
    SetColliderOn(!pouring_);
    if (auto* animator = bottleAnimation.get()) animator->Play("CorkOut", -1, 0);
}

bool BottleController::IsComplete(int32_t capacity) const {
    // The empty test matters for a capacity of 0, where all_of over nothing would report a
    // complete bottle.
    if (static_cast<int32_t>(bottleFill.size()) != capacity || bottleFill.empty()) return false;
    return std::all_of(bottleFill.begin(), bottleFill.end(),
                       [this](const ColorSegmentPtr& s) { return SameColor(s, bottleFill.front()); });
}

void BottleController::SetColliderOn(bool on) {
    if (auto* c = col.get()) c->SetEnabled(on);
}

}  // namespace ColorSort
