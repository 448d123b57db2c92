/*
 * Declares a notice popup whose handles are filled by its template builder and whose pictures are
 * set at each showing.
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

// Confirms an invitation into the player's tribe, with the tribe's emblem and card.
class PopupTribeInvitationSent : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeInvitationSent";
    static void RegisterTemplate();

    engine::Handle<engine::Button> okButton;
    // Both sprites are looked up with the tribe's iconId, so emblem and card change together.
    engine::Handle<engine::Image> iconImage, cardImage;
    engine::Handle<engine::Text> infoText;

    PopupType popupType() const override { return PopupType::PopupTribeInvitationSent; }
    void OnShow(const Parameters& params) override;
};
