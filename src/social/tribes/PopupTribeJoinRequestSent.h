/*
 * Declares a popup that keeps handles to its OK button and title. The template's builder fills
 * both, and OnShow checks each with get() before use, since the object behind a handle may be
 * gone.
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

// Tells the player that the join request reached the tribe's captains.
class PopupTribeJoinRequestSent : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeJoinRequestSent";
    static void RegisterTemplate();

    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Text> titleText;

    PopupType popupType() const override { return PopupType::PopupTribeJoinRequestSent; }
    void OnShow(const Parameters& params) override;
};
