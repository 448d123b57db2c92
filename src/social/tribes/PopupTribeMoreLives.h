#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Suggests a tribe to a player short of lives; joining opens the tribes window next.
class PopupTribeMoreLives : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeMoreLives";
    static void RegisterTemplate();

    engine::Handle<engine::Button> jointBtn;

    PopupType popupType() const override { return PopupType::PopupTribeMoreLives; }
    void OnShow(const Parameters& params) override;
};
