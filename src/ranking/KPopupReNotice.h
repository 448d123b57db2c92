#pragma once

#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shell/popups/PopupBase.h"

// "The results are being calculated": shown between the window's end and the backend's result.
class KPopupReNotice : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReNotice";

    engine::Handle<engine::Image> illustration;
    engine::SpritePtr rune;
    engine::SpritePtr jewel;

    PopupType popupType() const override { return PopupType::PopupReNotice; }
    void OnShow(const Parameters& params) override;

    static void RegisterTemplate();
};
