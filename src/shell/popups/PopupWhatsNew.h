#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/popups/PopupBase.h"

// What the running version brings; opened by the title's button, or by itself once per edition
// with the edition's reward.
class PopupWhatsNew : public PopupBase {
public:
    // Content lower than this is stretched to it and does not scroll.
    static constexpr float kMinimumContentHeight = 260;

    // The popup and the title's "WhatsNewButton".
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> closeButtonPresent;
    engine::Handle<engine::RectTransform> scrollContent;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::ContentSizeFitter> scrollContentFilter;
    engine::Handle<engine::Animator> lioraAnimator;

    PopupType popupType() const override { return PopupType::PopupWhatsNew; }
    // Parameter 0: the rewards to grant (a list of Reward), when the edition carries them.
    void OnShow(const Parameters& params) override;
    engine::Routine FixScroll();
    engine::Routine DelayBubblePop();
};
