/*
 * Shows one tribe's details and offers the actions that fit the player's relation to it. OnShow
 * copies the tribe from the parameters, fills the texts through OnTribeUpdated and then sets up
 * the buttons: leave and edit for the player's own tribe, join for another. Join and Leave pass
 * the request to the Tribes controller; joining a closed tribe waits for OnJoinAnswered, while
 * joining an open one closes the popup at once. The popup also listens for tribe updates from its
 * first showing until OnDestroy.
 */
#include "social/tribes/PopupTribeAbout.h"

#include <any>

#include "engine/DateTime.h"
#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "player/KPlayer.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/PopupTribeDialogue.h"
#include "social/tribes/TribePopupLayout.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

namespace {

using namespace TribePopupLayout;

// The leading space is part of the text: 7 members give " 7/" followed by the limit from the game
// settings.
std::string MembersOf(size_t count) {
    return " " + std::to_string(count) + "/" + std::to_string(KGameSettings::tribeMaxCount);
}

// Maps the type to a localisation key; a type other than Closed reads as "open".
std::string TypeKey(TribeType type) { return type == TribeType::Closed ? "closed" : "open"; }

}  // namespace

void PopupTribeAbout::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeAbout>(root);
        PlainPopupPanel look;
        look.size = {500, 760};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        const PlainPopupPanel::Parts parts = look.Build(root);
        engine::GameObject* panel = parts.panel;
        popup->cardImage = Picture(panel, "CardImage", {460, 150}, {0, -95});
        popup->iconImage = Picture(panel, "IconImage", {110, 110}, {-160, -95});
        popup->teamNameText = Label(panel, "TeamName", 32, {300, 50}, {60, -70}, true);
        popup->teamMembersText = Label(panel, "TeamMembers", 24, {300, 40}, {60, -120});
        popup->teamDescriptionText = Label(panel, "TeamDescription", 22, {440, 110}, {0, -235}, true);
        // The two arrays run in parallel: entry i of captions labels the text that entry i of
        // values receives. A new row needs an entry in both, in the same place, and a higher loop
        // bound.
        const char* captions[] = {"tribe_type", "tribe_required_level", "tribe_score", "tribe_weekly_helps",
                                  "tribe_last_active"};
        engine::Handle<engine::Text>* values[] = {&popup->teamTypeText, &popup->requiredLevelText, &popup->teamScoreText,
                                                  &popup->weeklyHelpsText, &popup->lastActiveText};
        for (int i = 0; i < 5; ++i) {
            // Rows are 52 apart and 44 high, which leaves a gap of 8: the first is at -320 and the
            // fifth at -528, above the roles button at -600.
            const float y = -320.0f - 52.0f * static_cast<float>(i);
            KeyLabel(panel, std::string(captions[i]) + "Caption", captions[i], 24, {220, 44}, {-110, y});
            *values[i] = Label(panel, std::string(captions[i]) + "Value", 24, {220, 44}, {110, y});
        }
        SetKey(popup->teamTypeText.get(), "open");
        popup->teamRolesButton = Button(panel, "RolesButton", KLocalization::Get("tribe_roles"), {200, 56}, {0, -600});
        popup->leaveButton = Button(panel, "LeaveButton", KLocalization::Get("leave"), {200, 64}, {-115, -680});
        popup->editButton = Button(panel, "EditButton", KLocalization::Get("tribe_edit"), {200, 64}, {115, -680});
        SetButtonKey(popup->editButton.get(), "tribe_edit");
        popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeAbout::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Tribes& tribes = Tribes::Instance();
    // Subscribes once, however often the popup is shown; OnDestroy gives the token back.
    if (!updatedToken_)
        updatedToken_ = tribes.OnTribeUpdated.AddListener([self = handle<PopupTribeAbout>()](const std::optional<Team>&) {
            PopupTribeAbout* popup = self.get();
            const std::optional<Team>& mine = Tribes::Instance().MyTribe;
            if (popup && mine) popup->OnTribeUpdated(*mine);
        });
    // Hidden before the parameter is read, so that it stays hidden when no tribe was passed and
    // for a tribe that is not the player's.
    if (auto* leave = leaveButton.get()) leave->gameObject().SetActive(false);
    if (!Extensions::TryGetElementAtIndex(params, 0, tribe)) return;
    // Fills the texts first, as the branch for the own tribe below overwrites the member count.
    OnTribeUpdated(tribe);
    // The id must be present: two empty optionals compare equal, so without that test two tribes
    // lacking an id would count as the same one.
    const bool own = tribes.MyTribe && tribes.MyTribe->id && tribes.MyTribe->id == tribe.id;
    engine::Button* edit = editButton.get();
    if (own) {
        if (auto* leave = leaveButton.get()) {
            leave->gameObject().SetActive(true);
            Extensions::SetListener(leave->onClick, PlainPopupPanel::Call(*this, &PopupTribeAbout::Leave));
        }
        if (edit) {
            SetButtonKey(edit, "tribe_edit");
            edit->SetInteractable(true);
            // Reads MyTribe at the press, so the form opens with the current record and not with
            // the one this popup was opened with. Because the ids then match, PopupTribeCreate
            // goes into editing.
            Extensions::SetListener(edit->onClick, std::function<void()>([] {
                                        Tribes& mine = Tribes::Instance();
                                        auto* popups = KSingletonePopupController::Instance();
                                        if (mine.MyTribe && popups)
                                            popups->ShowPopupOver(PopupType::PopupTribesCreate, {*mine.MyTribe}, false);
                                    }));
            // A member who is not the captain sees the own tribe without the edit button.
            edit->gameObject().SetActive(tribes.Player && tribes.Player->isCaptain);
        }
        // For the own tribe the count comes from the controller's member table and replaces the
        // one taken from membersIDs.
        if (auto* t = teamMembersText.get()) t->SetText(MembersOf(tribes.TeamMembers.size()));
    } else if (edit) {
        // The edit button doubles as the join button here. It is switched on again because an
        // earlier showing of the own tribe may have hidden it.
        edit->gameObject().SetActive(true);
        // The sign of a sent request is read from the controller's listed record, where
        // OnJoinAnswered sets it, not from the popup's own copy.
        auto listed = tribe.id ? tribes.Teams.find(*tribe.id) : tribes.Teams.end();
        if (listed != tribes.Teams.end() && listed->second.isRequestSent) {
            SetButtonKey(edit, "requested");
            edit->SetInteractable(false);
            // Drops a join or edit listener left from an earlier showing.
            edit->onClick.RemoveAllListeners();
        } else {
            SetButtonKey(edit, "join_capital");
            edit->SetInteractable(true);
            Extensions::SetListener(edit->onClick, PlainPopupPanel::Call(*this, &PopupTribeAbout::Join));
        }
    }
    if (auto* roles = teamRolesButton.get())
        Extensions::SetListener(roles->onClick, std::function<void()>([] {
                                    if (auto* popups = KSingletonePopupController::Instance())
                                        popups->ShowPopupOver(PopupType::PopupTribeComingSoon, {}, false);
                                }));
}

void PopupTribeAbout::OnDestroy() {
    // The controller outlives the popup, so the listener has to be taken off here.
    if (updatedToken_) Tribes::Instance().OnTribeUpdated.RemoveListener(updatedToken_);
    updatedToken_ = 0;
}

void PopupTribeAbout::OnTribeUpdated(const Team& team) {
    if (auto* t = teamNameText.get()) t->SetText(team.name.value_or(""));
    if (auto* t = teamDescriptionText.get()) t->SetText(team.description.value_or(""));
    if (auto* t = teamMembersText.get()) t->SetText(MembersOf(team.membersIDs.size()));
    SetKey(teamTypeText.get(), TypeKey(team.type));
    if (auto* t = requiredLevelText.get()) t->SetText(std::to_string(team.requiredLevel));
    if (auto* t = teamScoreText.get()) t->SetText(std::to_string(team.teamsScore));
    if (auto* t = weeklyHelpsText.get()) t->SetText(std::to_string(team.weeklyHelp));
    if (auto* t = lastActiveText.get())
        t->SetText(TribeViews::LastActiveText(team.lastTimeActive, engine::DateTime::UtcNow().Ticks()));
    const TribesReferences& art = Tribes::References();
    if (auto* image = iconImage.get()) image->SetSprite(art.GetTribeIcon(team.iconId));
    if (auto* image = cardImage.get()) image->SetSprite(art.GetTribeSmallCardBackground(team.iconId));
}

// Checks run in order: a valid player name, then the connection, then the kind of tribe. A failed
// check returns with this popup still open.
void PopupTribeAbout::Join() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    if (!KPlayer::IsPlayerNameValid()) {
        popups->ShowPopupOver(PopupType::PopupEnterName, {std::any()}, true);
        return;
    }
    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
    Tribes& tribes = Tribes::Instance();
    // A closed tribe only takes a request, so the popup stays open until the answer arrives. Its
    // member count is not looked at here.
    if (tribe.type == TribeType::Closed) {
        tribes.JoinTribe(tribe, [self = handle<PopupTribeAbout>()](bool accepted) {
            if (PopupTribeAbout* popup = self.get()) popup->OnJoinAnswered(accepted);
        });
        return;
    }
    // A tribe at exactly the limit is already full, hence >=. The count is the one in the popup's
    // copy. Full or not, the popup then closes.
    if (tribe.membersIDs.size() >= static_cast<size_t>(KGameSettings::tribeMaxCount))
        popups->ShowPopupOver(PopupType::PopupTribeOverpopulated, {}, false);
    else
        tribes.JoinTribe(tribe, nullptr);
    Close();
}

void PopupTribeAbout::OnJoinAnswered(bool accepted) {
    if (!accepted) {
        Close();
        return;
    }
    Tribes& tribes = Tribes::Instance();
    // Marks the listed record, so the next showing of this tribe offers a disabled "requested"
    // button instead of join.
    if (tribe.id)
        if (auto listed = tribes.Teams.find(*tribe.id); listed != tribes.Teams.end()) listed->second.isRequestSent = true;
    // Copied before Hide, so the notice that follows does not depend on this popup's state.
    const Team asked = tribe;
    Hide();
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupTribeJoinRequestSent, {asked}, true);
}

void PopupTribeAbout::Leave() {
    // Falls back to the tribe on show when the controller has none. value_or returns a temporary,
    // which the const reference keeps alive to the end of the method.
    const Team& mine = Tribes::Instance().MyTribe.value_or(tribe);
    Models::TribeDialogueInfoData info;
    info.Title = KLocalization::Get("tribe_leave_you_sure_title");
    info.Description = Replace(KLocalization::Get("tribe_leave_you_sure_text"), "[Tribe name]", mine.name.value_or(""));
    // Red carries out the leaving and green cancels; the actions below have to match these
    // captions.
    info.RedText = KLocalization::Get("leave");
    info.GreenText = KLocalization::Get("cancel");
    info.GreenAction = [](PopupTribeDialogue& dialogue) { dialogue.CloseMe(); };
    // The action captures nothing and looks up the controllers when pressed. Offline it returns
    // early, leaving the dialogue open and the tribe unchanged. Otherwise the details popup
    // beneath is closed before the dialogue hides itself.
    info.RedAction = [](PopupTribeDialogue& dialogue) {
        if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
        Tribes& tribes = Tribes::Instance();
        if (tribes.MyTribe) tribes.LeaveTribe(*tribes.MyTribe);
        if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(PopupType::PopupTribeAbout);
        dialogue.Hide();
    };
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupTribeDialogue, {info}, false);
}
