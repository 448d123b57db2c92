/*
 * Drives a bubble through opening, closing and hiding. ShowNormal waits for a press of the button
 * and ShowTimedBubble for a timer, and both ways end in ScaleOut. ScaleOut marks the bubble as
 * closing, plays the closing animation and starts Disable, which switches the object off after the
 * clip's length. OnDisable then clears the mark, so the next showing can open again.
 */
#include "shell/ui/TutorialBubble.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

void TutorialBubble::ScaleIn() {
    if (!isClosing_) {
        if (auto* a = animator.get()) a->SetTrigger("In");
        return;
    }
    // A bubble on its way out does not reopen; it only loses its button.
    if (auto* b = button.get()) b->gameObject().SetActive(false);
}

void TutorialBubble::ScaleOut() {
    isClosing_ = true;
    if (auto* a = animator.get()) a->SetTrigger("Out");
    // A second close while the first is still running starts the wait afresh instead of leaving
    // two routines pending.
    StopCoroutine(disabling_);
    // The routine is started only on an object active in the hierarchy. Without a closing clip the
    // wait is 0 and the bubble is hidden with no delay.
    if (gameObject().activeInHierarchy()) disabling_ = StartCoroutine(Disable(clip ? clip->length : 0));
}

engine::Routine TutorialBubble::Disable(float wait) {
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    gameObject().SetActive(false);
}

void TutorialBubble::OnDisable() {
    // Without this reset a reused bubble would still count as closing, and ScaleIn would refuse to
    // open it.
    isClosing_ = false;
}

void TutorialBubble::ShowNormal(const std::string& message, float animationSpeed) {
    if (auto* t = text.get()) t->SetText(message);
    // The object is switched on before the animator gets its speed and trigger.
    gameObject().SetActive(true);
    if (auto* a = animator.get()) a->SetSpeed(animationSpeed);
    ScaleIn();
    // A closing bubble keeps its button hidden: a press could only close it again.
    if (auto* b = button.get(); b && !isClosing_) {
        b->gameObject().SetActive(true);
        // The bubble is reused, so the listener of an earlier showing has to go first; otherwise
        // one press would run ScaleOut once per showing.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self = handle<TutorialBubble>()] {
            TutorialBubble* bubble = self.get();
            if (!bubble) return;
            // Hiding the button at the first press keeps a second one from restarting the closing
            // wait.
            if (auto* own = bubble->button.get()) own->gameObject().SetActive(false);
            bubble->ScaleOut();
        });
    }
}

void TutorialBubble::ShowTimedBubble(float timer, float animationSpeed) {
    gameObject().SetActive(true);
    if (auto* a = animator.get()) a->SetSpeed(animationSpeed);
    // Only the newest timer may close the bubble; an older one still running would cut this
    // showing short.
    StopCoroutine(timed_);
    timed_ = StartCoroutine(Timed(timer));
}

void TutorialBubble::ShowTimedBubble(const std::string& message, float timer, float animationSpeed) {
    if (auto* t = text.get()) t->SetText(message);
    ShowTimedBubble(timer, animationSpeed);
}

engine::Routine TutorialBubble::Timed(float timer) {
    ScaleIn();
    co_await engine::WaitForSeconds(timer);
    ScaleOut();
}

void TutorialBubble::CloseTimedBubble() {
    // The pending timer is stopped first, or it would call ScaleOut again when it ran out.
    StopCoroutine(timed_);
    ScaleOut();
}

void TutorialBubble::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using engine::GameObject;
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({260, 90});
        auto* panel = root.AddComponent<engine::Image>();
        panel->SetColor(Color{1, 0.97f, 0.88f, 1});
        GameObject* label =
            engine::DefaultControls::CreateText(&root, "Text", "", 20, Color{0.25f, 0.18f, 0.1f, 1});
        auto* labelRect = label->GetComponent<engine::RectTransform>();
        labelRect->SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched over the panel the size is relative to it, so negative values
        // are margins: the text area is 260 - 64 = 196 wide and 90 - 16 = 74 high.
        labelRect->SetSizeDelta({-64, -16});
        label->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        GameObject* close = engine::DefaultControls::CreateButton(&root, "Button", "x");
        auto* closeRect = close->GetComponent<engine::RectTransform>();
        closeRect->SetSizeDelta({28, 28});
        closeRect->SetAnchoredPosition({112, 27});
        auto* animator = root.AddComponent<engine::Animator>();
        // The controller has to be loaded before its clips are searched for "Out" below; when that
        // clip is not found, `clip` stays null and closing does not wait.
        animator->LoadController("TutorialBubble");
        auto* bubble = root.AddComponent<TutorialBubble>();
        bubble->image = panel->handle<engine::Image>();
        bubble->text = label->GetComponent<engine::Text>()->handle<engine::Text>();
        bubble->button = close->GetComponent<engine::Button>()->handle<engine::Button>();
        bubble->animator = animator->handle<engine::Animator>();
        if (const auto& controller = animator->runtimeAnimatorController())
            if (auto it = controller->clips.find("Out"); it != controller->clips.end())
                bubble->clip = it->second;
        // Placed hidden: its owner shows it.
    });
}
