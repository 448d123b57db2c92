/*
 * Declares a scrolling list popup whose builder supplies the handles and row template name that
 * OnShow uses to rebuild the rows.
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

// The invitations into tribes the player received, each answered on its row.
class PopupTribeInvitations : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeInvitations";
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> invitationsRoot;
    // Set by the template builder; OnShow instantiates this name once per invitation text, under
    // invitationsRoot.
    std::string invitationTemplate;
    engine::Handle<engine::ScrollRect> scrollRect;

    PopupType popupType() const override { return PopupType::PopupTribeInvitations; }
    void OnShow(const Parameters& params) override;
};
