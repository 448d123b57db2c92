#pragma once

#include <cstdint>
#include <optional>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"
#include "social/tribes/Team.h"

// One tribe's details: the player's own with leave (and edit for a captain), another with join,
// or the sign that a request was already sent.
class PopupTribeAbout : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupTribeAbout";
    static void RegisterTemplate();

    engine::Handle<engine::Text> teamNameText, teamMembersText, teamDescriptionText, teamTypeText, requiredLevelText,
        teamScoreText, weeklyHelpsText, lastActiveText;
    engine::Handle<engine::Image> iconImage, cardImage;
    engine::Handle<engine::Button> teamRolesButton, leaveButton, editButton;
    Team tribe;

    PopupType popupType() const override { return PopupType::PopupTribeAbout; }
    void OnShow(const Parameters& params) override;
    void OnDestroy() override;
    void OnTribeUpdated(const Team& team);
    // The server's answer to a join request of a closed tribe.
    void OnJoinAnswered(bool accepted);

private:
    void Join();
    void Leave();
    uint64_t updatedToken_ = 0;
};
