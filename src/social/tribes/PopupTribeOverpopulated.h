/*
 * Declares a notice popup that keeps one handle of its own, the OK button: the template's builder
 * fills it and OnShow attaches the closing action to it.
 */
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

// Tells the player that the open tribe is full.
class PopupTribeOverpopulated : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeOverpopulated";
    static void RegisterTemplate();

    engine::Handle<engine::Button> okButton;

    PopupType popupType() const override { return PopupType::PopupTribeOverpopulated; }
    void OnShow(const Parameters& params) override;
};
