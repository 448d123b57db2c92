/*
 * Shows one digit and flips it to another through an animator. Flip fills the two moving texts,
 * closes canFlip and fires the trigger; the timeline's event then calls SetCurrent, which hides
 * them, writes the new number and opens canFlip again. A digit starts closed, so its owner calls
 * SetCurrent once before the first Flip.
 */
#include "shell/ui/FlipCounterDigit.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void FlipCounterDigit::Awake() {
    // The name has to match the event in the timeline; without that call the digit would stay
    // closed after its first flip.
    engine::AnimationEvents::Register(*this, "SetCurrent", std::function<void()>([this] { SetCurrent(); }));
}

void FlipCounterDigit::Flip(int32_t num1, int32_t num2) {
    if (!canFlip) return;
    numPrevious = num1;
    numNext = num2;
    // Closed until SetCurrent runs, so the numbers of a running flip cannot be replaced halfway.
    canFlip = false;
    for (auto [text, n] : {std::pair{numPreviousText.get(), num1}, std::pair{numNextText.get(), num2}}) {
        if (!text) continue;
        text->gameObject().SetActive(true);
        text->SetText(std::to_string(n));
    }
    if (auto* a = animator.get()) {
        // Clears a trigger left over from before, so that one call asks for one flip.
        a->ResetTrigger("Flip");
        a->SetTrigger("Flip");
    }
}

void FlipCounterDigit::SetCurrent() {
    canFlip = true;
    if (auto* t = numPreviousText.get()) t->gameObject().SetActive(false);
    if (auto* t = numNextText.get()) t->gameObject().SetActive(false);
    // Shows numNext, which is 0 until the first accepted flip, so a fresh digit reads 0.
    if (auto* t = currentNumber.get()) t->SetText(std::to_string(numNext));
}

void FlipCounterDigit::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using engine::DefaultControls;
        using engine::GameObject;
        // Inactive while it is built, so the digit goes live only with its animator and texts in
        // place.
        root.SetActive(false);
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({40, 56});
        root.AddComponent<engine::Image>()->SetColor(Color{0.16f, 0.12f, 0.3f, 1});
        auto text = [&root](const char* name, Color colour) {
            GameObject* o = DefaultControls::CreateText(&root, name, "0", 36, colour);
            auto* rt = o->GetComponent<engine::RectTransform>();
            // Anchored to all corners with no extra size, each text covers the whole 40 x 56 digit
            // and the three lie on top of each other.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetSizeDelta({0, 0});
            o->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
            return o;
        };
        GameObject* current = text("Current", Color{1, 0.95f, 0.7f, 1});
        GameObject* previous = text("Previous", Color{1, 0.95f, 0.7f, 1});
        GameObject* next = text("Next", Color{1, 0.95f, 0.7f, 1});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("FlipCounterDigit");
        auto* digit = root.AddComponent<FlipCounterDigit>();
        digit->animator = animator->handle<engine::Animator>();
        digit->currentNumber = current->GetComponent<engine::Text>()->handle<engine::Text>();
        digit->numPreviousText = previous->GetComponent<engine::Text>()->handle<engine::Text>();
        digit->numNextText = next->GetComponent<engine::Text>()->handle<engine::Text>();
        // Starts as SetCurrent leaves it, with just the current number showing.
        previous->SetActive(false);
        next->SetActive(false);
        root.SetActive(true);
    });
}
