/*
 * Shows one tribe member's card and lets a captain start removing that member. OnShow takes the
 * member from the first parameter, raises a too early activity date, fills the labels and decides
 * whether the kick button is visible. Pressing it goes through OnKickButton, which closes the card
 * and opens a confirmation dialogue; only the dialogue's red action calls PopupKickMember. Player,
 * tribe and team data come from the shared Tribes instance, where player and tribe may be unset.
 */
#include "social/tribes/PopupTribesMemberDetail.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/PopupKickMember.h"
#include "social/tribes/PopupTribeDialogue.h"
#include "social/tribes/TribePopupLayout.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesMyTribeMember.h"

namespace Popups {

using namespace TribePopupLayout;

void PopupTribesMemberDetail::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribesMemberDetail>(root);
        PlainPopupPanel look;
        look.size = {480, 700};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        const PlainPopupPanel::Parts parts = look.Build(root);
        engine::GameObject* panel = parts.panel;
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(panel, "PlayerProfile", {120, 120}, engine::Color::FromRGBA8(150, 170, 210));
        engine::PlaceAt(picture, {0.5f, 1}, {120, 120}, {0, -90});
        popup->playerProfile = picture->AddComponent<ProfileImageGetter>()->handle<ProfileImageGetter>();
        popup->name = Label(panel, "Name", 32, {420, 50}, {0, -222}, true);
        popup->tribeName = Label(panel, "TribeName", 24, {420, 40}, {0, -272}, true);
        const char* captions[] = {"tribe_member_last_active", "tribe_member_last_level", "tribe_member_lives_sent",
                                  "tribe_member_lives_received", "tribe_member_since"};
        // Runs parallel to captions: entry i here receives the value label for caption i, so both
        // arrays and the loop bound must change together.
        engine::Handle<engine::Text>* values[] = {&popup->lastActive, &popup->lastLevel, &popup->livesSent,
                                                  &popup->livesRecieved, &popup->memberSince};
        for (int i = 0; i < 5; ++i) {
            // Rows are 50 apart, from -330 for i = 0 down to -530 for i = 4, which keeps them
            // above the kick button at -610.
            const float y = -330.0f - 50.0f * static_cast<float>(i);
            KeyLabel(panel, std::string(captions[i]) + "Caption", captions[i], 24, {240, 44}, {-100, y});
            *values[i] = Label(panel, std::string(captions[i]) + "Value", 24, {180, 44}, {130, y});
        }
        popup->kickButton = Button(panel, "KickButton", KLocalization::Get("kick"), {200, 64}, {0, -610});
        popup->kickButton->gameObject().GetComponent<engine::Image>()->SetColor(engine::Color::FromRGBA8(200, 60, 60));
        popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribesMemberDetail::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // With no member to show there is nobody to kick, so the button is hidden and the labels stay
    // as they were.
    if (!Extensions::TryGetElementAtIndex(params, 0, member)) {
        if (auto* kick = kickButton.get()) kick->gameObject().SetActive(false);
        return;
    }
    Tribes& tribes = Tribes::Instance();
    // Dates below the earliest allowed activity are raised to it before anything is displayed.
    if (member.lastActiveDate < TribesMyTribeMember::kEarliestActivity) {
        member.lastActiveDate = TribesMyTribeMember::kEarliestActivity;
        // The controller's table is the record the other views read.
        if (member.id)
            if (auto kept = tribes.TeamMembers.find(*member.id);
                kept != tribes.TeamMembers.end() && kept->second.lastActiveDate < member.lastActiveDate)
                kept->second.lastActiveDate = member.lastActiveDate;
    }
    if (auto* t = lastActive.get()) t->SetText(TribeViews::ShortDate(member.lastActiveDate));
    if (auto* t = lastLevel.get()) t->SetText(std::to_string(member.levelsPassed));
    if (auto* t = livesSent.get()) t->SetText(std::to_string(member.livesSent));
    if (auto* t = memberSince.get()) t->SetText(TribeViews::ShortDate(member.joinDate));
    if (auto* t = name.get()) t->SetText(member.name.value_or(""));
    if (auto* t = tribeName.get())
        t->SetText(KLocalization::Get("tribe") + " " + (tribes.MyTribe ? tribes.MyTribe->name.value_or("") : std::string()));
    if (auto* picture = playerProfile.get()) picture->Init(member.facebookId.value_or(""));
    if (auto* kick = kickButton.get()) {
        const bool captain = tribes.Player && tribes.Player->isCaptain;
        // The player's id must be set before the comparison, since two empty optionals compare
        // equal and would pass for the same person.
        const bool self = tribes.Player && tribes.Player->id && tribes.Player->id == member.id;
        // Captains see the button on other members' cards but not on their own.
        kick->gameObject().SetActive(captain && !self);
        Extensions::SetListener(kick->onClick, PlainPopupPanel::Call(*this, &PopupTribesMemberDetail::OnKickButton));
    }
}

void PopupTribesMemberDetail::OnKickButton() {
    // Checked before Hide, so without a connection the card stays open behind the alert.
    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
    // The red action runs later, after this card has been hidden, so it captures its own copy of
    // the member rather than the popup.
    const Member shown = member;
    Hide();
    Models::TribeDialogueInfoData info;
    info.Title = KLocalization::Get("are_you_sure");
    info.Description = KLocalization::Get("are_you_sure_kick_tribe");
    info.GreenText = KLocalization::Get("cancel");
    info.RedText = KLocalization::Get("kick");
    // Green is the way out and changes nothing; red carries out the kick.
    info.GreenAction = [](PopupTribeDialogue& dialogue) { dialogue.Hide(); };
    info.RedAction = [shown](PopupTribeDialogue& dialogue) {
        const Tribes& tribes = Tribes::Instance();
        // The notice is put together when red is pressed, so it uses the tribe name held at that
        // moment, or an empty one if there is no tribe.
        std::string notice = Replace(KLocalization::Get("notif_player"), "[player_name]", shown.name.value_or(""));
        notice = Replace(notice, "[tribe_name]", tribes.MyTribe ? tribes.MyTribe->name.value_or("") : std::string());
        Tribes::Instance().ShowTutorialBubble(notice, [] {});
        dialogue.Hide();
        Features::Tribe::Scripts::PopupKickMember::KickPlayer(shown);
    };
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupOver(PopupType::PopupTribeDialogue, {info}, false);
}

// Kicks straight away, without the confirmation that OnKickButton asks for.
void PopupTribesMemberDetail::Kick() { Features::Tribe::Scripts::PopupKickMember::KickPlayer(member); }

}  // namespace Popups
