/*
 * Shows the promotion of another game, either as a popup closed at will or as a forced watch that
 * earns a reward. In the forced case OnShow locks the popup and starts Countdown, which unlocks it
 * and marks the reward as due; ClosePopup then plays the closing animation and runs the reward.
 * The popup goes only when the "Hide" animation event calls Hide, which may also load a scene.
 * Both popups build their panel through one shared helper, whose install button opens the store
 * address and logs the visit.
 */
#include "integrations/KPopupCrosspromotion.h"

#include <any>

#include "analytics/EvCrosspromoInstall.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/UrlOpener.h"
#include "ranking/KArena.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Understands a std::string or a C string only. An empty value, a null C string or another type,
// such as an int 5, gives an empty text.
std::string AnyText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    // Two tests: `literal` is null when the value holds another type, `*literal` when it holds a
    // null C string.
    if (const auto* literal = std::any_cast<const char*>(&value); literal && *literal) return *literal;
    return {};
}

void CloseTop() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

// The action is taken by value because it must live in the coroutine's frame across the wait; a
// reference could outlive the caller's object.
engine::Routine ShowNextFrame(std::function<void()> afterWatchAction) {
    co_await engine::NextFrame();
    // The three parameters are what OnShow needs for a forced watch. The empty first one reads as
    // an empty scene name, so Hide loads nothing afterwards.
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupCrosspromotion, {std::any(), true, afterWatchAction});
}

// The promoted game's picture and its two buttons.
KVisitKumbaButton* BuildPromotion(engine::GameObject* panel) {
    engine::GameObject* art = engine::DefaultControls::CreateImage(panel, "PromoImage", {360, 300},
                                                                   engine::Color::FromRGBA8(250, 180, 70));
    art->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 30});
    engine::GameObject* name = engine::DefaultControls::CreateText(art, "PromoName", KLocalization::Get("crosspromo_game"),
                                                                  34, engine::Color::FromRGBA8(70, 30, 10));
    name->GetComponent<engine::RectTransform>()->SetSizeDelta({340, 80});
    name->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The component sits on the panel and lives with it; it is returned so that the install button
    // can be wired to it.
    return panel->AddComponent<KVisitKumbaButton>();
}

// The panel both promotion popups share: the title, the close button and the install button
// that opens the promoted game's page.
template <class T>
PlainPopupPanel::Parts BuildPromotionPanel(engine::GameObject& root, T& popup) {
    PlainPopupPanel look;
    look.size = {460, 620};
    look.colour = engine::Color::FromRGBA8(40, 96, 132);
    look.lines = {{"Title", 32, -50, 60}};
    // The order counts: the close button is read back as index 0 and the install button as index
    // 1. Their listeners are null here because they are attached later, the close one in OnShow.
    look.buttons = {{"CloseButton", KLocalization::Get("close"), -110, 170, nullptr},
                    {"InstallButton", KLocalization::Get("crosspromo_install"), 110, 170, nullptr}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("crosspromo_title"));
    popup.closeButton = parts.buttons[0];
    KVisitKumbaButton* visit = BuildPromotion(parts.panel);
    // The click holds a handle and not the raw pointer, and checks it each time, as the component
    // may be gone by then.
    parts.buttons[1]->onClick.AddListener([self = visit->handle<KVisitKumbaButton>()] {
        if (auto* v = self.get()) v->VisitShop();
    });
    return parts;
}

}  // namespace

// Runs on the shared runner because no popup exists yet to carry the coroutine. Without a runner
// nothing is shown and the action is never called.
void KPopupCrosspromotion::ShowAsBackupAdvertisement(std::function<void()> afterWatchAction) {
    if (auto* runner = Util::CoroutineRunner::Instance()) runner->StartCoroutine(ShowNextFrame(std::move(afterWatchAction)));
}

void KPopupCrosspromotion::Awake() {
    // Registers the name by which an animation event reaches Hide; without it the closing
    // animation would leave the popup up.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupCrosspromotion::OnShow(const Parameters& param) {
    if (auto* close = closeButton.get())
        Extensions::SetListener(close->onClick, std::function<void()>([self = handle<KPopupCrosspromotion>()] {
                                    if (auto* popup = self.get()) popup->ClosePopup();
                                }));
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (param.empty()) return;
    _sceneToLoad = AnyText(param[0]);
    // With one, two or more than three parameters only the scene name is taken: no callback, no
    // countdown.
    if (param.size() != 3) return;
    // Kept even when the watch is not forced, but then it is not run by this showing, since only
    // Countdown marks the reward as due.
    Extensions::TryGetElementAtIndex(param, 2, _adCallBack);
    bool forced = false;
    if (Extensions::TryGetElementAtIndex(param, 1, forced) && forced) {
        // Set before the countdown starts, so ClosePopup refuses from the first moment. Hiding the
        // button alone would not stop a call from elsewhere.
        _unclosable = true;
        if (auto* close = closeButton.get()) close->gameObject().SetActive(false);
        if (auto* text = xbutton.get()) {
            text->gameObject().SetActive(true);
            text->SetText(std::to_string(_watchTime));
        }
        StartCoroutine(Countdown());
    }
}

// Shows the remaining seconds, then unlocks. With 20 the text runs 20, 19, down to 1, each for a
// second, and the loop ends after the twentieth wait without showing 0.
engine::Routine KPopupCrosspromotion::Countdown() {
    _watchTime = kWatchSeconds;
    for (int32_t counter = 0; counter < _watchTime; ++counter) {
        if (auto* text = xbutton.get()) text->SetText(std::to_string(_watchTime - counter));
        co_await engine::WaitForSeconds(1);
    }
    if (auto* close = closeButton.get()) close->gameObject().SetActive(true);
    if (auto* text = xbutton.get()) text->gameObject().SetActive(false);
    // The reward becomes due only here, after the full wait, in the same step that makes the popup
    // closable.
    _shouldGiveReward = true;
    _unclosable = false;
}

// Only starts the closing: the popup stays until the animation event calls Hide. The reward
// therefore runs while the popup is still on screen.
void KPopupCrosspromotion::ClosePopup() {
    if (_unclosable) return;
    if (auto* a = animator.get()) a->Play("PopupDefault_out", -1, 0);
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Click1", 1, 1);
        audio->PlaySound("PopupClose", 1, 1);
    }
    if (_adCallBack && _shouldGiveReward) {
        // Once: a second tap during the closing animation earns nothing more.
        std::function<void()> reward = std::move(_adCallBack);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
        // comes before the call, so an action that leads back into ClosePopup finds nothing to
        // run.
        _adCallBack = nullptr;
        reward();
    }
}

void KPopupCrosspromotion::Hide() {
    // Copied first because closing may end this popup's life, after which the member must not be
    // read.
    const std::string scene = _sceneToLoad;
    CloseTop();
    // An empty name means stay where the player is. Otherwise KArena has the last word on which
    // scene is loaded.
    if (!scene.empty()) KSceneLoading::LoadScene(KArena::GetSceneToLoad(scene));
}

void KPopupCrosspromotion::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupCrosspromotion>(root);
        const PlainPopupPanel::Parts parts = BuildPromotionPanel(root, *popup);
        // The countdown sits where the close button is.
        engine::GameObject* count = engine::DefaultControls::CreateText(parts.panel, "XButton", "", 36,
                                                                        engine::Color::White());
        auto* countRt = count->GetComponent<engine::RectTransform>();
        countRt->SetAnchors({0.5f, 0}, {0.5f, 0});
        countRt->SetSizeDelta({170, 60});
        countRt->SetAnchoredPosition({-110, 60});
        count->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Inactive until OnShow starts a forced watch and swaps it for the close button.
        count->SetActive(false);
        popup->xbutton = count->GetComponent<engine::Text>()->handle<engine::Text>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void KPopupCrossPromoAnimation::Awake() {
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

// Ignores its parameters, so this variant has no forced watch, reward or scene to load.
void KPopupCrossPromoAnimation::OnShow(const Parameters&) {
    if (auto* close = closeButton.get())
        Extensions::SetListener(close->onClick, std::function<void()>([self = handle<KPopupCrossPromoAnimation>()] {
                                    if (auto* popup = self.get()) popup->HideAnim();
                                }));
    if (auto* a = animator.get()) a->Play("DeepLinkPopupReward_in_Master", -1, 0);
    if (auto* a = imageAnimator.get()) a->Play("DeepLinkRewardItem_in", -1, 0);
}

// Plays both exits and no more; removal waits for the "Hide" event registered in Awake.
void KPopupCrossPromoAnimation::HideAnim() {
    if (auto* a = imageAnimator.get()) a->Play("DeepLinkRewardItem_out", -1, 0);
    if (auto* a = animator.get()) a->Play("DeepLinkPopupReward_out", -1, 0);
}

void KPopupCrossPromoAnimation::Hide() { CloseTop(); }

void KPopupCrossPromoAnimation::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupCrossPromoAnimation>(root);
        const PlainPopupPanel::Parts parts = BuildPromotionPanel(root, *popup);
        // Found by the name BuildPromotion gives the picture. If the names differ, `imageAnimator`
        // stays empty and the picture simply does not animate.
        if (engine::GameObject* art = parts.panel->FindChild("PromoImage"))
            popup->imageAnimator = PopupText::DefaultAnimator(*art, "DeepLinkRewardItem");
        popup->animator = PopupText::DefaultAnimator(root, "DeepLinkPopupReward");
    });
}

std::string KVisitKumbaButton::ShopAddress() {
    return KGameSettings::KumbaPromoTrackingEnabled ? KGameSettings::KumbaPromoTrackingLink()
                                                    : KGameSettings::KumbaStoreUrl();
}

void KVisitKumbaButton::VisitShop() {
    // Read once, so the address logged is the very one opened.
    const std::string address = ShopAddress();
    UrlOpener::OpenUrl(address);
    // Logged after opening, and only if the pipeline exists; the shop opens either way.
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvCrosspromoInstall(address, false, pipeline->GetGroupId("", -1)));
}

void KVisitKumbaButton::OpenLioraUrl() { UrlOpener::OpenUrl(KGameSettings::SocialFacebookURL); }
