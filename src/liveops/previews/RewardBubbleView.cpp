/*
 * Assembles the bubble that both kinds of preview share: a rounded panel with a tail, a row for
 * cells and an animator. The caller picks the controller and gets back bare pointers to the panel
 * and the row, which the previews turn into handles. The row is returned empty; the previews'
 * Initialize methods fill it.
 */
#include "liveops/previews/RewardBubbleView.h"

#include "engine/anim/Animator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

RewardBubbleView RewardBubbleView::Build(engine::GameObject& owner, const std::string& controller) {
    using engine::Color;
    RewardBubbleView view;
    view.bubble =
        engine::DefaultControls::CreateImage(&owner, "Bubble", {260, 120}, Color{1, 0.97f, 0.88f, 1});
    view.bubble->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(14));
    view.bubble->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    auto* rect = view.bubble->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({0, 120});
    // The bubble never takes the press that opened it.
    view.bubble->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* tail =
        engine::DefaultControls::CreateImage(view.bubble, "Tail", {24, 24}, Color{1, 0.97f, 0.88f, 1});
    // The panel is 120 high, so its lower edge lies at -60; centred 6 below that, the turned
    // square sticks out as a point.
    tail->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -66});
    tail->transform().SetLocalRotation(45);
    tail->GetComponent<engine::Image>()->SetRaycastTarget(false);

    view.rewards = engine::GameObject::Create("Rewards", view.bubble);
    // Leaves a margin of 10 on every side of the 260 by 120 panel.
    view.rewards->AddComponent<engine::RectTransform>()->SetSizeDelta({240, 100});
    auto* row = view.rewards->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = engine::TextAnchor::MiddleCenter;

    auto* animator = view.bubble->AddComponent<engine::Animator>();
    animator->LoadController(controller);
    return view;
}
