/*
 * Shows the player's tribe and keeps the view in step with the Tribes controller. OnShow sets up
 * the card, refills the member rows through RefreshTribesMember and, for a captain, fetches the
 * join requests that ShowRequests turns into rows; an answered request leads back to
 * RefreshTribesMember. Server replies may come late, so their callbacks hold handles and give up
 * when the popup is gone. Close plays the out clip, while Hide asks the popup controller to close
 * the popup at once.
 */
#include "social/tribes/PopupMyTribeInfo.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/Tribes.h"

namespace {

// Makes a container that stacks its children from the top, centred. Forced expansion is off in
// both directions, so the rows are not stretched to fill spare room.
engine::GameObject* Column(engine::GameObject* parent, const char* name, engine::Vector2 size,
                           engine::Vector2 at) {
    engine::GameObject* rows = engine::CreatePlaced(parent, name, {0.5f, 1}, size, at);
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return rows;
}

}  // namespace

void PopupMyTribeInfo::RegisterTemplate() {
    // The nested templates come first because the build below instantiates the card, and the two
    // row templates are instantiated later by ShowRequests and RefreshTribesMember. The Has tests
    // avoid registering one twice when another popup already did.
    if (!engine::Templates::Has(TribeSelection::TemplateName)) TribeSelection::RegisterTemplate();
    if (!engine::Templates::Has(TribeJoinRequest::TemplateName)) TribeJoinRequest::RegisterTemplate();
    if (!engine::Templates::Has(TribesMyTribeMember::TemplateName)) TribesMyTribeMember::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupMyTribeInfo>(root);
        PlainPopupPanel look;
        look.size = {520, 900};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -40, 50}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* t = parts.lines[0].get()) t->SetText(KLocalization::Get("my_tribe_info_title"));
        engine::GameObject* card = engine::Templates::Instantiate(TribeSelection::TemplateName, parts.panel);
        engine::PlaceAt(card, {0.5f, 1}, {500, 120}, {0, -80});
        popup->myTribe = card->GetComponent<TribeSelection>()->handle<TribeSelection>();

        engine::GameObject* requests =
            engine::CreatePlaced(parts.panel, "JoinRequests", {0.5f, 1}, {500, 200}, {0, -210});
        engine::GameObject* heading = engine::DefaultControls::CreateText(
            requests, "Heading", KLocalization::Get("tribe_join_requests"), 22, engine::Color::White());
        engine::PlaceAt(heading, {0.5f, 1}, {480, 30}, {0, -15});
        popup->joinRequestsRoot = Column(requests, "Content", {500, 160}, {0, -46})->handle();
        popup->tribeJoinRequests = requests->handle();

        engine::GameObject* members =
            engine::CreatePlaced(parts.panel, "Members", {0.5f, 1}, {500, 480}, {0, -410});
        engine::GameObject* title = engine::DefaultControls::CreateText(
            members, "Heading", KLocalization::Get("tribe_members_title"), 22, engine::Color::White());
        engine::PlaceAt(title, {0.5f, 1}, {480, 30}, {0, -15});
        engine::GameObject* list =
            engine::DefaultControls::CreateScrollView(members, "MemberList", {500, 440});
        engine::PlaceAt(list, {0.5f, 1}, {500, 440}, {0, -36});
        // Member rows hang from the scroll view's first grandchild. This relies on the hierarchy
        // CreateScrollView makes; a change there would put the rows under the wrong object.
        popup->membersRoot = list->GetChild(0)->GetChild(0)->handle();
        popup->membersSection = members->handle();
        popup->closeButton =
            PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupMyTribeInfo::Awake() {
    // Lets an animation event named "Hide" finish the closing that Close starts with the out clip.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void PopupMyTribeInfo::OnDestroy() {
    // Zero means not subscribed. Clearing the token after removal lets a later OnShow subscribe
    // again.
    if (leftToken_) Tribes::Instance().OnTribeLeft.RemoveListener(leftToken_);
    leftToken_ = 0;
}

void PopupMyTribeInfo::OnShow(const Parameters&) {
    gameObject().transform().SetLocalPosition({0, 0, -100});
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    if (auto* b = closeButton.get())
        Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupMyTribeInfo::Close));
    Tribes& tribes = Tribes::Instance();
    if (TribeSelection* card = myTribe.get()) {
        // Without a tribe the card gets an empty Team. Its callback closes this popup, the same as
        // the close button.
        card->Init(tribes.MyTribe.value_or(Team{}), PlainPopupPanel::Call(*this, &PopupMyTribeInfo::Close));
        card->ViewInfoToggle();
    }
    // The popup can be shown more than once, so the token guards against a second subscription.
    if (!leftToken_)
        leftToken_ = tribes.OnTribeLeft.AddListener(
            [self = handle<PopupMyTribeInfo>()](const std::optional<Team>& team) {
                if (PopupMyTribeInfo* popup = self.get()) popup->OnTribeLeve(team);
            });
    pool.clear();
    RefreshTribesMember();
    // Join requests are fetched just for a captain; for others the section is hidden straight
    // away. A captain's section is settled when the reply reaches ShowRequests.
    if (tribes.Player && tribes.Player->isCaptain) {
        tribes.GetRequests(
            [self = handle<PopupMyTribeInfo>()](const std::optional<std::vector<Member>>& members) {
                if (PopupMyTribeInfo* popup = self.get()) popup->ShowRequests(members);
            },
            false);
    } else {
        ShowRequestSection(false);
    }
}

void PopupMyTribeInfo::ShowRequests(const std::optional<std::vector<Member>>& members) {
    if (!tribeJoinRequests) return;
    // A missing reply and an empty list are treated alike: the section is hidden and no rows are
    // made.
    ShowRequestSection(members && !members->empty());
    if (!members || members->empty()) return;
    for (const Member& member : *members) {
        engine::GameObject* object =
            engine::Templates::Instantiate(TribeJoinRequest::TemplateName, joinRequestsRoot.get());
        auto* row = object ? object->GetComponent<TribeJoinRequest>() : nullptr;
        if (!row) continue;
        requests.push_back(row->handle<TribeJoinRequest>());
        // The row's handle is copied into the callbacks, as the answer may come after the row is
        // gone.
        auto rowHandle = row->handle<TribeJoinRequest>();
        row->Init(member, nullptr,
                  [self = handle<PopupMyTribeInfo>(), rowHandle](bool accepted, const std::string& memberId) {
                      // Runs on the server's answer. A failure leaves the row in place, so the
                      // captain can try again; a success hides it and fetches the members anew,
                      // which after an acceptance brings in the new one.
                      auto done = [self, rowHandle](bool success) {
                          if (!success) return;
                          if (TribeJoinRequest* answered = rowHandle.get())
                              answered->gameObject().SetActive(false);
                          if (PopupMyTribeInfo* popup = self.get()) popup->RefreshTribesMember();
                      };
                      if (accepted)
                          Tribes::Instance().TeamsAllowJoin(done, memberId);
                      else
                          Tribes::Instance().TeamsRejectJoin(done, memberId);
                  });
    }
}

void PopupMyTribeInfo::ShowRequestSection(bool shown) {
    if (auto* section = tribeJoinRequests.get()) section->SetActive(shown);
    // The section holding the members sits at -410 below the requests and at -210 without them.
    // The difference of 200 is the height of the requests section, so the members take over
    // exactly its place.
    if (auto* members = membersSection.get())
        if (auto* rect = members->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0, shown ? -410.0f : -210.0f});
}

// Refills the member rows in two steps: the present rows are switched off and put in the pool at
// once, then the reply draws rows from the pool and instantiates more when it runs out. Until the
// reply arrives the list is empty.
void PopupMyTribeInfo::RefreshTribesMember() {
    for (auto& row : existingTribes)
        if (TribesMyTribeMember* member = row.get()) {
            member->gameObject().SetActive(false);
            pool.push_back(row);
        }
    existingTribes.clear();
    Tribes::Instance().GetTribeMembers([self = handle<PopupMyTribeInfo>()](const std::vector<Member>& reply) {
        PopupMyTribeInfo* popup = self.get();
        if (!popup) return;
        // Two replies in flight: the later one replaces the rows of the earlier.
        for (auto& row : popup->existingTribes)
            if (TribesMyTribeMember* member = row.get()) {
                member->gameObject().SetActive(false);
                popup->pool.push_back(row);
            }
        popup->existingTribes.clear();
        // The reply is const and belongs to the caller, so a copy is sorted.
        std::vector<Member> members = reply;
        std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
            // The captain goes first, then members by rising levelsPassed: a captain at 40 with
            // members at 25 and 10 is taken as captain, 10, 25. The stable sort keeps the reply's
            // order among equals.
            if (a.isCaptain != b.isCaptain) return a.isCaptain;
            return a.levelsPassed < b.levelsPassed;
        });
        Tribes& tribes = Tribes::Instance();
        for (Member& member : members) {
            TribesMyTribeMember* row = nullptr;
            // A pooled handle may point to a row destroyed since, so dead ones are dropped until a
            // live one turns up or the pool is empty.
            while (!row && !popup->pool.empty()) {
                row = popup->pool.back().get();
                popup->pool.pop_back();
            }
            if (!row) {
                engine::GameObject* object = engine::Templates::Instantiate(TribesMyTribeMember::TemplateName,
                                                                            popup->membersRoot.get());
                row = object ? object->GetComponent<TribesMyTribeMember>() : nullptr;
            }
            // If no row can be made, the remaining members are left out.
            if (!row) break;
            row->gameObject().SetActive(true);
            // The controller's table keeps what the row raises.
            auto kept = member.id ? tribes.TeamMembers.find(*member.id) : tribes.TeamMembers.end();
            // A member without an id, or one not in the table, is shown from the sorted copy
            // instead.
            row->Init(kept != tribes.TeamMembers.end() ? kept->second : member);
            popup->existingTribes.push_back(row->handle<TribesMyTribeMember>());
        }
    });
}

void PopupMyTribeInfo::Close() {
    PopupBase::PlaySound("PopupClose");
    // The counterpart of the toggle made in OnShow.
    if (TribeSelection* card = myTribe.get()) card->ViewInfoToggle();
    // With an animator the popup stays until the "Hide" event; without one no clip can raise that
    // event, so Hide is called directly.
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void PopupMyTribeInfo::Hide() {
    if (auto* manager = KSingletonePopupController::Instance())
        manager->ClosePopupByType(KSingletonePopupController::PopupType::PopupMyTribeInfo);
}

// The team passed is not needed: whichever way the tribe was left, the popup goes, with no sound
// or out clip.
void PopupMyTribeInfo::OnTribeLeve(const std::optional<Team>&) {
    Hide();
}
