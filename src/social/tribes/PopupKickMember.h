#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/popups/PopupBase.h"
#include "social/tribes/Member.h"

namespace Features::Tribe::Scripts {

// The captain's confirmation before a member is put out of the tribe.
class PopupKickMember : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupKickMember";
    static void RegisterTemplate();
    // Asks the server to put the member out; a success reloads the members and refreshes every
    // view of the tribe.
    static void KickPlayer(const Member& member);

    engine::Handle<engine::Button> kickBtn, cancelBtn;

    PopupType popupType() const override { return PopupType::PopupKickMember; }
    void OnShow(const Parameters& params) override;
};

}  // namespace Features::Tribe::Scripts
