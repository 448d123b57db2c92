#pragma once

#include <any>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// Small pieces the system popups' templates and parameters share.
class PopupText {
public:
    // A parameter shown as text: texts as they are, numbers and truth values written out; any
    // other value as the empty text.
    static std::string AsText(const std::any& value);
    // The round close button at the panel's top right corner ("ButtonClose").
    static engine::GameObject* CloseButton(engine::GameObject& panel);
    // The popup's animator, playing the timelines of assets/Animations/<controller>.json; none when
    // they cannot be read.
    static engine::Handle<engine::Animator> DefaultAnimator(engine::GameObject& root, const std::string& controller);
};
