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

// A feature of the tribes that is not there yet; the opener may name it and show its picture.
class PopupTribeComingSoon : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeComingSoon";
    static void RegisterTemplate();

    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> infoImage;

    PopupType popupType() const override { return PopupType::PopupTribeComingSoon; }
    void OnShow(const Parameters& params) override;
};
