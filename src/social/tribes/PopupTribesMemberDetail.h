#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"
#include "social/network/ProfileImageGetter.h"
#include "social/tribes/Member.h"

namespace Popups {

// A tribe member's card: picture, name, the tribe, activity and lives; a captain may kick the
// member from it, after a confirmation.
class PopupTribesMemberDetail : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribesMemberDetail";
    static void RegisterTemplate();

    engine::Handle<engine::Text> lastActive, lastLevel, livesSent, livesRecieved, memberSince, name, tribeName;
    engine::Handle<engine::Button> kickButton;
    engine::Handle<ProfileImageGetter> playerProfile;
    Member member;

    PopupType popupType() const override { return PopupType::PopupTribesMemberDetail; }
    void OnShow(const Parameters& params) override;
    void Kick();

private:
    void OnKickButton();
};

}  // namespace Popups
