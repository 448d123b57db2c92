#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/tribes/Member.h"

// A player asking to join the captain's tribe, with accept and refuse. The row reports the
// answer and leaves hiding itself to its owner, who knows whether the server took it.
class TribeJoinRequest : public engine::Component {
public:
    static constexpr const char* TemplateName = "Tribes/TribeJoinRequest";
    static void RegisterTemplate();

    void Init(const Member& member, engine::SpritePtr playerIcon,
              std::function<void(bool, const std::string&)> callback);
    void ShowMemberDetail();

    engine::Handle<engine::Text> requestText, playerName, levelTxt;
    engine::Handle<engine::Image> playerIconImage, tribeIcon;
    engine::Handle<engine::Button> yesButton, noButton, showInfo;
    engine::Handle<engine::Animator> animator;
    bool activated = false;
};
