/*
 * Builds and runs a modal speech bubble that steps through a list of localised pages.
 * RegisterTemplate assembles the object tree and hands its parts to the popup as handles; OnShow
 * then takes the data, offers the background to the home screen through a notification and shows
 * the first page. Each click moves _dialogueIterator on, until the last one runs the completion
 * callback and starts closing. As the background may end up under another parent, the popup
 * switches it on and off, animates it and destroys it itself.
 */
#include "shell/popups/HomescreenDialoguePopup.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/messages/HomescreenDialogueBackgroundChangeParentMessage.h"

namespace {

// Adds an animator only if its controller loads; otherwise the component is removed again and the
// handle is empty. Code that later finds no animator takes that as having no timelines, as Close
// does.
engine::Handle<engine::Animator> AnimatorWith(engine::GameObject& object, const std::string& controller) {
    auto* animator = object.AddComponent<engine::Animator>();
    if (animator->LoadController(controller)) return animator->handle<engine::Animator>();
    engine::GameObject::Destroy(animator);
    return {};
}

// Above the home screen's play button, which the next onboarding step points at.
constexpr float kBubbleY = 600;

// Walks up the parents from the object, which itself counts as inside when it is the root. A null
// object is inside nothing.
bool IsInside(const engine::GameObject* object, const engine::GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

}  // namespace

void HomescreenDialoguePopup::RegisterTemplate() {
    engine::Templates::Register("HomescreenDialoguePopup", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Stretch();
        // Before the popup, which finds it when it first opens.
        AnimatorWith(root, "HomescreenDialoguePopup");
        auto* popup = root.AddComponent<HomescreenDialoguePopup>();

        // The background the home screen takes in: the screen dimmed, and the speaker's portrait.
        engine::GameObject* background =
            engine::DefaultControls::CreatePanel(&root, "DialogueBackground", engine::Color{0.05f, 0.03f, 0.12f, 0.6f});
        background->AddComponent<engine::CanvasGroup>();
        // The dimmed panel is decoration that can end up in the home screen's tree, so it must not
        // catch taps there; the portrait and its frame are set the same way.
        background->GetComponent<engine::Image>()->SetRaycastTarget(false);
        engine::GameObject* portrait = engine::DefaultControls::CreateImage(background, "Portrait", {150, 150},
                                                                            engine::Color::FromRGBA8(255, 196, 120));
        portrait->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        portrait->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* portraitRt = portrait->GetComponent<engine::RectTransform>();
        portraitRt->SetAnchors({0.5f, 0}, {0.5f, 0});
        // Both the portrait and the bubble hang from the middle of the bottom edge, so this puts
        // the portrait 170 above the bubble's own position, at 770, and to its left.
        portraitRt->SetAnchoredPosition({-150, kBubbleY + 170});
        engine::GameObject* frame = engine::DefaultControls::CreateImage(portrait, "Frame", {160, 160},
                                                                         engine::Color::FromRGBA8(250, 244, 228));
        frame->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Ring(0.08f));
        frame->GetComponent<engine::Image>()->SetRaycastTarget(false);
        // A handle to the object itself, not a lookup by name under the popup, still finds the
        // background after it has moved to another parent.
        popup->backgroundRoot = background->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        popup->backgroundAnimator = AnimatorWith(*background, "HomescreenDialogueBackground");

        // The dialogue is modal: a tap beside the bubble reaches nothing below it.
        engine::DefaultControls::CreatePanel(&root, "Blocker", engine::Color{0, 0, 0, 0.01f});

        // The speech bubble; a click anywhere on it turns the page.
        engine::GameObject* panel = engine::DefaultControls::CreateButton(&root, "Panel", "", {480, 230});
        panel->GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(250, 244, 228));
        auto* panelRt = panel->GetComponent<engine::RectTransform>();
        panelRt->SetAnchors({0.5f, 0}, {0.5f, 0});
        panelRt->SetAnchoredPosition({0, kBubbleY});
        // The button comes with a label of its own, which would sit beside the dialogue text made
        // next.
        if (engine::GameObject* label = panel->FindChild("Text")) engine::GameObject::Destroy(label);
        engine::GameObject* text = engine::DefaultControls::CreateText(panel, "DialogueText", "", 26,
                                                                       engine::Color::FromRGBA8(60, 40, 70));
        auto* textRt = text->GetComponent<engine::RectTransform>();
        textRt->Stretch();
        // The margins leave 424 by 166 of the 480 by 230 bubble for text, with the wider one at
        // the bottom, where the arrow sits.
        textRt->SetOffsetMin({28, 40});
        textRt->SetOffsetMax({-28, -24});
        text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        popup->dialogueText = text->GetComponent<engine::Text>()->handle<engine::Text>();
        engine::GameObject* arrow = engine::DefaultControls::CreateImage(panel, "MoreTextArrow", {26, 26},
                                                                         engine::Color::FromRGBA8(200, 90, 60));
        // A click on the arrow is meant for the bubble beneath it.
        arrow->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* arrowRt = arrow->GetComponent<engine::RectTransform>();
        arrowRt->SetAnchors({1, 0}, {1, 0});
        arrowRt->SetAnchoredPosition({-34, 30});
        arrow->transform().SetLocalRotation(45);
        popup->moreTextArrow = arrow->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->continueButton = panel->GetComponent<engine::Button>()->handle<engine::Button>();
    });
}

void HomescreenDialoguePopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (!Extensions::TryGetElementAtIndex(params, 0, _data))
        throw std::invalid_argument("HomescreenDialoguePopup: parameter 0 is not the dialogue's data");
    // Both checks come before Initialize, so a show that fails has neither notified the home
    // screen nor added a click listener.
    if (_data.Dialogues.empty()) throw std::out_of_range("HomescreenDialoguePopup: the dialogue has no page");
    Initialize();
}

// Offers the background, wires the button, then shows page 0. The message goes out even when the
// background is gone, with an empty handle in it.
void HomescreenDialoguePopup::Initialize() {
    engine::Handle<engine::GameObject> background;
    if (auto* rt = backgroundRoot.get()) background = rt->gameObject().handle();
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::HomescreenDialogueBackgroundChangeParentMessage(background));
    // The listener keeps a handle instead of a plain pointer, so a click that arrives after the
    // popup is destroyed finds nothing and does nothing.
    if (auto* b = continueButton.get())
        b->onClick.AddListener([self = handle<HomescreenDialoguePopup>()] {
            if (HomescreenDialoguePopup* popup = self.get()) popup->OnContinueButtonClick();
        });
    ShowDialogue();
}

// Shows the page at _dialogueIterator and does nothing past the end. The arrow tells that more
// follows: with three pages it is on for 0 and 1 and off for 2.
void HomescreenDialoguePopup::ShowDialogue() {
    const auto pages = static_cast<int>(_data.Dialogues.size());
    if (_dialogueIterator >= pages) return;
    if (auto* t = dialogueText.get()) t->SetText(KLocalization::Get(_data.Dialogues[static_cast<size_t>(_dialogueIterator)]));
    if (auto* arrow = moreTextArrow.get()) arrow->SetEnabled(_dialogueIterator < pages - 1);
}

void HomescreenDialoguePopup::OnContinueButtonClick() {
    // A click during the closing animation would complete the dialogue a second time.
    if (isClosing) return;
    // With two pages the first click gives 1 and shows the second page; the next gives 2, which is
    // past the end, so the dialogue completes.
    ++_dialogueIterator;
    if (_dialogueIterator < static_cast<int>(_data.Dialogues.size())) {
        ShowDialogue();
        PlayClosePopupSound();
        return;
    }
    // Runs while isClosing is still false. If the callback closes the popup itself, the Close
    // below returns at its first check.
    if (_data.OnComplete) _data.OnComplete();
    Close();
}

void HomescreenDialoguePopup::SetContinueInteractable(bool interactable) {
    if (auto* b = continueButton.get()) b->SetInteractable(interactable);
}

engine::Animator* HomescreenDialoguePopup::OwnAnimator() { return BaseAnimator(); }

void HomescreenDialoguePopup::Open() {
    if (auto* a = backgroundAnimator.get()) a->SetTrigger(_openTriggerHash);
    if (auto* a = OwnAnimator()) a->SetTrigger(_openTriggerHash);
}

void HomescreenDialoguePopup::Close() {
    // Completing the last page and the back key may both ask.
    if (isClosing) return;
    // Set before the triggers and the sound, so that a further call to Close or a further click is
    // ignored from here on.
    isClosing = true;
    if (auto* a = backgroundAnimator.get()) a->SetTrigger(_closeTriggerHash);
    PlayClosePopupSound();
    // Without its timelines no closing animation ends it: it goes at once rather than never.
    if (auto* a = OwnAnimator()) {
        a->SetTrigger(_closeTriggerHash);
    } else {
        Hide();
    }
}

void HomescreenDialoguePopup::OnEnable() {
    PopupBase::OnEnable();
    // Once the background has another parent it no longer follows the popup's active state, so it
    // is switched on here and off in OnDisable.
    if (auto* rt = backgroundRoot.get()) rt->gameObject().SetActive(true);
    if (auto* a = backgroundAnimator.get()) a->SetTrigger(_openTriggerHash);
}

void HomescreenDialoguePopup::OnDisable() {
    PopupBase::OnDisable();
    if (auto* rt = backgroundRoot.get()) rt->gameObject().SetActive(false);
}

// The background no longer sits under the popup once the home screen has taken it in.
void HomescreenDialoguePopup::OnDestroy() {
    auto* rt = backgroundRoot.get();
    // A background still inside the popup goes down with the popup's own tree; only one that has
    // moved out would outlive it and has to be destroyed here.
    if (rt && !IsInside(&rt->gameObject(), gameObject())) engine::GameObject::Destroy(&rt->gameObject());
}
