/*
 * Builds the template of one row in the tribe's member list and fills such a row from a Member.
 * RegisterTemplate stores a builder that creates the widgets and puts their handles into the row;
 * Init then writes the texts and attaches the tap and the kick. The row keeps its own copy of the
 * member, which the kick popup receives later. Init may run again on the same row, because it
 * clears the kick listeners before adding one.
 */
#include "social/tribes/TribesMyTribeMember.h"

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

// Every handle that Init and the detail toggle use is filled in this builder; Init checks each
// before use, so a widget removed here simply stays unfilled.
void TribesMyTribeMember::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        using TribeViews::PlainLabel;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({480, 74});
        auto* background = root.AddComponent<engine::Image>();
        background->SetColor(Color::FromRGBA8(70, 104, 160));
        // The whole row opens its details.
        auto* tap = root.AddComponent<engine::Button>();
        // The button gets the row's background as its graphic, so its pressed and disabled tints
        // show on the whole row.
        tap->SetTargetGraphic(background);
        auto* row = root.AddComponent<TribesMyTribeMember>();
        row->showInfo = tap->handle<engine::Button>();
        const Color light = Color::White(), soft = Color::FromRGBA8(200, 215, 240);
        engine::GameObject* picture =
            engine::DefaultControls::CreateImage(&root, "Icon", {56, 56}, Color::FromRGBA8(150, 170, 210));
        engine::PlaceAt(picture, {0.5f, 0.5f}, {56, 56}, {-200, 0});
        row->iconImage = picture->AddComponent<ProfileImageGetter>()->handle<ProfileImageGetter>();
        engine::GameObject* leader =
            engine::DefaultControls::CreateImage(&root, "IsLeader", {26, 26}, Color::White());
        engine::PlaceAt(leader, {0.5f, 0.5f}, {26, 26}, {-178, 22});
        leader->GetComponent<engine::Image>()->SetSprite(Tribes::References().GetRoleIcon(1));
        row->isLeader = leader->handle();
        row->nameText = PlainLabel(&root, "Name", 22, {220, 30}, {-40, 14}, light);
        engine::GameObject* stats = engine::CreatePlaced(&root, "Stats", {0.5f, 0.5f}, {480, 74}, {0, 0});
        row->levelText = PlainLabel(stats, "Level", 18, {100, 24}, {-100, -18}, soft);
        row->livesText = PlainLabel(stats, "Lives", 18, {100, 24}, {10, -18}, soft);
        engine::GameObject* details = engine::CreatePlaced(&root, "Details", {0.5f, 0.5f}, {480, 74}, {0, 0});
        // The details take the same space as the stats, both with labels at height -18, so they
        // start at zero scale to keep the two from overlapping. ShowMemberDetail fires the
        // triggers that swap them.
        details->transform().SetLocalScale({0, 0, 1});
        row->membersinceText = PlainLabel(details, "MemberSince", 16, {150, 24}, {-80, -18}, soft);
        row->lastActive = PlainLabel(details, "LastActive", 16, {130, 24}, {70, -18}, soft);
        engine::GameObject* kickParent =
            engine::CreatePlaced(&root, "KickParent", {0.5f, 0.5f}, {100, 44}, {180, 0});
        // Wrapped in a parent of its own so that Init can show or hide the button through that one
        // object.
        engine::GameObject* kick = engine::DefaultControls::CreateButton(
            kickParent, "KickButton", KLocalization::Get("tribe_kick"), {100, 44});
        engine::PlaceAt(kick, {0.5f, 0.5f}, {100, 44}, {0, 0});
        row->btnKickParent = kickParent->handle();
        row->btnKick = kick->GetComponent<engine::Button>()->handle<engine::Button>();
        row->animator = PopupText::DefaultAnimator(root, "TribeMemberRow");
    });
}

// Takes the member by non-const reference because SetLastActiveDay may raise the activity date in
// the caller's record too. A missing name gives an empty text.
void TribesMyTribeMember::Init(Member& shown) {
    member = shown;
    if (auto* leader = isLeader.get()) leader->SetActive(shown.isCaptain);
    if (auto* t = nameText.get()) t->SetText(shown.name.value_or(""));
    if (auto* t = livesText.get())
        t->SetText(KLocalization::Get("tribe_member_lives") + " " + std::to_string(shown.livesSent));
    if (auto* t = levelText.get())
        t->SetText(KLocalization::Get("level") + " " + std::to_string(shown.levelsPassed));
    if (auto* picture = iconImage.get()) picture->Init(shown.facebookId.value_or(""));
    if (auto* t = membersinceText.get())
        t->SetText(KLocalization::Get("tribe_member_since") + " " + TribeViews::ShortDate(shown.joinDate));
    SetLastActiveDay(shown);
    // Copied again after SetLastActiveDay, so that the kept member, and with it the kick popup,
    // has the adjusted date.
    member = shown;
    // The tap holds a handle, so it does nothing once the row is destroyed.
    if (auto* tap = showInfo.get())
        Extensions::SetListener(tap->onClick, std::function<void()>([self = handle<TribesMyTribeMember>()] {
                                    if (auto* row = self.get()) row->ShowMemberDetail();
                                }));
    engine::GameObject* kickParent = btnKickParent.get();
    const Tribes& tribes = Tribes::Instance();
    // Judged by the player's own record, so until that has arrived nobody counts as captain and no
    // kick is offered.
    const bool captain = tribes.Player && tribes.Player->isCaptain;
    // A captain sees the button on ordinary members but not on a captain's row, which includes
    // their own; everyone else sees it nowhere.
    if (kickParent) kickParent->SetActive(captain && !shown.isCaptain);
    if (auto* kick = btnKick.get()) {
        // Cleared even when the player is not captain. A row filled again would otherwise keep the
        // old listener, or open the popup twice.
        kick->onClick.RemoveAllListeners();
        if (captain)
            kick->onClick.AddListener([self = handle<TribesMyTribeMember>()] {
                // The connection is checked at the tap, not when the row is filled, because it can
                // change in between; without one, only the alert appears.
                if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
                TribesMyTribeMember* row = self.get();
                auto* popups = KSingletonePopupController::Instance();
                // The member is read at the moment of the tap, so the popup gets whichever one
                // Init stored last. A destroyed row or a missing popup controller ends the tap
                // quietly.
                if (row && popups)
                    popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupKickMember,
                                          {row->member}, true);
            });
    }
}

void TribesMyTribeMember::SetLastActiveDay(Member& shown) {
    // A date below kEarliestActivity, such as an unset 0, is raised to it before the text is made,
    // so the elapsed time is not counted from the beginning of the calendar. The change stays in
    // the record passed in.
    if (shown.lastActiveDate < kEarliestActivity) shown.lastActiveDate = kEarliestActivity;
    if (auto* t = lastActive.get())
        t->SetText(TribeViews::LastActiveText(shown.lastActiveDate, engine::DateTime::UtcNow().Ticks()));
}

// Alternates between two triggers: with activated false a tap fires ShowInfo and sets it to true,
// and the next fires HideInfo. The flag flips even without an animator.
void TribesMyTribeMember::ShowMemberDetail() {
    if (auto* a = animator.get()) a->SetTrigger(activated ? "HideInfo" : "ShowInfo");
    activated = !activated;
}
