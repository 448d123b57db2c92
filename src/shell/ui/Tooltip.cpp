/*
 * RegisterTemplate describes the tooltip's object tree, and CreateNew instantiates it under the
 * overlay canvas and adjusts it by the config flags, so registration has to come first. Update
 * then keeps the bubble at the object it points to. A timer or a press closes it through
 * CloseWithAnimation, while the loss of that object destroys it directly. These ways all end in
 * OnDestroy, which runs the follow-through.
 */
#include "shell/ui/Tooltip.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "shell/ui/OverlayPlacement.h"

namespace {

// `config` is a sum of bits: 6 contains the flags 2 and 4 but not 1.
bool Has(int32_t config, Tooltip::TooltipConfig flag) {
    return (config & static_cast<int32_t>(flag)) != 0;
}

// True just in the frame in which a press begins, by mouse button 0 or by any finger; a pointer
// that is held down doesn't count.
bool PrimaryPointerWentDown() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

// Returns null when the template gives no object or one without a Tooltip; the follow-through is
// then dropped without being called.
Tooltip* Tooltip::CreateNew(engine::Transform& root, const std::string& text, int32_t config,
                            float selfDestroyTime, std::function<void()> followthrough, float scale) {
    OverlayPlacement* overlay = OverlayPlacement::Instance();
    engine::GameObject* o = engine::Templates::Instantiate(TemplateName, &overlay->GetRoot().gameObject());
    Tooltip* tip = o ? o->GetComponent<Tooltip>() : nullptr;
    if (!tip) {
        if (o) engine::GameObject::Destroy(o);
        return nullptr;
    }
    // Kept as a handle, since the object pointed to may go away before the tooltip does; Update
    // checks for that.
    tip->_pos = root.gameObject().handle();
    if (auto* m = tip->message.get()) m->SetText(text);
    if (auto* b = tip->next.get()) b->gameObject().SetActive(Has(config, TooltipConfig::Button));
    if (auto* a = tip->animator.get()) a->SetEnabled(Has(config, TooltipConfig::Animate));
    if (auto* fader = tip->blackFaderButton.get()) {
        const bool shown = Has(config, TooltipConfig::BlackFader);
        fader->gameObject().SetActive(shown);
        // The fader can be visible with its button disabled. BlackFaderCloses has no effect
        // without BlackFader.
        if (shown) fader->SetEnabled(Has(config, TooltipConfig::BlackFaderCloses));
    }
    const bool toLeft = Has(config, TooltipConfig::ToLeft);
    if (auto* image = tip->img.get()) {
        // Turned about its vertical axis: in the plane that is a mirrored x.
        engine::Vector3 s = image->transform().localScale();
        // Taking the absolute value first makes the result independent of the sign in the
        // template: an x of 1 or -1 becomes 1 to the left and -1 to the right.
        s.x = toLeft ? std::abs(s.x) : -std::abs(s.x);
        image->transform().SetLocalScale(s);
        image->transform().SetLocalRotation(0);
    }
    if (auto* b = tip->next.get()) {
        engine::Vector2 p = toLeft ? _buttonLocalPositionToLeft : _buttonLocalPositionToRight;
        b->transform().SetLocalPosition({p.x, p.y, 0});
    }
    // Update adds this offset to the bubble's local position, so it shifts the whole bubble with
    // its arrow, text and button.
    tip->_movementReverseOrientation = toLeft ? engine::Vector3{-137.9f, 0, 0} : engine::Vector3{0, 0, 0};
    // Multiplies the template's own scale instead of replacing it.
    if (scale != 1) tip->transform().SetLocalScale(tip->transform().localScale() * scale);
    // selfDestroyTime has two meanings. With ClickTurnOff it is how long presses are ignored, and
    // the tooltip doesn't close by time; without the flag it is the time until closing. Zero or
    // less without the flag starts no timer.
    if (Has(config, TooltipConfig::ClickTurnOff))
        tip->StartCoroutine(tip->AttachClickTurnOff(selfDestroyTime));
    else if (selfDestroyTime > 0)
        tip->CloseMeCorStarter(selfDestroyTime);
    o->SetParent(&overlay->GetRoot().gameObject(), false);  // last child: drawn above the others
    // From here on the destruction of the tooltip, whatever its cause, calls the follow-through.
    tip->_followThrough = std::move(followthrough);
    return tip;
}

// Even without a delay one frame passes before presses are watched, so the press that opened the
// tooltip doesn't close it at once.
engine::Routine Tooltip::AttachClickTurnOff(float delay) {
    if (delay > 0)
        co_await engine::WaitForSeconds(delay);
    else
        co_await engine::NextFrame();
    _onUpdate.push_back([this] {
        if (closing_ || !PrimaryPointerWentDown()) return;
        // Stops Update, so the bubble stays where it is during the closing animation. A close by
        // timer leaves this unset, and the bubble goes on following.
        _interrupt = true;
        CloseWithAnimation();
    });
}

void Tooltip::CloseMeCorStarter(float delay) {
    StartCoroutine(CloseAfter(delay));
}

engine::Routine Tooltip::CloseAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    CloseWithAnimation();
}

void Tooltip::CloseWithAnimation() {
    // The timer, a press and outside callers may all ask for closing; the first one wins, and the
    // trigger is set once.
    if (closing_) return;
    closing_ = true;
    engine::Animator* a = animator.get();
    // CreateNew disables the animator when Animate isn't given, so such a tooltip vanishes without
    // a closing animation.
    if (!a || !a->enabled()) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    a->SetTrigger(Out);
    float wait = 0;
    // The wait is the length of the controller's first clip. Without a controller or clips it
    // stays 0.
    if (const auto& controller = a->runtimeAnimatorController(); controller && !controller->clipOrder.empty())
        wait = controller->ClipLength(controller->clipOrder.front());
    // The handle and the time are passed as parameters because a coroutine keeps its own copies of
    // those. Captures would live in the temporary lambda, which is gone once this statement ends,
    // long before the wait is over.
    StartCoroutine([](engine::Handle<engine::GameObject> self, float seconds) -> engine::Routine {
        co_await engine::WaitForSeconds(seconds);
        if (auto* o = self.get()) engine::GameObject::Destroy(o);
    }(gameObject().handle(), wait));
}

void Tooltip::Update() {
    if (_interrupt) return;
    // Iterates over a copy, so a callback may add to _onUpdate without invalidating the loop.
    auto callbacks = _onUpdate;
    for (auto& fn : callbacks) fn();
    // Tested again because a callback may just have started the closing.
    if (_interrupt) return;
    engine::GameObject* target = _pos.get();
    // A target that is merely hidden counts as lost too. The tooltip then goes without its closing
    // animation, but the follow-through still runs.
    if (!target || target->IsDestroyRequested() || !target->activeInHierarchy()) {
        _interrupt = true;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (auto* bubble = bubleLocation.get()) {
        // The position is set afresh from the target each frame before the offset is added;
        // otherwise the offset would pile up and the bubble would drift away.
        bubble->transform().SetPosition(target->transform().position());
        bubble->transform().SetLocalPosition(bubble->transform().localPosition() +
                                             _movementReverseOrientation);
    }
}

void Tooltip::OnDestroy() {
    // Moved out and cleared before the call, so the callback can't be run a second time through
    // this object, even if it leads back here.
    auto followThrough = std::move(_followThrough);
    _followThrough = nullptr;
    if (followThrough) followThrough();
}

void Tooltip::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using engine::DefaultControls;
        using engine::GameObject;
        // Inactive while it is being built, so the components are enabled with the handles below
        // already filled in.
        root.SetActive(false);
        root.AddComponent<engine::RectTransform>()->Stretch();
        root.AddComponent<engine::CanvasGroup>();
        GameObject* fader = DefaultControls::CreatePanel(&root, "BlackFader", Color{0, 0, 0, 0.6f});
        auto* faderButton = fader->AddComponent<engine::Button>();
        faderButton->SetTargetGraphic(fader->GetComponent<engine::Image>());
        GameObject* location = GameObject::Create("BubleLocation", &root);
        location->AddComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
        // The bubble floats above the point, its arrow pointing down at it.
        GameObject* body = GameObject::Create("Body", location);
        body->AddComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
        body->transform().SetLocalPosition({0, 70, 0});
        GameObject* arrow = DefaultControls::CreateImage(body, "Arrow", {22, 22}, Color{1, 0.97f, 0.88f, 1});
        arrow->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -40});
        // Stands the square on its corner. Its centre is 70 - 40 = 30 above the point and half its
        // diagonal is about 15.6, so the tip ends about 14.4 above the point.
        arrow->transform().SetLocalRotation(45);
        GameObject* bubble = DefaultControls::CreateImage(body, "Img", {260, 80}, Color{1, 0.97f, 0.88f, 1});
        // At 260 wide and centred on 127 the bubble reaches from -3 to 257, almost wholly to the
        // right of the point. The offset for ToLeft moves it back from there.
        bubble->GetComponent<engine::RectTransform>()->SetAnchoredPosition({127, 0});
        GameObject* text = DefaultControls::CreateText(body, "Message", "", 18, Color{0.25f, 0.18f, 0.1f, 1});
        auto* textRect = text->GetComponent<engine::RectTransform>();
        textRect->SetSizeDelta({190, 70});
        textRect->SetAnchoredPosition({127, 0});
        text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        GameObject* next = DefaultControls::CreateButton(body, "Next", ">");
        next->GetComponent<engine::RectTransform>()->SetSizeDelta({28, 28});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController("Tooltip");
        auto* tip = root.AddComponent<Tooltip>();
        // CreateNew and Update reach the parts through these handles and skip those that are
        // empty, so a part left out here goes unnoticed at run time.
        tip->blackFaderButton = faderButton->handle<engine::Button>();
        tip->next = next->GetComponent<engine::Button>()->handle<engine::Button>();
        tip->animator = animator->handle<engine::Animator>();
        tip->bubleLocation = location->handle();
        tip->message = text->GetComponent<engine::Text>()->handle<engine::Text>();
        tip->img = bubble->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();
        root.SetActive(true);
    });
}
