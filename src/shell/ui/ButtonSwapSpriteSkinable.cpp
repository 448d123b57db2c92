/*
 * Dresses a button from the skin of its event each time it is enabled, and recolours a list of
 * extra images as the button changes state. The sprites are swapped as a set: without a skin, or
 * without both the normal and the pressed picture, the button keeps those it had.
 */
#include "shell/ui/ButtonSwapSpriteSkinable.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "player/KPlayer.h"

void ButtonSwapSpriteSkinable::OnEnable() {
    engine::Button::OnEnable();
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) {
        engine::Log::Error("Missing skin KButtonSkinC for skin for " + std::string(KSkinEventName(Event)) + " on " +
                           gameObject().name());
        return;
    }
    engine::SpritePtr normal = skin->GetImage(NormalKey);
    engine::SpritePtr pressed = skin->GetImage(PressedKey);
    engine::SpritePtr disabled = skin->GetImage(DisableKey);
    if (!normal || !pressed) return;
    spriteState.highlightedSprite = normal;
    spriteState.pressedSprite = pressed;
    spriteState.selectedSprite = normal;
    // The disabled picture is optional; without one the earlier disabled sprite stays.
    if (disabled) spriteState.disabledSprite = disabled;
    if (auto* image = dynamic_cast<engine::Image*>(targetGraphic())) image->SetSprite(normal);
    ApplyLook();
}

void ButtonSwapSpriteSkinable::DoStateTransition(State state) {
    engine::Color tint;
    switch (state) {
        case State::Normal:
        case State::Highlighted:
        case State::Pressed:
            tint = engine::Color::White();
            break;
        case State::Disabled:
            tint = engine::Color(0.5f, 0.5f, 0.5f, 1);
            break;
        // Being selected says nothing about being disabled, so the images keep the tint of the
        // state before.
        case State::Selected:
            return;
    }
    for (auto& handle : TintOnDisableImages)
        if (auto* image = handle.get()) image->SetColor(tint);
}
