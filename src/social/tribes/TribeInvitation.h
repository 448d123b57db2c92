#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// An invitation into a tribe: a text, the tribe's emblem, yes and no; either answer hides it.
class TribeInvitation : public engine::Component {
public:
    static constexpr const char* TemplateName = "Tribes/TribeInvitation";
    static void RegisterTemplate();

    void Init(const std::string& text, engine::SpritePtr tribeImageSprite,
              std::function<void(bool)> callback);

    engine::Handle<engine::Text> invitationText;
    engine::Handle<engine::Image> tribeImage;
    engine::Handle<engine::Button> yesButton, noButton;
};
