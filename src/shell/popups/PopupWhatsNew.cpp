/*
 * Shows the news after an update in a scrolling panel and hands over any reward passed as the
 * first parameter. The template builds the panel, the scrolling text and a character whose speech
 * bubble starts out invisible; it also registers a separate button template. OnShow deals with the
 * reward and reports the opening to analytics, then starts two independent routines: one adjusts
 * the scroll area once the layout is known, the other pops the bubble after a short delay.
 */
#include "shell/popups/PopupWhatsNew.h"

#include <string>
#include <vector>

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shop/KShopController.h"

namespace {

// Seconds between the popup being shown and its bubble appearing.
constexpr float kBubbleDelaySeconds = 0.25f;

// A template of its own, registered along with the popup's, so the button can be created without
// the popup.
void RegisterButton() {
    engine::Templates::Register("WhatsNewButton", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({150, 64});
        root.AddComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(255, 196, 40));
        auto* button = root.AddComponent<engine::Button>();
        // The button's visual states act on this image, so the image has to be added first.
        button->SetTargetGraphic(root.GetComponent<engine::Image>());
        engine::GameObject* label =
            engine::DefaultControls::CreateText(&root, "Text", KLocalization::Get("whats_new_button"), 26,
                                                engine::Color::FromRGBA8(60, 30, 10));
        label->GetComponent<engine::RectTransform>()->Stretch();
        label->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    });
}

}  // namespace

void PopupWhatsNew::RegisterTemplate() {
    RegisterButton();
    engine::Templates::Register("PopupWhatsNew", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupWhatsNew>(root);
        PlainPopupPanel look;
        look.size = {470, 560};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 34, -60, 60}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("whats_new_title"));

        engine::GameObject* scroll = engine::DefaultControls::CreateScrollView(parts.panel, "Scroll", {400, 260});
        scroll->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 5});
        engine::GameObject* content = scroll->FindChild("Viewport/Content");
        // The text's own height makes the content's.
        content->GetComponent<engine::VerticalLayoutGroup>()->childControlHeight = true;
        engine::GameObject* text =
            engine::DefaultControls::CreateText(content, "Text", KLocalization::Get("whats_new_text"), 24);
        // Lets long text run past its box instead of being cut, since the scroll view is there to
        // reveal the rest.
        text->GetComponent<engine::Text>()->SetVerticalOverflow(engine::Text::VerticalWrapMode::Overflow);
        popup->scrollRect = scroll->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
        popup->scrollContent = content->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        popup->scrollContentFilter =
            content->GetComponent<engine::ContentSizeFitter>()->handle<engine::ContentSizeFitter>();

        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        engine::GameObject* present =
            engine::DefaultControls::CreateImage(close, "Present", {34, 34}, engine::Color::FromRGBA8(230, 60, 90));
        present->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-30, -30});
        // Stays hidden unless OnShow receives a reward.
        present->SetActive(false);
        popup->closeButtonPresent = present->handle();

        // The heroine with the bubble she pops a moment after the popup opens.
        engine::GameObject* liora =
            engine::DefaultControls::CreateImage(parts.panel, "Liora", {110, 110}, engine::Color::FromRGBA8(250, 170, 120));
        auto* lioraRt = liora->GetComponent<engine::RectTransform>();
        // Anchored to the panel's lower left corner, so the offset is measured from there. The
        // bubble is her child and moves with her.
        lioraRt->SetAnchors({0, 0}, {0, 0});
        lioraRt->SetAnchoredPosition({70, 75});
        engine::GameObject* bubble =
            engine::DefaultControls::CreateImage(liora, "Bubble", {150, 60}, engine::Color::White());
        bubble->GetComponent<engine::RectTransform>()->SetAnchoredPosition({150, 0});
        engine::DefaultControls::CreateText(bubble, "Text", KLocalization::Get("whats_new_button"), 24,
                                            engine::Color::FromRGBA8(46, 52, 78))
            ->GetComponent<engine::RectTransform>()
            ->Stretch();
        // Zero width and height keep the bubble out of sight until its timeline scales it up.
        bubble->transform().SetLocalScale({0, 0, 1});
        auto* animator = liora->AddComponent<engine::Animator>();
        animator->LoadController("WhatsNewLiora");
        popup->lioraAnimator = animator->handle<engine::Animator>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupWhatsNew::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    std::vector<Reward> rewards;
    // True when the first parameter holds a list with at least one reward. A missing parameter or
    // an empty list shows the news alone, and analytics is told which case it was.
    const bool withReward = Extensions::TryGetElementAtIndex(params, 0, rewards) && !rewards.empty();
    if (withReward) {
        if (auto* present = closeButtonPresent.get()) present->SetActive(true);
        // The thank-you popup is queued for later rather than opened over this one.
        if (auto* manager = KSingletonePopupController::Instance())
            manager->ShowPopupLater(PopupType::PopupDeepLinkReward,
                                    {rewards, false, std::string("fupdate_thank_you_for_updating")});
        // The claim happens at once and outside the check for the popup controller, so the reward
        // depends neither on that controller nor on the player reaching the second popup.
        KShopController::ClaimRewards(rewards, "WhatsNewReward", "WhatsNewReward");
    }
    if (auto* hub = KAnalyticsController::Instance()) hub->WhatsNewPopupOpen(false, withReward);
    StartCoroutine(FixScroll());
    StartCoroutine(DelayBubblePop());
}

// The text's height is unknown until the layout has run, so measuring waits for the end of the
// frame. The handles are read after that wait, since the popup may have gone in the meantime.
engine::Routine PopupWhatsNew::FixScroll() {
    co_await engine::EndOfFrame();
    // Measured as laid out, whether or not anything was drawn this frame.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* content = scrollContent.get();
    engine::ScrollRect* scroll = scrollRect.get();
    if (!content || !scroll) co_return;
    if (content->rect().height < kMinimumContentHeight) {
        // The fitter goes off first, otherwise it would size the content to its text again and
        // undo the height set next.
        if (auto* fitter = scrollContentFilter.get()) fitter->SetEnabled(false);
        content->SetSizeDelta({content->sizeDelta().x, kMinimumContentHeight});
        // The scroll view stays enabled for one more frame so that it can take up the new height,
        // and is then switched off because short text needs no scrolling. Its handle is read
        // afresh, as the earlier pointer may not have outlived the wait.
        co_await engine::EndOfFrame();
        if (engine::ScrollRect* still = scrollRect.get()) still->SetEnabled(false);
    } else {
        scroll->SetNormalizedPosition({0, 0});
    }
}

// Plays the bubble's timeline from the start on layer 1, apart from whatever layer 0 is playing.
// If the popup is gone by the end of the delay, the empty handle makes this do nothing.
engine::Routine PopupWhatsNew::DelayBubblePop() {
    co_await engine::WaitForSeconds(kBubbleDelaySeconds);
    if (engine::Animator* animator = lioraAnimator.get()) animator->Play("WhatsNewBubbleIn", 1, 0);
}
